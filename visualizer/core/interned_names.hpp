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

// The name of an attribute that instances keep in their __dict__, declared
// with what the type stub says of it: its type ("List[int]") and the classes
// whose instances set it ("Figure Figure3D"), in the order the stub lists
// them, which is the order they are declared in. tools/write_stub.py reads
// these declarations from this source.
class StateName : public InternedName {
 public:
  constexpr StateName(const char* text, const char* stub_type, const char* owners) noexcept
      : InternedName(text), type(stub_type), classes(owners) {}

  const char* const type;
  const char* const classes;
};

}  // namespace dv::core
