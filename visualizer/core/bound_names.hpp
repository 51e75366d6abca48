// The module's bound names (ui, np, datetime, ...), read at call time, and
// the module object they belong to.
//
// The classes never cache what a name is bound to: they look it up in the
// module's namespace at each use, so rebinding `_data_visualizer.ui` (a
// recording toolkit in a test, say) takes effect at once.
//
// Each import makes a module object of its own (a host that reloads script
// modules imports it again after `del sys.modules[...]`), with its own
// namespace and classes. Code finds its module as the innermost of: the
// module whose start-up is running, or the module whose class the instance
// of the running method belongs to.
//
// A module's state (namespace, classes, values) is kept for the life of the
// process, past its module object: an instance made before a re-import keeps
// working with its own module, and no call can find its state freed under it
// (a re-import costs about 30 KB that are never given back).
#pragma once

#include <cstddef>

#include "interned_names.hpp"
#include "reference.hpp"

namespace dv::core {

struct ModuleState;

// The module in effect on this thread while an object lives: the start-up's
// module, or the module of `instance`'s class. The one before it is restored.
class ModuleScope {
 public:
  static ModuleScope starting(Borrowed module);
  static ModuleScope of_instance(Borrowed instance);
  ModuleScope(const ModuleScope&) = delete;
  ModuleScope& operator=(const ModuleScope&) = delete;
  ~ModuleScope();

  // The start-up succeeded: methods of the classes it made find the module.
  void keep_module();

 private:
  explicit ModuleScope(ModuleState* state);
  ModuleState* state_;
  ModuleState* previous_;
};

// The start-up's record of a class it made (the classes tell which module an
// instance belongs to).
void register_class(Borrowed cls);
// module.name = value
void bind_name(const InternedName& name, Borrowed value);
// The value bound to `name` now; NameError when the name is not bound.
Ref module_name(const InternedName& name);

// One object per module object, set by that module's start-up (a class that
// `super()` needs, say).
// A constant until its first use, which gives it its slot.
class PerModule {
 public:
  constexpr PerModule() = default;
  PerModule(const PerModule&) = delete;
  PerModule& operator=(const PerModule&) = delete;
  void reset(Ref value);
  Borrowed get() const;
  operator Borrowed() const { return get(); }  // NOLINT(google-explicit-constructor): used where the value is

 private:
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  // This value's place in every module state, given at the first reset.
  size_t slot_ = kNoSlot;
};

}  // namespace dv::core
