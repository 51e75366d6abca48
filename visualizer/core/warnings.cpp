/*
 * Issues a Python UserWarning, throwing PythonError when warning filters make it an exception.
 */
#include "warnings.hpp"

#include "errors.hpp"
#include "python.hpp"

namespace dv::core {

void warn_user(const std::string& message) {
  if (PyErr_WarnEx(PyExc_UserWarning, message.c_str(), 1) == -1) throw PythonError();
}

}  // namespace dv::core
