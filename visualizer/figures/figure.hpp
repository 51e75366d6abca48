// Figure: the window of rendered 2D charts.
#pragma once

#include "../core/reference.hpp"

namespace dv::figures {

core::Ref create_figure_class(core::Borrowed window_base);

}  // namespace dv::figures
