// Figure3D: the window of rendered 3D charts.
#pragma once

#include "../core/classes.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

// Figure3D, made on the window base.
core::MethodTable& figure3d_methods();
inline core::ClassDefinition figure3d_class("Figure3D", figure3d_methods);

}  // namespace dv::figures
