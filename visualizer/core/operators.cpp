/*
 * Implements Python's comparisons, arithmetic and type tests over the C API. equal, not_equal and
 * at_most share compare, which reduces the answer to a C++ bool; arithmetic hands back the
 * resulting object. Exact and subclass-accepting type tests read the object's type directly,
 * whereas is_instance and is_subclass may run Python code and so may throw.
 */
#include "operators.hpp"

#include "access.hpp"
#include "making.hpp"

namespace dv::core {
namespace {

bool compare(Borrowed left, Borrowed right, int op) {
  // Two exact str go straight to str's own comparison, which is what the
  // generic one would pick for them.
  if (PyUnicode_CheckExact(left.get()) && PyUnicode_CheckExact(right.get()))
    return Ref::steal(PyUnicode_RichCompare(left.get(), right.get(), op)).get() == Py_True;
  // A rich comparison may return any object, so its truth is tested separately, and either step
  // can throw.
  return is_true(Ref::steal(PyObject_RichCompare(left.get(), right.get(), op)));
}

}  // namespace

bool is_true(Borrowed obj) { return check_status(PyObject_IsTrue(obj.get())) == 1; }
bool equal(Borrowed left, Borrowed right) { return compare(left, right, Py_EQ); }
bool not_equal(Borrowed left, Borrowed right) { return compare(left, right, Py_NE); }

// The bound is compared as an int object, so 2.5 against a bound of 2 is false, and so is NaN
// against any bound.
bool at_most(Borrowed value, long bound) {
  Ref limit = integer(bound);
  return compare(value, limit, Py_LE);
}

Ref add(Borrowed left, Borrowed right) { return Ref::steal(PyNumber_Add(left.get(), right.get())); }
Ref subtract(Borrowed left, Borrowed right) { return Ref::steal(PyNumber_Subtract(left.get(), right.get())); }
Ref multiply(Borrowed left, Borrowed right) { return Ref::steal(PyNumber_Multiply(left.get(), right.get())); }
Ref true_divide(Borrowed left, Borrowed right) { return Ref::steal(PyNumber_TrueDivide(left.get(), right.get())); }
// Joins sequences only: two numbers raise a TypeError here, where add would sum them.
Ref concat(Borrowed left, Borrowed right) { return Ref::steal(PySequence_Concat(left.get(), right.get())); }

Ref concat_text(std::initializer_list<Borrowed> parts) {
  Ref result = text("");
  for (Borrowed part : parts) result = Ref::steal(PyUnicode_Concat(result.get(), part.get()));
  return result;
}

// The name is made on the first call and reused. `digits` is always passed, so a float stays a
// float: Python's round gives 3.0, not 3, for 2.7 and 0 digits.
Ref rounded(Borrowed number, long digits) {
  static const InternedName round("round");
  Ref places = integer(digits);
  return call(builtin(round), {number, places});
}

bool is_text(Borrowed obj, const char* value) {
  return PyUnicode_Check(obj.get()) && PyUnicode_CompareWithASCIIString(obj.get(), value) == 0;
}

bool type_is(Borrowed obj, Borrowed cls) { return reinterpret_cast<PyObject*>(Py_TYPE(obj.get())) == cls.get(); }

bool is_instance(Borrowed obj, Borrowed cls) { return check_status(PyObject_IsInstance(obj.get(), cls.get())) == 1; }
bool is_subclass(Borrowed cls, Borrowed base) { return check_status(PyObject_IsSubclass(cls.get(), base.get())) == 1; }
// For a dict this tests the keys; an object without __contains__ is searched by iteration.
bool contains(Borrowed container, Borrowed item) {
  return check_status(PySequence_Contains(container.get(), item.get())) == 1;
}

bool is_int_or_float(Borrowed obj) { return PyFloat_Check(obj.get()) || PyLong_Check(obj.get()); }
bool is_str(Borrowed obj) { return PyUnicode_Check(obj.get()); }

bool is_float(Borrowed obj) { return PyFloat_Check(obj.get()); }
bool is_exact_int_or_float(Borrowed obj) { return PyLong_CheckExact(obj.get()) || PyFloat_CheckExact(obj.get()); }
bool is_exact_float_or_small_int(Borrowed obj) {
  if (PyFloat_CheckExact(obj.get())) return true;
  if (!PyLong_CheckExact(obj.get())) return false;
  int overflow = 0;
  // Too large an int sets `overflow` without raising, so there is no error to clear: 2**63 - 1
  // passes, 2**63 does not.
  PyLong_AsLongLongAndOverflow(obj.get(), &overflow);
  return overflow == 0;
}
bool is_exact_str(Borrowed obj) { return PyUnicode_CheckExact(obj.get()); }
bool is_exact_list(Borrowed obj) { return PyList_CheckExact(obj.get()); }

bool is_tuple(Borrowed obj) { return PyTuple_Check(obj.get()); }

}  // namespace dv::core
