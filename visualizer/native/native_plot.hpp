// NativeFigure.NativePlot: one panel of live lines drawn by the toolkit. Its
// construction lives here with the class and its method table; colours,
// drawing and feeding live in line_colors, panel_widgets and plot_feeding.
#pragma once

#include "../core/classes.hpp"

namespace dv::native {

// NativeFigure.NativePlot, made on no base.
core::MethodTable& native_plot_methods();
inline core::ClassDefinition native_plot_class(
    "NativeFigure.NativePlot", native_plot_methods,
    "One live panel of a NativeFigure: lines of samples drawn by the toolkit's\n"
    "line-plot widgets, fed with add_data or set_data.");

}  // namespace dv::native
