// Attribute names made once and interned, for the lookups made at frame
// rate: a lookup with one neither builds nor hashes a new string. The calls
// that take one are in access.hpp, beside those taking a C string.
#pragma once

#include "reference.hpp"

namespace dv::core {

class InternedName {
 public:
  explicit constexpr InternedName(const char* text) noexcept : text_(text) {}
  Borrowed object() const;
  const char* text() const { return text_; }

 private:
  const char* text_;
  mutable Kept object_;
};

}  // namespace dv::core
