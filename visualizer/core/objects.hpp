// Checked operations on Python objects, each the C++ spelling of one line of
// Python. They throw PythonError when the operation raises.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "reference.hpp"

namespace dv::core {

Ref none();
Ref boolean(bool value);
Ref integer(long value);
Ref unsigned_integer(unsigned long value);
Ref floating(double value);
Ref text(const char* value);
Ref pair(double first, double second);

Ref tuple(std::initializer_list<Borrowed> items);
Ref empty_list();
Ref empty_dict();

// getattr(obj, name) / setattr(obj, name, value) / hasattr-free lookup.
Ref attr(Borrowed obj, const char* name);
void set_attr(Borrowed obj, const char* name, Borrowed value);

// obj(*args, **kwargs); `kwargs` may be empty (no keywords).
Ref call(Borrowed callable, Borrowed args, Borrowed kwargs = nullptr);
// obj(*items)
Ref call(Borrowed callable, std::initializer_list<Borrowed> args);
// obj.name(*items)
Ref call_method(Borrowed obj, const char* name, std::initializer_list<Borrowed> args);

// obj[key], obj[index], len(obj), str(obj), bool(obj), a == b, a < b.
Ref item(Borrowed obj, Borrowed key);
Ref item(Borrowed obj, Py_ssize_t index);
Py_ssize_t length(Borrowed obj);
Ref str(Borrowed obj);
Ref repr(Borrowed obj);
bool is_true(Borrowed obj);
Ref equals(Borrowed left, Borrowed right);
bool equals_is_true(Borrowed left, Borrowed right);
Ref multiply(Borrowed left, Borrowed right);
Ref to_int(Borrowed obj);
Ref concat_text(std::initializer_list<Borrowed> parts);

// getattr(obj, name) for any name object (a non-str name is getattr's own
// TypeError); getattr(obj, name, <absent>), where only AttributeError means
// absent: an empty Ref then, any other error goes on.
Ref attr_named(Borrowed obj, Borrowed name);
Ref attr_if_present(Borrowed obj, const char* name);

// left + right, left - right, left / right, a != b, a <= bound
Ref add(Borrowed left, Borrowed right);
Ref subtract(Borrowed left, Borrowed right);
Ref true_divide(Borrowed left, Borrowed right);
bool not_equal(Borrowed left, Borrowed right);
bool at_most(Borrowed value, long bound);

// isinstance(obj, str) and obj == value, without running any __eq__.
bool is_text(Borrowed obj, const char* value);
// type(obj) is cls
bool type_is(Borrowed obj, Borrowed cls);

// [items...], seq[start:stop], seq[index] = value, len(obj) as an int object
Ref list_of(std::initializer_list<Borrowed> items);
Ref slice(Borrowed sequence, Py_ssize_t start, Py_ssize_t stop);
void store_item(Borrowed sequence, Py_ssize_t index, Borrowed value);
void delete_item(Borrowed sequence, Py_ssize_t index);  // del seq[index]
Ref length_of(Borrowed obj);
// len(range(stop)): how often `for i in range(stop)` runs (0 for a negative
// stop); a non-integer is range()'s own TypeError.
Py_ssize_t range_length(Borrowed stop);

// Exact type tests: subclasses (bool, numpy scalars) do not count.
bool is_exact_int_or_float(Borrowed obj);
bool is_exact_str(Borrowed obj);

// list operations
void append(Borrowed list, Borrowed item);
Ref as_tuple(Borrowed iterable);

// dict operations
void set_item(Borrowed dict, const char* key, Borrowed value);
void set_item(Borrowed dict, Borrowed key, Borrowed value);
bool contains(Borrowed dict, const char* key);
Ref pop_item(Borrowed dict, const char* key);  // del d[key], returning the value
Ref dict_copy(Borrowed dict);

// Iterates any iterable, calling `visit(Borrowed item)` per element.
template <typename Visit>
void for_each(Borrowed iterable, Visit&& visit) {
  Ref iterator = Ref::steal(PyObject_GetIter(iterable.get()));
  while (PyObject* raw = PyIter_Next(iterator.get())) {
    Ref element = Ref::steal(raw);
    visit(Borrowed(element));
  }
  if (PyErr_Occurred()) throw PythonError();
}

// The first element of `iterable` for which `test(element)` holds, or an
// empty Ref; the walk stops there, as a for loop that returns does.
template <typename Test>
Ref first_of(Borrowed iterable, Test&& test) {
  Ref iterator = Ref::steal(PyObject_GetIter(iterable.get()));
  while (PyObject* next = PyIter_Next(iterator.get())) {
    Ref element = Ref::steal(next);
    if (test(Borrowed(element))) return element;
  }
  if (PyErr_Occurred()) throw PythonError();
  return Ref();
}

}  // namespace dv::core
