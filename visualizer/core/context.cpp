#include "context.hpp"

namespace dv::core {

PendingError PendingError::fetch() {
  PyObject* type = nullptr;
  PyObject* value = nullptr;
  PyObject* traceback = nullptr;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  if (traceback != nullptr && value != nullptr) PyException_SetTraceback(value, traceback);
  PendingError error;
  error.type_ = Ref::borrow(type != nullptr ? type : Py_None);
  error.value_ = Ref::borrow(value != nullptr ? value : Py_None);
  error.traceback_ = Ref::borrow(traceback != nullptr ? traceback : Py_None);
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(traceback);
  return error;
}

void PendingError::restore_and_throw() {
  auto take = [](Ref& ref) -> PyObject* {
    if (ref.get() == Py_None) return nullptr;
    return ref.release();
  };
  PyObject* type = take(type_);
  PyObject* value = take(value_);
  PyObject* traceback = take(traceback_);
  PyErr_Restore(type, value, traceback);  // steals the three references
  throw PythonError();
}

}  // namespace dv::core
