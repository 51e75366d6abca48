/*
 * Does attribute access, method calls and builtin lookups with names whose interned string is made
 * on first use and kept, so repeated lookups share one string object.
 */
#include "names.hpp"

#include "objects.hpp"

namespace dv::core {

Borrowed Name::object() const {
  if (object_.get() == nullptr) object_.reset(Ref::steal(PyUnicode_InternFromString(text_)));
  return object_;
}

Ref attr(Borrowed obj, const Name& name) { return Ref::steal(PyObject_GetAttr(obj.get(), name.object().get())); }

void set_attr(Borrowed obj, const Name& name, Borrowed value) {
  check_status(PyObject_SetAttr(obj.get(), name.object().get(), value.get()));
}

Ref call_method(Borrowed obj, const Name& name, Borrowed argument) {
  return Ref::steal(PyObject_CallMethodObjArgs(obj.get(), name.object().get(), argument.get(), nullptr));
}

Ref builtin(const Name& name) {
  // The result is a borrowed reference. Null without a pending error means the name is absent,
  // which becomes a NameError; an error from the lookup itself goes on unchanged.
  PyObject* found = PyDict_GetItemWithError(PyEval_GetBuiltins(), name.object().get());
  if (found == nullptr) {
    if (!PyErr_Occurred()) PyErr_Format(PyExc_NameError, "name '%s' is not defined", name.text());
    throw PythonError();
  }
  return Ref::borrow(found);
}

Ref rounded(Borrowed number, long digits) {
  static const Name round("round");
  Ref places = integer(digits);
  // Looked up at each call, so a replaced `round` builtin takes effect.
  return call(builtin(round), {number, places});
}

}  // namespace dv::core
