// Default arguments shared by NativeFigure.add_plot and the panel's own
// constructor. Each call makes the object; the signatures call them once,
// at start-up, and every call that omits the argument gets that object.
#pragma once

#include "../core/making.hpp"

namespace dv::native {

inline core::Ref default_title() { return core::text(""); }
inline core::Ref default_lines() { return core::integer(1); }
inline core::Ref default_window_size() { return core::integer(250); }
inline core::Ref default_theme() { return core::text("light"); }
// A new empty list per signature: the two `colors` defaults are distinct
// objects, and neither is ever changed.
inline core::Ref default_colors() { return core::empty_list(); }

}  // namespace dv::native
