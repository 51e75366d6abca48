/*
 * Small wrappers over the CPython C API, returning owned references or plain C++ values. Lookups
 * by Name share one route: object() makes the interned string on first use and hands back the same
 * one afterwards. Comparisons and item stores go through the generic object protocol, so a type's
 * own Python methods decide the result.
 */
#include "python_ops.hpp"

#include "../core/objects.hpp"

namespace dv::native {

using namespace dv::core;

Borrowed Name::object() const {
  if (object_.get() == nullptr) object_.reset(Ref::steal(PyUnicode_InternFromString(text_)));
  return object_;
}

Ref attr(Borrowed obj, const Name& name) { return Ref::steal(PyObject_GetAttr(obj.get(), name.object().get())); }

void set_attr(Borrowed obj, const Name& name, Borrowed value) {
  check_status(PyObject_SetAttr(obj.get(), name.object().get(), value.get()));
}

Ref call_method(Borrowed obj, const Name& name, Borrowed arg) {
  return Ref::steal(PyObject_CallMethodObjArgs(obj.get(), name.object().get(), arg.get(), nullptr));
}

// Looked up on every call, so a rebound builtin takes effect at once; only the name string is
// kept.
Ref builtin(const Name& name) {
  // The builtins of the running code, as a name in a Python function body
  // would find them.
  PyObject* found = PyDict_GetItemWithError(PyEval_GetBuiltins(), name.object().get());
  // Null means either a missing key, with no exception set, or a failed lookup, with one set. Only
  // the first needs a NameError made here.
  if (found == nullptr) {
    if (!PyErr_Occurred()) PyErr_Format(PyExc_NameError, "name '%s' is not defined", name.text());
    throw PythonError();
  }
  return Ref::borrow(found);
}

Ref rounded(Borrowed number, long digits) {
  static const Name round("round");
  Ref places = integer(digits);
  return call(builtin(round), {number, places});
}

Py_ssize_t range_length(Borrowed stop) {
  Ref index = Ref::steal(PyNumber_Index(stop.get()));
  const Py_ssize_t count = PyLong_AsSsize_t(index.get());
  // -1 is also a valid value: a stop of -1 sets no exception and gives 0, while one too large for
  // Py_ssize_t raises OverflowError.
  if (count == -1 && PyErr_Occurred()) throw PythonError();
  return count < 0 ? 0 : count;
}

Ref length_of(Borrowed obj) { return Ref::steal(PyLong_FromSsize_t(length(obj))); }

bool at_most(Borrowed value, long bound) {
  Ref limit = integer(bound);
  return is_true(Ref::steal(PyObject_RichCompare(value.get(), limit.get(), Py_LE)));
}

void store_item(Borrowed sequence, Py_ssize_t index, Borrowed value) {
  Ref key = Ref::steal(PyLong_FromSsize_t(index));
  check_status(PyObject_SetItem(sequence.get(), key.get(), value.get()));
}

bool not_equal(Borrowed left, Borrowed right) {
  return is_true(Ref::steal(PyObject_RichCompare(left.get(), right.get(), Py_NE)));
}

bool type_is(Borrowed obj, Borrowed cls) { return reinterpret_cast<PyObject*>(Py_TYPE(obj.get())) == cls.get(); }

}  // namespace dv::native
