#include "one_interpreter.hpp"

#include "errors.hpp"
#include "reference.hpp"

namespace dv::core {

namespace {

// The interpreter is known by its own `sys.modules` dict, which it makes at
// its start and keeps to its end (a script rebinding `sys.modules` does not
// replace it). It is kept, so that no later object can take its address.
Kept claimed_modules;

}  // namespace

void claim_interpreter() {
  PyObject* modules = PyImport_GetModuleDict();
  if (claimed_modules.get() == nullptr) {
    claimed_modules.reset(Ref::borrow(modules));
    return;
  }
  if (claimed_modules.get() != modules)
    raise(PyExc_ImportError,
          "_data_visualizer is already in use in another interpreter of this process; it can be used in one "
          "interpreter per process only");
}

}  // namespace dv::core
