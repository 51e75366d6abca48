// The value range of a panel's samples, computed the way
//   lower = min([min(buffer) for buffer in buffers])
//   upper = max([max(buffer) for buffer in buffers])
// computes it, without building any list of samples: the very objects
// Python's min and max return (the first met among equals, so 0.0 rather
// than 0), NaN ordered as Python orders it, and the same errors (an empty
// buffer or no buffers at all, samples that do not compare).
#pragma once

#include "../core/reference.hpp"

namespace dv::native {

struct ValueRange {
  core::Ref lower;
  core::Ref upper;
};

// Start-up: remembers the interpreter's own deque type, whose iteration runs
// no Python code (a Python class standing in for it is not taken).
void prepare_value_range();

ValueRange value_range(core::Borrowed buffers);

}  // namespace dv::native
