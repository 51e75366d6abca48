// Figure3D: the window of rendered 3D charts.
#pragma once

#include "../core/classes.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

// Figure3D, made on the window base.
inline core::ClassDefinition figure3d_class("Figure3D");

}  // namespace dv::figures
