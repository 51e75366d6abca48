#include "module_names.hpp"

#include "objects.hpp"

namespace dv::core {
namespace {
Kept module_namespace;
}

void use_module(Borrowed module) { module_namespace.reset(Ref::borrow(PyModule_GetDict(module.get()))); }

void bind_name(const char* name, Borrowed value) { set_item(module_namespace, name, value); }

Ref module_name(const char* name) {
  Ref key = text(name);
  PyObject* value = PyDict_GetItemWithError(module_namespace.get(), key.get());
  if (value == nullptr) {
    if (!PyErr_Occurred()) PyErr_Format(PyExc_NameError, "name '%s' is not defined", name);
    throw PythonError();
  }
  return Ref::borrow(value);
}

}  // namespace dv::core
