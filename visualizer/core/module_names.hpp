// The module's bound names (ui, np, datetime, ...), read at call time.
//
// The classes never cache what a name is bound to: they look it up in the
// module's namespace at each use, so rebinding `_data_visualizer.ui` (a
// recording toolkit in a test, say) takes effect at once.
#pragma once

#include "reference.hpp"

namespace dv::core {

// Start-up: the module whose namespace holds the names.
void use_module(Borrowed module);
// module.name = value
void bind_name(const char* name, Borrowed value);
// The value bound to `name` now; NameError when the name is not bound.
Ref module_name(const char* name);

}  // namespace dv::core
