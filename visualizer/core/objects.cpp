/*
 * Turns C API calls into C++ helpers that either return a result or throw. A NULL object result
 * throws inside Ref::steal, while an integer status goes through check_status, so callers need no
 * error tests of their own. Larger helpers are built from the small ones: call_method goes through
 * attr and call, and call through tuple. Nothing is remembered between calls.
 */
#include "objects.hpp"

namespace dv::core {

// None, True and False are shared objects, so a reference must be taken here with borrow; steal
// would later give back one that was never taken.
Ref none() { return Ref::borrow(Py_None); }
Ref boolean(bool value) { return Ref::borrow(value ? Py_True : Py_False); }
Ref integer(long value) { return Ref::steal(PyLong_FromLong(value)); }
Ref unsigned_integer(unsigned long value) { return Ref::steal(PyLong_FromUnsignedLong(value)); }
Ref floating(double value) { return Ref::steal(PyFloat_FromDouble(value)); }
Ref text(const char* value) { return Ref::steal(PyUnicode_FromString(value)); }

Ref pair(double first, double second) {
  Ref a = floating(first);
  Ref b = floating(second);
  return tuple({a, b});
}

// entry.ref() makes a new reference for the tuple to own, so the callers' references stay
// untouched. An empty list of items gives an empty tuple.
Ref tuple(std::initializer_list<Borrowed> items) {
  Ref result = Ref::steal(PyTuple_New(static_cast<Py_ssize_t>(items.size())));
  Py_ssize_t index = 0;
  for (Borrowed entry : items) {
    // PyTuple_SetItem steals the reference it is given.
    check_status(PyTuple_SetItem(result.get(), index++, entry.ref().release()));
  }
  return result;
}

Ref empty_list() { return Ref::steal(PyList_New(0)); }
Ref empty_dict() { return Ref::steal(PyDict_New()); }

Ref attr(Borrowed obj, const char* name) { return Ref::steal(PyObject_GetAttrString(obj.get(), name)); }

void set_attr(Borrowed obj, const char* name, Borrowed value) {
  check_status(PyObject_SetAttrString(obj.get(), name, value.get()));
}

// `args` must already be a tuple. An empty keyword dict is passed on as no keywords at all.
Ref call(Borrowed callable, Borrowed args, Borrowed kwargs) {
  PyObject* keywords = kwargs.get();
  if (keywords != nullptr && PyDict_Size(keywords) == 0) keywords = nullptr;
  return Ref::steal(PyObject_Call(callable.get(), args.get(), keywords));
}

Ref call(Borrowed callable, std::initializer_list<Borrowed> args) {
  Ref arguments = tuple(args);
  return Ref::steal(PyObject_Call(callable.get(), arguments.get(), nullptr));
}

Ref call_method(Borrowed obj, const char* name, std::initializer_list<Borrowed> args) {
  Ref method = attr(obj, name);
  return call(method, args);
}

Ref item(Borrowed obj, Borrowed key) { return Ref::steal(PyObject_GetItem(obj.get(), key.get())); }

// The index becomes an int object and takes the general obj[key] path, so its meaning is up to the
// object: -1 is the last element of a list, but the key -1 of a dict.
Ref item(Borrowed obj, Py_ssize_t index) {
  Ref key = Ref::steal(PyLong_FromSsize_t(index));
  return item(obj, key);
}

Py_ssize_t length(Borrowed obj) {
  const Py_ssize_t size = PyObject_Size(obj.get());
  if (size < 0) throw PythonError();
  return size;
}

Ref str(Borrowed obj) { return Ref::steal(PyObject_Str(obj.get())); }
Ref repr(Borrowed obj) { return Ref::steal(PyObject_Repr(obj.get())); }

bool is_true(Borrowed obj) { return check_status(PyObject_IsTrue(obj.get())) == 1; }

// Returns whatever __eq__ gives, which need not be a bool; equals_is_true also runs the truth
// test, which can raise in its turn, as for a numpy array of several elements.
Ref equals(Borrowed left, Borrowed right) {
  return Ref::steal(PyObject_RichCompare(left.get(), right.get(), Py_EQ));
}

bool equals_is_true(Borrowed left, Borrowed right) { return is_true(equals(left, right)); }

Ref multiply(Borrowed left, Borrowed right) { return Ref::steal(PyNumber_Multiply(left.get(), right.get())); }
Ref to_int(Borrowed obj) { return Ref::steal(PyNumber_Long(obj.get())); }

// Each step builds a new string and the assignment releases the previous one: "a", "b", "c" goes
// through "a" and "ab" to "abc". A part that is not a str raises TypeError.
Ref concat_text(std::initializer_list<Borrowed> parts) {
  Ref result = text("");
  for (Borrowed part : parts) result = Ref::steal(PyUnicode_Concat(result.get(), part.get()));
  return result;
}

bool is_exact_int_or_float(Borrowed obj) { return PyLong_CheckExact(obj.get()) || PyFloat_CheckExact(obj.get()); }
bool is_exact_str(Borrowed obj) { return PyUnicode_CheckExact(obj.get()); }

void append(Borrowed list, Borrowed element) { check_status(PyList_Append(list.get(), element.get())); }
Ref as_tuple(Borrowed iterable) { return Ref::steal(PySequence_Tuple(iterable.get())); }

void set_item(Borrowed dict, const char* key, Borrowed value) {
  check_status(PyDict_SetItemString(dict.get(), key, value.get()));
}
void set_item(Borrowed dict, Borrowed key, Borrowed value) {
  check_status(PyDict_SetItem(dict.get(), key.get(), value.get()));
}

bool contains(Borrowed dict, const char* key) {
  Ref name = text(key);
  return check_status(PyDict_Contains(dict.get(), name.get())) == 1;
}

// The lookup returns NULL both for an absent key and for a failed lookup. Only the first leaves no
// error set, so the KeyError is raised by hand just there.
Ref pop_item(Borrowed dict, const char* key) {
  Ref name = text(key);
  PyObject* value = PyDict_GetItemWithError(dict.get(), name.get());
  if (value == nullptr) {
    if (!PyErr_Occurred()) PyErr_SetObject(PyExc_KeyError, name.get());
    throw PythonError();
  }
  // The value is only borrowed from the dict, which may hold its last reference, so it must be
  // owned before the entry is deleted.
  Ref kept = Ref::borrow(value);
  check_status(PyDict_DelItem(dict.get(), name.get()));
  return kept;
}

Ref dict_copy(Borrowed dict) { return Ref::steal(PyDict_Copy(dict.get())); }

Ref attr_named(Borrowed obj, Borrowed name) { return Ref::steal(PyObject_GetAttr(obj.get(), name.get())); }

Ref attr_if_present(Borrowed obj, const char* name) {
  if (PyObject* value = PyObject_GetAttrString(obj.get(), name)) return Ref::steal(value);
  // Only AttributeError is cleared and read as absent; clearing others would hide real failures of
  // a property or __getattr__.
  if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw PythonError();
  PyErr_Clear();
  return Ref();
}

Ref add(Borrowed left, Borrowed right) { return Ref::steal(PyNumber_Add(left.get(), right.get())); }
Ref subtract(Borrowed left, Borrowed right) { return Ref::steal(PyNumber_Subtract(left.get(), right.get())); }
Ref true_divide(Borrowed left, Borrowed right) { return Ref::steal(PyNumber_TrueDivide(left.get(), right.get())); }

// Asks for != itself instead of negating ==, since a class may define the two independently.
bool not_equal(Borrowed left, Borrowed right) {
  return is_true(Ref::steal(PyObject_RichCompare(left.get(), right.get(), Py_NE)));
}

bool at_most(Borrowed value, long bound) {
  Ref limit = integer(bound);
  return is_true(Ref::steal(PyObject_RichCompare(value.get(), limit.get(), Py_LE)));
}

// The str test must come first, because the comparison after it requires a str object. `value`
// should be plain ASCII.
bool is_text(Borrowed obj, const char* value) {
  return PyUnicode_Check(obj.get()) && PyUnicode_CompareWithASCIIString(obj.get(), value) == 0;
}

bool type_is(Borrowed obj, Borrowed cls) { return reinterpret_cast<PyObject*>(Py_TYPE(obj.get())) == cls.get(); }

Ref list_of(std::initializer_list<Borrowed> items) {
  Ref list = empty_list();
  for (Borrowed entry : items) append(list, entry);
  return list;
}

Ref slice(Borrowed sequence, Py_ssize_t start, Py_ssize_t stop) {
  return Ref::steal(PySequence_GetSlice(sequence.get(), start, stop));
}

void store_item(Borrowed sequence, Py_ssize_t index, Borrowed value) {
  Ref key = Ref::steal(PyLong_FromSsize_t(index));
  check_status(PyObject_SetItem(sequence.get(), key.get(), value.get()));
}

// Uses the sequence protocol, unlike store_item, so a dict is refused with a TypeError.
void delete_item(Borrowed sequence, Py_ssize_t index) { check_status(PySequence_DelItem(sequence.get(), index)); }

Ref length_of(Borrowed obj) { return Ref::steal(PyLong_FromSsize_t(length(obj))); }

Py_ssize_t range_length(Borrowed stop) {
  Ref index = Ref::steal(PyNumber_Index(stop.get()));
  const Py_ssize_t count = PyLong_AsSsize_t(index.get());
  // -1 is both a valid stop and the error mark, so the error indicator decides. A stop of -1
  // passes and gives 0 below, while an int too large for Py_ssize_t throws its OverflowError.
  if (count == -1 && PyErr_Occurred()) throw PythonError();
  return count < 0 ? 0 : count;
}

}  // namespace dv::core
