#include "module_definition.hpp"

#include "object_layout.hpp"

namespace dv::core {

PyModuleDef& module_definition(const char* name, int (*execute)(PyObject* module)) {
  static PyModuleDef_Slot slots[] = {
      {Py_mod_exec, reinterpret_cast<void*>(execute)},
      {0, nullptr},
  };
  static PyModuleDef definition = {
      PyModuleDef_HEAD_INIT,
      name,
      nullptr,  // no docstring
      0,        // no per-module C state
      nullptr,
      slots,
      nullptr,
      nullptr,
      nullptr,  // nothing to do when a module object is freed: its state stays
  };
  return definition;
}

PyObject* initialised_definition(PyModuleDef& definition) {
  // Before PyModuleDef_Init, which writes an object head into the definition.
  if (!object_layout_matches()) return nullptr;
  return PyModuleDef_Init(&definition);
}

}  // namespace dv::core
