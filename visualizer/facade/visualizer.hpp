// Visualizer: the facade that keeps every figure and offers the shortcuts.
#pragma once

#include "../core/classes.hpp"

namespace dv::facade {

// Visualizer, made on no base.
core::MethodTable& visualizer_methods();
inline core::ClassDefinition visualizer_class("Visualizer", visualizer_methods);

}  // namespace dv::facade
