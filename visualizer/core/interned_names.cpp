/*
 * Makes the interned string on first use, then reuses it.
 */
#include "interned_names.hpp"

namespace dv::core {

Borrowed InternedName::object() const {
  if (object_.get() == nullptr) object_.reset(Ref::steal(PyUnicode_InternFromString(text_)));
  return object_;
}

}  // namespace dv::core
