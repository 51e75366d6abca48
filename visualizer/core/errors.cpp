#include "errors.hpp"

#include "reference.hpp"

namespace dv::core {

void raise(PyObject* type, const char* message) {
  PyErr_SetString(type, message);
  throw PythonError();
}

void raise_object(PyObject* type, PyObject* message) {
  PyErr_SetObject(type, message);
  throw PythonError();
}

void raise_exception(const char* message) { raise(PyExc_Exception, message); }
void raise_exception(Borrowed message) { raise_object(PyExc_Exception, message.get()); }
void raise_type_error(Borrowed message) { raise_object(PyExc_TypeError, message.get()); }
void raise_value_error(const char* message) { raise(PyExc_ValueError, message); }

}  // namespace dv::core
