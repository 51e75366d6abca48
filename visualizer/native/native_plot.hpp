// NativeFigure.NativePlot: one panel of live lines drawn by the toolkit.
#pragma once

#include "../core/reference.hpp"

namespace dv::native {

core::Ref create_native_plot_class();

}  // namespace dv::native
