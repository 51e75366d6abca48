// NativeFigure.NativePlot: one panel of live lines drawn by the toolkit. Its
// construction lives here with the class and its method table; colours,
// drawing and feeding live in line_colors, panel_widgets and plot_feeding.
#pragma once

#include "../core/classes.hpp"

namespace dv::native {

// NativeFigure.NativePlot, made on no base.
core::MethodTable& native_plot_methods();
inline core::ClassDefinition native_plot_class("NativeFigure.NativePlot", native_plot_methods);

}  // namespace dv::native
