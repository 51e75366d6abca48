/*
 * Thin wrappers over CPython calls that hand back owned references and turn a raised Python error
 * into a C++ exception.
 */
#include "python_ops.hpp"

#include "../core/objects.hpp"

namespace dv::figures {

using core::PythonError;

Ref attr_named(Borrowed obj, Borrowed name) { return Ref::steal(PyObject_GetAttr(obj.get(), name.get())); }

Ref attr_if_present(Borrowed obj, const char* name) {
  if (PyObject* value = PyObject_GetAttrString(obj.get(), name)) return Ref::steal(value);
  if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw PythonError();
  // Without this the AttributeError would stay pending and surface in some later, unrelated Python
  // call.
  PyErr_Clear();
  return Ref();
}

bool is_text(Borrowed obj, const char* value) {
  // The type check must come first, since the comparison requires a str object.
  return PyUnicode_Check(obj.get()) && PyUnicode_CompareWithASCIIString(obj.get(), value) == 0;
}

Ref add(Borrowed left, Borrowed right) { return Ref::steal(PyNumber_Add(left.get(), right.get())); }
Ref subtract(Borrowed left, Borrowed right) { return Ref::steal(PyNumber_Subtract(left.get(), right.get())); }
Ref true_divide(Borrowed left, Borrowed right) {
  return Ref::steal(PyNumber_TrueDivide(left.get(), right.get()));
}

Ref list_of(std::initializer_list<Borrowed> items) {
  Ref list = core::empty_list();
  for (Borrowed entry : items) core::append(list, entry);
  return list;
}

Ref slice(Borrowed sequence, Py_ssize_t start, Py_ssize_t stop) {
  // For built-in sequences a stop past the end is clipped: (5,) sliced from 0 to 2 gives (5,).
  return Ref::steal(PySequence_GetSlice(sequence.get(), start, stop));
}

}  // namespace dv::figures
