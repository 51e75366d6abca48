// NativeFigure.NativePlot: one panel of live lines drawn by the toolkit. Its
// construction lives here with the class and its method table; colours,
// drawing and feeding live in line_colors, plot_drawing and plot_feeding.
#pragma once

#include "../core/reference.hpp"

namespace dv::native {

core::Ref create_native_plot_class();

}  // namespace dv::native
