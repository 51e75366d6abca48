#include "calling_convention.hpp"

#include <cstdlib>

namespace dv::core {

bool fast_calls_available() {
  // The running interpreter's own version ("3.11.7 (main, ...)"), which no
  // script can rebind, unlike sys.version_info. Py_Version is 3.11's.
  const char* version = Py_GetVersion();
  char* end = nullptr;
  const long major = std::strtol(version, &end, 10);
  if (*end != '.') return false;
  const long minor = std::strtol(end + 1, nullptr, 10);
  return major > 3 || (major == 3 && minor >= 10);
}

}  // namespace dv::core
