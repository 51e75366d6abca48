// Calls whose failure of a known kind is an answer, not an error: the
// caller gets an empty Ref and goes on; any other error still propagates.
#pragma once

#include <initializer_list>

#include "reference.hpp"

namespace dv::core {

// callable(a, b, ...), or an empty Ref when it raises an instance of one of
// `error_types` (a class or a tuple of classes, as `except` takes them).
Ref call_unless(Borrowed callable, std::initializer_list<Borrowed> args, Borrowed error_types);

}  // namespace dv::core
