/*
 * Turns C++ values and existing objects into new Python objects, and Python numbers and strings
 * back into C++ ones, through the C API. Results are handed out as Refs, so callers own what they
 * get, while arguments are borrowed and stay the caller's. Containers are filled from the small
 * helpers here, as `pair` does with `floating` and `tuple`.
 */
#include "making.hpp"

#include "access.hpp"
#include "explained.hpp"

namespace dv::core {

// None, True and False are existing singletons, so a new reference is taken and no object is made.
Ref none() { return Ref::borrow(Py_None); }
Ref boolean(bool value) { return Ref::borrow(value ? Py_True : Py_False); }
Ref integer(long value) { return Ref::steal(PyLong_FromLong(value)); }
Ref unsigned_integer(unsigned long value) { return Ref::steal(PyLong_FromUnsignedLong(value)); }
Ref floating(double value) { return Ref::steal(PyFloat_FromDouble(value)); }
double as_double(Borrowed number) {
  const double value = PyFloat_AsDouble(number.get());
  // -1.0 is also an ordinary value, so only the pending error tells a failure from it. An error
  // already pending on entry would make a genuine -1.0 look like a failure.
  if (value == -1.0 && PyErr_Occurred()) throw PythonError();
  return value;
}

Ref text(const char* value) { return Ref::steal(PyUnicode_FromString(value)); }

Ref pair(double first, double second) {
  Ref a = floating(first);
  Ref b = floating(second);
  return tuple({a, b});
}

Ref tuple(std::initializer_list<Borrowed> items) {
  Ref result = Ref::steal(PyTuple_New(static_cast<Py_ssize_t>(items.size())));
  Py_ssize_t index = 0;
  for (Borrowed entry : items) {
    // PyTuple_SetItem steals the reference it is given.
    check_status(PyTuple_SetItem(result.get(), index++, entry.ref().release()));
  }
  return result;
}

Ref list_of(std::initializer_list<Borrowed> items) {
  Ref list = empty_list();
  for (Borrowed entry : items) list_append(list, entry);
  return list;
}

Ref empty_list() { return Ref::steal(PyList_New(0)); }
Ref empty_dict() { return Ref::steal(PyDict_New()); }

Ref dict_of(Keywords entries) {
  Ref dict = empty_dict();
  for (const Keyword& entry : entries) dict_set(dict, entry.name, entry.value);
  return dict;
}

Ref dict_copy(Borrowed dict) { return Ref::steal(PyDict_Copy(dict.get())); }

Ref str(Borrowed obj) { return Ref::steal(PyObject_Str(obj.get())); }
Ref repr(Borrowed obj) { return Ref::steal(PyObject_Repr(obj.get())); }
Ref to_int(Borrowed obj) { return Ref::steal(PyNumber_Long(obj.get())); }
Ref to_float(Borrowed obj) { return Ref::steal(PyNumber_Float(obj.get())); }
double float_value(Borrowed number) {
  const double value = PyFloat_AsDouble(number.get());
  if (value == -1.0 && PyErr_Occurred()) throw PythonError();
  return value;
}
Ref to_int(Borrowed text_value, long base) {
  // The text "ff" with base 16 gives 255.
  Ref base_object = integer(base);
  return call(reinterpret_cast<PyObject*>(&PyLong_Type), {text_value, base_object});
}

Ref as_tuple(Borrowed iterable) { return Ref::steal(PySequence_Tuple(iterable.get())); }

std::string utf8(Borrowed text_object) {
  Ref bytes = Ref::steal(PyUnicode_AsUTF8String(text_object.get()));
  // The size is passed explicitly so that text with an embedded NUL is not cut short, and the
  // bytes are copied before `bytes` releases them.
  return std::string(PyBytes_AsString(bytes.get()), static_cast<size_t>(PyBytes_Size(bytes.get())));
}

std::string utf8_or_empty(Borrowed obj) {
  if (!PyUnicode_Check(obj.get())) return {};
  // `adopt` rather than `steal`, because a null result is examined here: an encoding error is
  // cleared and reads as empty text.
  Ref bytes = Ref::adopt(PyUnicode_AsUTF8String(obj.get()));
  if (!bytes) {
    if (!is_answer_error()) throw PythonError();
    PyErr_Clear();
    return {};
  }
  return std::string(PyBytes_AsString(bytes.get()), static_cast<size_t>(PyBytes_Size(bytes.get())));
}

Ref attribute_error(Borrowed message) {
  return Ref::steal(PyObject_CallFunctionObjArgs(PyExc_AttributeError, message.get(), nullptr));
}

}  // namespace dv::core
