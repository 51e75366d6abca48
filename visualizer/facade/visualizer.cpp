#include "visualizer.hpp"

#include "../core/classes.hpp"

namespace dv::facade {

core::Ref create_visualizer_class() { return core::create_class("Visualizer", "Visualizer", {}); }

}  // namespace dv::facade
