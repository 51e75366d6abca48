// The module's definition for multi-phase initialisation: each import makes
// a new module object and runs `execute` on it (bound_names.hpp tells why).
#pragma once

#include "python.hpp"

namespace dv::core {

// One definition per process, with no per-module C state (it lives with the
// start-up's records) and no docstring. `execute` returns 0, or -1 with the
// error indicator set.
PyModuleDef& module_definition(const char* name, int (*execute)(PyObject* module));

// What PyInit_ returns: the definition made ready for the interpreter, once
// the interpreter lays out objects as the module does (object_layout.hpp);
// otherwise NULL with the ImportError set.
PyObject* initialised_definition(PyModuleDef& definition);

}  // namespace dv::core
