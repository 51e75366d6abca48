#include "module_names.hpp"

#include <memory>

#include "objects.hpp"

namespace dv::core {

struct ModuleState {
  Kept namespace_dict;
  std::vector<Kept> classes;
};

namespace {

// Every module state ever made. None is freed: classes outlive their module
// object, and a state's address must never be reused by a later one.
std::vector<std::unique_ptr<ModuleState>> all_states;
// The module objects whose start-up succeeded, oldest first.
std::vector<ModuleState*> started_modules;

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

// The newest module that made one of `instance`'s classes.
ModuleState* module_of(PyObject* instance) {
  for (auto state = started_modules.rbegin(); state != started_modules.rend(); ++state) {
    for (const Kept& cls : (*state)->classes)
      if (instance_of(instance, cls)) return *state;
  }
  return started_modules.empty() ? nullptr : started_modules.back();
}

}  // namespace

ModuleScope::ModuleScope(ModuleState* state) : state_(state), previous_(current_state) { current_state = state_; }

ModuleScope ModuleScope::starting(Borrowed module) {
  ModuleState* state = all_states.emplace_back(std::make_unique<ModuleState>()).get();
  state->namespace_dict.reset(Ref::borrow(PyModule_GetDict(module.get())));
  return ModuleScope(state);
}

ModuleScope ModuleScope::of_instance(Borrowed instance) { return ModuleScope(module_of(instance.get())); }

void ModuleScope::keep_module() { started_modules.push_back(state_); }

ModuleScope::~ModuleScope() { current_state = previous_; }

void register_class(Borrowed cls) { current().classes.emplace_back().reset(cls.ref()); }

void bind_name(const char* name, Borrowed value) { set_item(current().namespace_dict, name, value); }

Ref module_name(const char* name) {
  Ref key = text(name);
  PyObject* value = PyDict_GetItemWithError(current().namespace_dict.get(), key.get());
  if (value == nullptr) {
    if (!PyErr_Occurred()) PyErr_Format(PyExc_NameError, "name '%s' is not defined", name);
    throw PythonError();
  }
  return Ref::borrow(value);
}

void PerModule::reset(Ref value) {
  const ModuleState* state = &current();
  for (auto& entry : values_) {
    if (entry.first == state) {
      entry.second.reset(std::move(value));
      return;
    }
  }
  values_.emplace_back(state, Kept()).second.reset(std::move(value));
}

Borrowed PerModule::get() const {
  const ModuleState* state = &current();
  for (const auto& entry : values_) {
    if (entry.first == state) return entry.second;
  }
  raise(PyExc_SystemError, "_data_visualizer: class not made by this module's start-up");
}

}  // namespace dv::core
