// Visualizer: the facade that keeps every figure and offers the shortcuts.
#pragma once

#include "../core/classes.hpp"

namespace dv::facade {

// Visualizer, made on no base.
inline core::ClassDefinition visualizer_class("Visualizer");

}  // namespace dv::facade
