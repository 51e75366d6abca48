// Visualizer: the facade that keeps every figure and offers the shortcuts.
#pragma once

#include "../core/reference.hpp"

namespace dv::facade {

core::Ref create_visualizer_class();

}  // namespace dv::facade
