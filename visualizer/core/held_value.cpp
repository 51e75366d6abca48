/*
 * Wraps a raw pointer in a named capsule, and gives it back only when the holder is a capsule of
 * that name.
 */
#include "held_value.hpp"

namespace dv::core::held_detail {

Ref make(void* pointer, const char* name, PyCapsule_Destructor destroy) {
  return Ref::steal(PyCapsule_New(pointer, name, destroy));
}

void* contents(Borrowed holder, const char* name) {
  if (holder.get() == nullptr || PyCapsule_IsValid(holder.get(), name) == 0) return nullptr;
  return PyCapsule_GetPointer(holder.get(), name);
}

}  // namespace dv::core::held_detail
