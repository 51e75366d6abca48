// The one error-propagation mechanism.
//
// A failing C API call sets the interpreter's error indicator; the checked
// wrappers then throw `PythonError`, which carries nothing: the indicator
// itself is the error. `method_boundary` turns it back into a NULL result at
// every function the interpreter calls, and maps any other C++ exception to
// a Python one, so no C++ exception ever crosses into the interpreter.
//
// The one unwind that must cross is a thread being ended: at interpreter
// exit CPython ends daemon threads with pthread_exit, which unwinds every
// frame of the thread. Swallowing it aborts the process, and the thread has
// no thread state any more, so nothing may touch the error indicator then.
// That is why the boundaries are not noexcept: the unwind has to pass them.
#pragma once

#include <exception>
#include <new>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#include "python.hpp"

namespace dv::core {

class PythonError : public std::exception {
 public:
  const char* what() const noexcept override { return "the Python error indicator is set"; }
};

// Raises `type` with `message` and throws: for the module's own errors.
[[noreturn]] void raise(PyObject* type, const char* message);
// Raises `type` with the text of `message` (any object) and throws.
[[noreturn]] void raise_object(PyObject* type, PyObject* message);

// For C API calls that report failure with -1.
inline int check_status(int status) {
  if (status == -1) throw PythonError();
  return status;
}

// Runs `body` and returns its result to the interpreter; errors become a NULL
// return with the indicator set.
template <typename Body>
PyObject* guarded(Body&& body) {
  try {
    return body().release();
#if defined(__GLIBCXX__)
  } catch (abi::__forced_unwind&) {
    throw;  // the thread is being ended (see above)
#endif
  } catch (const PythonError&) {
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "error raised without an exception set");
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_SystemError, error.what());
#if !defined(_LIBCPP_VERSION)
    // libc++ has no __forced_unwind, and it rethrows a thread's unwind as a
    // new throw that finds no handler and ends the process: there a catch-all
    // must not stand in the unwind's way. All we throw is a std::exception.
  } catch (...) {
    PyErr_SetString(PyExc_SystemError, "unknown C++ exception");
#endif
  }
  return nullptr;
}

}  // namespace dv::core
