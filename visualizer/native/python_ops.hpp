// The interpreter's own builtins (round, min, max) for the few results that
// must be exactly what the host's Python gives, error messages included, and
// the few sequence operations the panels need beyond the core's.
#pragma once

#include "../core/reference.hpp"

namespace dv::native {

// An attribute name made once, interned, for the calls made at frame rate:
// a lookup with it neither builds nor hashes a new string.
class Name {
 public:
  explicit constexpr Name(const char* text) : text_(text) {}
  core::Borrowed object() const;
  const char* text() const { return text_; }

 private:
  const char* text_;
  mutable core::Kept object_;
};

core::Ref attr(core::Borrowed obj, const Name& name);                             // obj.name
void set_attr(core::Borrowed obj, const Name& name, core::Borrowed value);        // obj.name = value
core::Ref call_method(core::Borrowed obj, const Name& name, core::Borrowed arg);  // obj.name(arg)

// builtins.<name> as it is bound now.
core::Ref builtin(const Name& name);

// round(number, digits)
core::Ref rounded(core::Borrowed number, long digits);

// len(range(stop)): how many times `for i in range(stop)` runs (0 for a
// negative stop); a non-integer is range()'s own TypeError.
Py_ssize_t range_length(core::Borrowed stop);

// len(obj) as a Python int
core::Ref length_of(core::Borrowed obj);

// bool(value <= bound)
bool at_most(core::Borrowed value, long bound);

// The first element of `iterable` for which `test(element)` holds, or an
// empty Ref; the walk stops there, as a for loop that returns does.
template <typename Test>
core::Ref first_of(core::Borrowed iterable, Test&& test) {
  core::Ref iterator = core::Ref::steal(PyObject_GetIter(iterable.get()));
  while (PyObject* next = PyIter_Next(iterator.get())) {
    core::Ref element = core::Ref::steal(next);
    if (test(core::Borrowed(element))) return element;
  }
  if (PyErr_Occurred()) throw core::PythonError();
  return core::Ref();
}

// sequence[index] = value
void store_item(core::Borrowed sequence, Py_ssize_t index, core::Borrowed value);

// bool(left != right)
bool not_equal(core::Borrowed left, core::Borrowed right);

// type(obj) is cls
bool type_is(core::Borrowed obj, core::Borrowed cls);

}  // namespace dv::native
