// An object made on first use and never destroyed, for the function-local
// statics that hold the module's tables and records.
//
// Made on first use, its construction runs when the start-up or a call
// first needs it, inside the interpreter, where a failure is a Python error;
// never destroyed, it has no destructor to run at process exit, after the
// interpreter has finalised, while a daemon thread may still use it.
#pragma once

#include <new>

namespace dv::core {

template <typename T>
class Lasting {
 public:
  // The object is T(), value-initialised.
  Lasting() { ::new (static_cast<void*>(storage_)) T(); }
  // The object is `make()`, built in place (no copy or move of T is needed).
  template <typename Make>
  explicit Lasting(Make make) {
    ::new (static_cast<void*>(storage_)) T(make());
  }
  Lasting(const Lasting&) = delete;
  Lasting& operator=(const Lasting&) = delete;

  T& operator*() noexcept { return *std::launder(reinterpret_cast<T*>(storage_)); }
  T* operator->() noexcept { return &**this; }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace dv::core
