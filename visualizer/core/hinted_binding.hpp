// Methods whose calls that do not bind get a hint after Python's own
// message, for a mistake common enough to name: `viz.imshow(data)`, where
// the window's name was left out, is "missing 1 required positional
// argument: 'mat'" and then what imshow takes and what draws a chart.
#pragma once

#include <string>

#include "classes.hpp"

namespace dv::core {

// The words added to the TypeError of a call that did not bind, made from
// its positional arguments (a tuple) and its keywords (a dict, or empty when
// none were given); "" adds nothing. Only a call that fails runs it.
using BindingHint = std::string (*)(Borrowed args, Borrowed kwargs);

BoundArguments bind_or_hint(const Signature& shape, BindingHint hint, PyObject* args, PyObject* kwargs);
BoundArguments bind_or_hint(const Signature& shape, BindingHint hint, PyObject* const* args, Py_ssize_t nargs,
                            PyObject* kwnames);

template <Signature& Shape, MethodBody Body, BindingHint Hint>
PyObject* hinted_method_boundary(PyObject* self, PyObject* args, PyObject* kwargs) {
  const ModuleScope module = ModuleScope::of_instance(self);
  return guarded([&] { return Body(self, bind_or_hint(Shape, Hint, args, kwargs)); });
}

template <Signature& Shape, MethodBody Body, BindingHint Hint>
PyObject* hinted_fast_method_boundary(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  const ModuleScope module = ModuleScope::of_instance(self);
  return guarded([&] { return Body(self, bind_or_hint(Shape, Hint, args, nargs, kwnames)); });
}

// `method` (classes.hpp), with `Hint` for the calls that do not bind.
template <Signature& Shape, MethodBody Body, BindingHint Hint>
Method hinted_method(const char* name, const char* prose = nullptr) {
  return {name, hinted_method_boundary<Shape, Body, Hint>, hinted_fast_method_boundary<Shape, Body, Hint>, &Shape,
          prose};
}

}  // namespace dv::core
