// Figure3D: the window of rendered 3D charts.
#pragma once

#include "../core/classes.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

// Figure3D, made on the window base.
core::MethodTable& figure3d_methods();
inline core::ClassDefinition figure3d_class(
    "Figure3D", figure3d_methods,
    "A window showing matplotlib's 3D charts, drawn off-screen.\n\n"
    "Each chart call draws a new picture on 3D axes that replaces the window's\n"
    "last one.");

}  // namespace dv::figures
