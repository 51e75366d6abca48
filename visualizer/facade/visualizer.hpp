// Visualizer: the facade that keeps every figure and offers the shortcuts.
#pragma once

#include "../core/classes.hpp"

namespace dv::facade {

// Visualizer, made on no base.
core::MethodTable& visualizer_methods();
inline core::ClassDefinition visualizer_class(
    "Visualizer", visualizer_methods,
    "Keeps every figure a script makes, by kind, and finds them by identifier.\n\n"
    "Every chart call of Figure and the \"3d\" calls of Figure3D are offered here\n"
    "too: each makes a new figure, with a window of its own, for its picture.");

}  // namespace dv::facade
