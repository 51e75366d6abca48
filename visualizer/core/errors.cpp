#include "errors.hpp"

namespace dv::core {

void raise(PyObject* type, const char* message) {
  PyErr_SetString(type, message);
  throw PythonError();
}

void raise_object(PyObject* type, PyObject* message) {
  PyErr_SetObject(type, message);
  throw PythonError();
}

}  // namespace dv::core
