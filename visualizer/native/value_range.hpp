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
// no Python code (a Python class standing in for it is not taken), and, for
// this module object, numbers.Real and numpy's own scalar types.
void prepare_value_range();

// numbers.Real as the start-up found it.
core::Borrowed real_number_type();

// numpy's scalar types of the module object in effect: float16, float32,
// float64 and the integer types, those that are numbers.Real. Their values
// are real numbers that convert to a float; the scan reads them in place.
class NumpyScalars {
 public:
  NumpyScalars();
  // The place of `sample`'s own type (not a subclass) in the list, or -1.
  int index_of(core::Borrowed sample) const;
  bool is_one(core::Borrowed sample) const { return index_of(sample) >= 0; }

  static constexpr int kFloat16 = 0, kFloat32 = 1, kFloat64 = 2, kFirstInteger = 3, kMostTypes = 16;

 private:
  PyObject* types_[kMostTypes] = {};
  int count_ = 0;
};

ValueRange value_range(core::Borrowed buffers);

}  // namespace dv::native
