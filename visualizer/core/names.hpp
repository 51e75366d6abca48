// Attribute names made once and interned, for the calls made at frame rate:
// a lookup with one neither builds nor hashes a new string.
#pragma once

#include "reference.hpp"

namespace dv::core {

class Name {
 public:
  explicit constexpr Name(const char* text) : text_(text) {}
  Borrowed object() const;
  const char* text() const { return text_; }

 private:
  const char* text_;
  mutable Kept object_;
};

Ref attr(Borrowed obj, const Name& name);                             // obj.name
void set_attr(Borrowed obj, const Name& name, Borrowed value);        // obj.name = value
Ref call_method(Borrowed obj, const Name& name, Borrowed argument);  // obj.name(argument)

// builtins.<name> of the running code, as a name in a function body finds it.
Ref builtin(const Name& name);
// round(number, digits)
Ref rounded(Borrowed number, long digits);

}  // namespace dv::core
