// Entry points into the core's error handling, for tests/test_core_errors.py:
// built with the core's sources into a library that the test loads with
// ctypes.PyDLL, to reach C++ paths no script can reach through the module
// (a C++ exception that is not a Python error inside a `with`, a PythonError
// thrown with no error set).
#include <new>
#include <stdexcept>

#include "core/context.hpp"
#include "core/errors.hpp"
#include "core/making.hpp"

namespace {

using namespace dv::core;

// What the body of a `with` (or of an undo_on_exception) ends with.
enum Ending { kReturns = 0, kPythonError = 1, kBadAlloc = 2, kStdException = 3, kOtherException = 4 };

void end_with(int ending) {
  switch (ending) {
    case kPythonError:
      raise_value_error("the body failed");
    case kBadAlloc:
      throw std::bad_alloc();
    case kStdException:
      throw std::runtime_error("the body broke");
    case kOtherException:
      throw 42;
    default:
      return;
  }
}

}  // namespace

#define PROBE extern "C" __attribute__((visibility("default")))

// with manager: <body ending as `ending`>; returns None.
PROBE PyObject* probe_with_context(PyObject* manager, int ending) {
  return guarded([&] {
    with_context(manager, [&] { end_with(ending); });
    return none();
  });
}

// The body ends as `ending`; the undo calls `undo()`; returns None.
PROBE PyObject* probe_undo_on_exception(PyObject* undo, int ending) {
  return guarded([&] {
    undo_on_exception([&] { end_with(ending); }, [&] { call(undo, {}); });
    return none();
  });
}

// throw PythonError(), after setting ValueError when `set_error` is non-zero.
PROBE PyObject* probe_throw_python_error(int set_error) {
  return guarded([&]() -> Ref {
    if (set_error != 0) PyErr_SetString(PyExc_ValueError, "set before the throw");
    throw PythonError();
  });
}
