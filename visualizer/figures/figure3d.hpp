// Figure3D: the window of rendered 3D charts.
#pragma once

#include "../core/reference.hpp"

namespace dv::figures {

core::Ref create_figure3d_class(core::Borrowed window_base);

}  // namespace dv::figures
