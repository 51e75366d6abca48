// NativeFigure: a window that stacks native plot panels.
#pragma once

#include "../core/classes.hpp"
#include "../core/interned_names.hpp"

namespace dv::native {

// NativeFigure, made on the window base with the panel class as its class
// attribute NativePlot.
core::MethodTable& native_figure_methods();
inline core::ClassDefinition native_figure_class(
    "NativeFigure", native_figure_methods, "A window of live line-plot panels, drawn by the toolkit's own widgets.");

// The class attribute that holds the panel class; add_plot looks it up on the
// instance, so a script's subclass wins.
inline const core::InternedName panel_class_attribute("NativePlot");

}  // namespace dv::native
