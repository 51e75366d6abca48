// NativeFigure: a window that stacks native plot panels.
#pragma once

#include "../core/reference.hpp"

namespace dv::native {

// The panel class becomes the class attribute NativeFigure.NativePlot.
core::Ref create_native_figure_class(core::Borrowed window_base, core::Borrowed native_plot);

}  // namespace dv::native
