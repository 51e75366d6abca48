// A C++ value owned by a Python object (a capsule), so that an instance can
// keep state of its own in an attribute and drop it with the instance.
#pragma once

#include <memory>

#include "python.hpp"
#include "reference.hpp"

namespace dv::core {

namespace held_detail {
Ref make(void* pointer, const char* name, PyCapsule_Destructor destroy);
void* contents(Borrowed holder, const char* name);
}  // namespace held_detail

// The holder of `value`; `name` (a string literal) tells holders of one kind
// from any other capsule.
template <typename T>
Ref holding(std::unique_ptr<T> value, const char* name) {
  static const char* const kind = name;
  Ref holder = held_detail::make(value.get(), name, [](PyObject* capsule) {
    delete static_cast<T*>(PyCapsule_GetPointer(capsule, kind));  // NOLINT(cppcoreguidelines-owning-memory)
  });
  value.release();
  return holder;
}

// The value a holder of that name keeps, or nullptr for any other object.
template <typename T>
T* held_by(Borrowed holder, const char* name) {
  return static_cast<T*>(held_detail::contents(holder, name));
}

}  // namespace dv::core
