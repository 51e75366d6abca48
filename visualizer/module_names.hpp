// The module's own names: the libraries and classes the start-up binds in
// the module's namespace, named once. The start-up binds each with its
// constant and the classes look each up with the same one, at call time, so
// a name bound and a name looked up cannot drift apart.
#pragma once

#include "core/interned_names.hpp"

namespace dv::module_names {

// Libraries
inline const core::InternedName datetime("datetime");
inline const core::InternedName collections("collections");
inline const core::InternedName omni("omni");
inline const core::InternedName ui("ui");
inline const core::InternedName np("np");
inline const core::InternedName matplotlib("matplotlib");
inline const core::InternedName matplotlib_figure("Matplotlib_Figure");
inline const core::InternedName matplotlib_canvas("Matplotlib_FigureCanvasAgg");
inline const core::InternedName axes3d("Axes3D");

// Classes
inline const core::InternedName window_base("AbstactFigure");
inline const core::InternedName figure("Figure");
inline const core::InternedName figure3d("Figure3D");
inline const core::InternedName native_figure("NativeFigure");
inline const core::InternedName visualizer("Visualizer");

}  // namespace dv::module_names
