// The state a Visualizer keeps in its instance __dict__, named once: the
// constructor sets them in this order, the finders read them.
#pragma once

#include "../core/interned_names.hpp"

namespace dv::facade::visualizer_state {

// The figures kept, one list per kind, in the order they were made.
inline const core::StateName figures("_figures", "List[Figure]", "Visualizer");
inline const core::StateName figures3d("_figures3d", "List[Figure3D]", "Visualizer");
inline const core::StateName native_figures("_native_figures", "List[NativeFigure]", "Visualizer");

// What the type stub lists, in this order: every StateName above.
inline constexpr const core::StateName* listed[] = {&figures, &figures3d, &native_figures};

}  // namespace dv::facade::visualizer_state
