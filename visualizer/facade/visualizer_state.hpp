// The state a Visualizer keeps in its instance __dict__, named once: the
// constructor sets them in this order, the finders read them.
#pragma once

#include "../core/interned_names.hpp"

namespace dv::facade::visualizer_state {

// The figures kept, one list per kind, in the order they were made.
inline const core::InternedName figures("_figures");
inline const core::InternedName figures3d("_figures3d");
inline const core::InternedName native_figures("_native_figures");

}  // namespace dv::facade::visualizer_state
