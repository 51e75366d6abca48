#include "bound_names.hpp"

#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "access.hpp"
#include "lasting.hpp"
#include "making.hpp"

namespace dv::core {

struct ModuleState {
  Kept namespace_dict;
  std::vector<Kept> classes;
  // The PerModule values, by each one's slot.
  std::vector<Kept> values;
};

namespace {

// The records below are made on first use and never destroyed (lasting.hpp).

// Every module object's state, for the life of the process. An instance made
// before a re-import keeps working with its own module, and a call running
// on any thread (or waiting in the Python code it called) is inside the
// state it began with: a state is never freed, so no call outlives its own.
// A deque: a state's address never changes.
std::deque<ModuleState>& all_states() {
  static Lasting<std::deque<ModuleState>> states;
  return *states;
}
// The states whose start-up succeeded, oldest first.
std::vector<ModuleState*>& started_modules() {
  static Lasting<std::vector<ModuleState*>> started;
  return *started;
}
// The state of each class a start-up made; the state keeps the class alive,
// so no key is ever the address of a class freed since.
std::unordered_map<const PyObject*, ModuleState*>& module_of_class() {
  static Lasting<std::unordered_map<const PyObject*, ModuleState*>> modules;
  return *modules;
}
// How many PerModule objects have a slot: each owns one slot of every state.
size_t per_module_slots = 0;

// Per thread: another thread may run a method of another module object
// while this one waits for the interpreter lock.
thread_local ModuleState* current_state = nullptr;

ModuleState& current() {
  if (current_state == nullptr) raise(PyExc_SystemError, "_data_visualizer: no module object in effect");
  return *current_state;
}

bool instance_of(PyObject* instance, const Kept& cls) {
  return PyType_IsSubtype(Py_TYPE(instance), reinterpret_cast<PyTypeObject*>(cls.get())) != 0;
}

// The module found for a script's subclass, and the module class it was
// found by (checked again at each use: a class's __bases__ can be changed).
struct FoundModule {
  ModuleState* state;
  PyObject* by_class;
};
// The subclasses met so far, each kept alive while it is a key, so that no
// key is the address of a class freed since; emptied when it grows large
// (a script making classes in a loop).
struct MetSubclass {
  FoundModule found;
  Kept subclass;
};
std::unordered_map<const PyObject*, MetSubclass>& module_of_subclass() {
  static Lasting<std::unordered_map<const PyObject*, MetSubclass>> met;
  return *met;
}
constexpr size_t kSubclassesRemembered = 256;

// Releasing a subclass may free it and run a script's code (a weakref
// callback) that calls a method again: the record is emptied first.
void forget_subclasses() {
  std::unordered_map<const PyObject*, MetSubclass> forgotten;
  forgotten.swap(module_of_subclass());
  // Each is released once; in which order does not matter.
  for (auto& entry : forgotten)  // NOLINT(bugprone-nondeterministic-pointer-iteration-order)
    entry.second.subclass.reset(Ref());
}

// The newest module that made one of `instance`'s classes, by a walk over
// the started modules.
FoundModule walk_to_module(PyObject* instance) {
  const std::vector<ModuleState*>& started = started_modules();
  for (auto state = started.rbegin(); state != started.rend(); ++state) {
    for (const Kept& cls : (*state)->classes)
      if (instance_of(instance, cls)) return {*state, cls.get()};
  }
  return {nullptr, nullptr};
}

void remember_subclass(PyObject* subclass, FoundModule found) {
  if (module_of_subclass().size() >= kSubclassesRemembered) forget_subclasses();
  MetSubclass& met = module_of_subclass()[subclass];
  met.found = found;
  met.subclass.reset(Ref::borrow(subclass));
}

// The newest module that made one of `instance`'s classes: for an instance
// of a module's own class, or of a subclass met before, found at once
// however many modules were made.
ModuleState* module_of(PyObject* instance) {
  PyObject* type = reinterpret_cast<PyObject*>(Py_TYPE(instance));
  const auto own = module_of_class().find(type);
  if (own != module_of_class().end()) return own->second;
  const auto met = module_of_subclass().find(type);
  if (met != module_of_subclass().end() &&
      PyType_IsSubtype(Py_TYPE(instance), reinterpret_cast<PyTypeObject*>(met->second.found.by_class)) != 0)
    return met->second.found.state;
  const FoundModule found = walk_to_module(instance);
  if (found.state == nullptr) return started_modules().empty() ? nullptr : started_modules().back();
  remember_subclass(type, found);
  return found.state;
}

}  // namespace

ModuleScope::ModuleScope(ModuleState* state) : state_(state), previous_(current_state) { current_state = state_; }

ModuleScope ModuleScope::starting(Borrowed module) {
  ModuleState& state = all_states().emplace_back();
  state.namespace_dict.reset(Ref::borrow(PyModule_GetDict(module.get())));
  return ModuleScope(&state);
}

ModuleScope ModuleScope::of_instance(Borrowed instance) { return ModuleScope(module_of(instance.get())); }

void ModuleScope::keep_module() {
  started_modules().push_back(state_);
  for (const Kept& cls : state_->classes) module_of_class().emplace(cls.get(), state_);
}

ModuleScope::~ModuleScope() { current_state = previous_; }

void register_class(Borrowed cls) { current().classes.emplace_back().reset(cls.ref()); }

void bind_name(const InternedName& name, Borrowed value) { dict_set(current().namespace_dict, name.object(), value); }

Ref module_name(const InternedName& name) {
  PyObject* value = PyDict_GetItemWithError(current().namespace_dict.get(), name.object().get());
  if (value == nullptr) {
    if (!PyErr_Occurred()) PyErr_Format(PyExc_NameError, "name '%s' is not defined", name.text());
    throw PythonError();
  }
  return Ref::borrow(value);
}

void PerModule::reset(Ref value) {
  std::vector<Kept>& values = current().values;
  if (slot_ == kNoSlot) slot_ = per_module_slots++;
  if (values.size() <= slot_) values.resize(per_module_slots);
  values[slot_].reset(std::move(value));
}

Borrowed PerModule::get() const {
  const std::vector<Kept>& values = current().values;
  if (slot_ == kNoSlot || slot_ >= values.size() || values[slot_].get() == nullptr)
    raise(PyExc_SystemError, "_data_visualizer: class not made by this module's start-up");
  return values[slot_];
}

}  // namespace dv::core
