/*
 * Sets the interpreter's error indicator, then throws PythonError, which carries no details
 * itself. The order matters: checking builds test the indicator while the exception is being
 * constructed.
 */
#include "errors.hpp"

#include <string>

#include "reference.hpp"

namespace dv::core {

#if defined(DATA_VISUALIZER_CHECKS_ERROR_INDICATOR)
void PythonError::missing_indicator(const char* file, int line) {
  // Py_FatalError also shows the Python stack that led here.
  std::string message = std::string("_data_visualizer: PythonError thrown at ") + file + ":" + std::to_string(line) +
                        " with no Python error set";
  // Does not return, as the [[noreturn]] declaration requires.
  Py_FatalError(message.c_str());
}
#endif

void raise(PyObject* type, const char* message) {
  PyErr_SetString(type, message);
  throw PythonError();
}

void raise_object(PyObject* type, PyObject* message) {
  // A tuple given as the message is unpacked into the exception's arguments.
  PyErr_SetObject(type, message);
  throw PythonError();
}

void raise_exception(const char* message) { raise(PyExc_Exception, message); }
void raise_exception(Borrowed message) { raise_object(PyExc_Exception, message.get()); }
void raise_type_error(Borrowed message) { raise_object(PyExc_TypeError, message.get()); }
void raise_attribute_error(Borrowed message) { raise_object(PyExc_AttributeError, message.get()); }
void raise_instance(Borrowed error) {
  // Passing the instance with its exact class keeps this very object, attributes included, instead
  // of wrapping it in a new exception.
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.get())), error.get());
  throw PythonError();
}
void raise_value_error(const char* message) { raise(PyExc_ValueError, message); }
void raise_runtime_error(const char* message) { raise(PyExc_RuntimeError, message); }

}  // namespace dv::core
