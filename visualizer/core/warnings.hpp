// UserWarnings about what a call was given and did not use. Python's own
// `warnings` machinery decides what is shown: the default filters show each
// message once per calling line, `-W error` turns it into an exception
// (thrown as PythonError like any other), `-W ignore` silences it.
#pragma once

#include <string>

namespace dv::core {

// Warns with `message` as a UserWarning of the script line that called the
// module: no Python frame lies between that line and the module's C++ code,
// so the warning's own frame is the caller's.
void warn_user(const std::string& message);

}  // namespace dv::core
