#include "module_definition.hpp"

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

}  // namespace dv::core
