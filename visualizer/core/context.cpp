#include "context.hpp"

namespace dv::core {

PendingError PendingError::fetch() {
  PyObject* type = nullptr;
  PyObject* value = nullptr;
  PyObject* traceback = nullptr;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  // Owned from here on: each piece is released with the PendingError.
  PendingError error;
  error.type_ = Ref::adopt(type);
  error.value_ = Ref::adopt(value);
  error.traceback_ = Ref::adopt(traceback);
  if (error.traceback_ && error.value_) PyException_SetTraceback(error.value_.get(), error.traceback_.get());
  return error;
}

Borrowed PendingError::or_none(const Ref& piece) { return piece ? piece.get() : Py_None; }

void PendingError::restore_and_throw() {
  // PyErr_Restore steals the three references; an empty piece is NULL.
  PyErr_Restore(type_.release(), value_.release(), traceback_.release());
  throw PythonError();
}

}  // namespace dv::core
