// The value range of a panel's samples, computed the way
//   lower = min([min(buffer) for buffer in buffers])
//   upper = max([max(buffer) for buffer in buffers])
// computes it, without building any list of samples: the very objects
// Python's min and max return (the first met among equals, so 0.0 rather
// than 0), NaN ordered as Python orders it, and the same errors (an empty
// buffer or no buffers at all, samples that do not compare).
#pragma once

#include <vector>

#include "../core/reference.hpp"

namespace dv::native {

// One buffer's samples as a tuple, read while no Python code could run.
struct BufferSamples {
  core::Ref buffer;
  core::Ref samples;
};

struct ValueRange {
  core::Ref lower;
  core::Ref upper;
  // When every buffer was an exact list or deque of exact ints and floats,
  // the samples the range was read from, one entry per buffer; empty when
  // the range needed Python's own comparisons.
  std::vector<BufferSamples> read;
};

// Start-up: remembers the deque type, whose iteration runs no Python code.
void prepare_value_range();

ValueRange value_range(core::Borrowed buffers);

}  // namespace dv::native
