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

}  // namespace dv::core
