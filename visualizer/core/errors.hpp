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
// frame of the thread with an exception of no C++ type. Swallowing it aborts
// the process, and the thread has no thread state any more, so nothing may
// touch the error indicator then. That is why the boundaries are not
// noexcept: the unwind has to pass them.
#pragma once

#include <exception>
#include <new>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#include "interpreter_exit.hpp"
#include "python.hpp"

namespace dv::core {

// Debug and sanitizer builds check, where a PythonError is made, that the
// indicator is set: a forgotten one stops the process at the throw, naming
// its place, instead of reaching the interpreter as a SystemError from the
// boundary. Release builds make no check.
#if !defined(NDEBUG) || defined(DATA_VISUALIZER_CHECK_ERRORS)
#define DATA_VISUALIZER_CHECKS_ERROR_INDICATOR 1
#endif

class PythonError : public std::exception {
 public:
#if defined(DATA_VISUALIZER_CHECKS_ERROR_INDICATOR)
  // The default arguments are the place of the throw.
  explicit PythonError(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (PyErr_Occurred() == nullptr) missing_indicator(file, line);
  }
#endif
  const char* what() const noexcept override { return "the Python error indicator is set"; }

 private:
  [[noreturn]] static void missing_indicator(const char* file, int line);
};

class Borrowed;

// Raises `type` with `message` and throws: for the module's own errors.
[[noreturn]] void raise(PyObject* type, const char* message);
// Raises `type` with the text of `message` (any object) and throws.
[[noreturn]] void raise_object(PyObject* type, PyObject* message);

// The errors the layers above raise, by the name Python gives them.
[[noreturn]] void raise_exception(const char* message);  // Exception(message)
[[noreturn]] void raise_exception(Borrowed message);
[[noreturn]] void raise_type_error(Borrowed message);       // TypeError(message)
[[noreturn]] void raise_attribute_error(Borrowed message);  // AttributeError(message)
// Raises an exception made already, of its own type, and throws.
[[noreturn]] void raise_instance(Borrowed error);
[[noreturn]] void raise_value_error(const char* message);    // ValueError(message)
[[noreturn]] void raise_runtime_error(const char* message);  // RuntimeError(message)

// For C API calls that report failure with -1.
inline int check_status(int status) {
  if (status == -1) throw PythonError();
  return status;
}

// Runs `body` and returns what it returns. A C++ exception other than
// PythonError leaving it becomes the Python error the interpreter is given
// for it (std::bad_alloc: MemoryError; any other: SystemError with its
// text) and a PythonError is thrown instead, so that code which reacts to a
// Python error reacts to every C++ exception. A thread's unwind passes.
template <typename Body>
decltype(auto) as_python_error(Body&& body) {
  try {
    return body();
  }
#if defined(__GLIBCXX__)
  catch (abi::__forced_unwind&) {
    throw;  // the thread is being ended (see above)
  }
#endif
  catch (const PythonError&) {
    throw;
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_SystemError, error.what());
  }
#if !defined(_LIBCPP_VERSION)
  catch (...) {
    PyErr_SetString(PyExc_SystemError, "unknown C++ exception");
  }
#endif
  // With libc++, catch (...) would catch the thread's unwind too and could
  // not pass it on; the code throws nothing but the types caught above.
  throw PythonError();
}

// Runs `body` and returns its result to the interpreter; errors become a NULL
// return with the indicator set. Every function the interpreter calls runs
// its body through here.
template <typename Body>
PyObject* guarded(Body&& body) {
  note_entry_from_interpreter();
  try {
    return as_python_error(body).release();
  } catch (const PythonError&) {
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "error raised without an exception set");
  }
  return nullptr;
}

}  // namespace dv::core
