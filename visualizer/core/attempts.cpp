/*
 * Sorts a Python call's outcome into a result, an empty Ref or a thrown PythonError.
 */
#include "attempts.hpp"

#include "making.hpp"

namespace dv::core {

Ref call_unless(Borrowed callable, std::initializer_list<Borrowed> args, Borrowed error_types) {
  Ref arguments = tuple(args);
  if (PyObject* result = PyObject_Call(callable.get(), arguments.get(), nullptr)) return Ref::steal(result);
  if (!PyErr_ExceptionMatches(error_types.get())) throw PythonError();
  // Left set, the matched exception would be mistaken for a later call's failure.
  PyErr_Clear();
  return Ref();
}

}  // namespace dv::core
