#include "bound_names.hpp"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "access.hpp"
#include "interpreter_exit.hpp"
#include "lasting.hpp"
#include "making.hpp"
#include "object_group.hpp"

namespace dv::core {

struct ModuleState {
  // The module object while it lives (compared, never used); null once the
  // interpreter has freed it.
  const PyObject* module = nullptr;
  Kept namespace_dict;
  std::vector<Kept> classes;
  // The PerModule values, by each one's slot.
  std::vector<Kept> values;

  void release() {
    for (Kept& value : values) value.reset(Ref());
    for (Kept& cls : classes) cls.reset(Ref());
    namespace_dict.reset(Ref());
  }
};

namespace {

// The records below are made on first use and never destroyed (lasting.hpp).

// Every module state in use. A state outlives its module object while
// anything outside it can still reach its classes (an instance made before a
// re-import, a script's subclass): see free_unused_modules.
std::vector<std::unique_ptr<ModuleState>>& all_states() {
  static Lasting<std::vector<std::unique_ptr<ModuleState>>> states;
  return *states;
}
// The module objects whose start-up succeeded and whose state is in use,
// oldest first.
std::vector<ModuleState*>& started_modules() {
  static Lasting<std::vector<ModuleState*>> modules;
  return *modules;
}
// The module of each class a start-up made. Its state keeps the class alive
// and the entry goes with the state, so no key is ever the address of a
// class freed since.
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

// Forgets the subclasses met that `keep` refuses.
template <typename Keep>
void forget_subclasses_unless(Keep&& keep) {
  for (auto met = module_of_subclass().begin(); met != module_of_subclass().end();) {
    if (keep(met->second.found)) {
      ++met;
      continue;
    }
    met->second.subclass.reset(Ref());
    met = module_of_subclass().erase(met);
  }
}

// The newest module that made one of `instance`'s classes, by a walk over
// the started modules.
FoundModule walk_to_module(PyObject* instance) {
  for (auto state = started_modules().rbegin(); state != started_modules().rend(); ++state) {
    for (const Kept& cls : (*state)->classes)
      if (instance_of(instance, cls)) return {*state, cls.get()};
  }
  return {nullptr, nullptr};
}

void remember_subclass(PyObject* subclass, FoundModule found) {
  if (module_of_subclass().size() >= kSubclassesRemembered)
    forget_subclasses_unless([](const FoundModule&) { return false; });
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

// What a state made and only it should hold: its namespace, its classes
// with the dicts, bases and MRO tuples they own and the descriptors in those
// dicts, and the tuples among its values; with the references the state
// itself holds.
ObjectGroup made_by(const ModuleState& state) {
  ObjectGroup group;
  group.add(state.namespace_dict);
  for (const Kept& cls : state.classes) {
    group.add(cls);
    Ref own = referents(cls);
    for (Py_ssize_t index = 0; index < PyList_Size(own.get()); ++index) {
      PyObject* const part = PyList_GetItem(own.get(), index);
      if (PyTuple_CheckExact(part)) group.add(part);
      if (!PyDict_CheckExact(part)) continue;
      group.add(part);
      Py_ssize_t position = 0;
      PyObject* key = nullptr;
      PyObject* value = nullptr;
      while (PyDict_Next(part, &position, &key, &value) != 0)
        if (Py_TYPE(value) == &PyMethodDescr_Type || Py_TYPE(value) == &PyGetSetDescr_Type) group.add(value);
    }
  }
  for (const Kept& value : state.values)
    if (value.get() != nullptr && PyTuple_CheckExact(value.get())) group.add(value);
  group.held_by_us(state.namespace_dict);
  for (const Kept& cls : state.classes) group.held_by_us(cls);
  for (const Kept& value : state.values)
    if (value.get() != nullptr) group.held_by_us(value);
  return group;
}

bool freeing = false;

// Takes `state` out of every record; it then belongs to the caller alone.
std::unique_ptr<ModuleState> detached(ModuleState* state) {
  for (const Kept& cls : state->classes) module_of_class().erase(cls.get());
  started_modules().erase(std::remove(started_modules().begin(), started_modules().end(), state),
                          started_modules().end());
  const auto owner = std::find_if(all_states().begin(), all_states().end(),
                                  [state](const std::unique_ptr<ModuleState>& each) { return each.get() == state; });
  std::unique_ptr<ModuleState> taken = std::move(*owner);
  all_states().erase(owner);
  return taken;
}

}  // namespace

void forget_module(PyObject* module) noexcept {
  for (const std::unique_ptr<ModuleState>& state : all_states())
    if (state->module == module) state->module = nullptr;
}

void free_unused_modules() {
  if (freeing || interpreter_is_ending()) return;
  struct Freeing {
    Freeing() { freeing = true; }
    ~Freeing() { freeing = false; }
  } during;
  // What the subclasses met hold of a freed module's classes is only ours.
  forget_subclasses_unless([](const FoundModule& found) { return found.state->module != nullptr; });
  // The check may run code (a collection while it allocates) that imports
  // the module again: the candidates are listed first.
  std::vector<ModuleState*> orphans;
  for (const std::unique_ptr<ModuleState>& state : all_states())
    if (state->module == nullptr) orphans.push_back(state.get());
  for (ModuleState* state : orphans) {
    if (!made_by(*state).referenced_only_within()) continue;
    // No code runs from the check to here: nothing can have reached the
    // state since. The release may run any code, once no record points to it.
    detached(state)->release();
  }
}

ModuleScope::ModuleScope(ModuleState* state) : state_(state), previous_(current_state) { current_state = state_; }

ModuleScope ModuleScope::starting(Borrowed module) {
  free_unused_modules();
  ModuleState* state = all_states().emplace_back(std::make_unique<ModuleState>()).get();
  state->module = module.get();
  state->namespace_dict.reset(Ref::borrow(PyModule_GetDict(module.get())));
  return ModuleScope(state);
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
