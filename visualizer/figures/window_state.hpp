// The state every figure window keeps in its instance __dict__, named once:
// the window base sets the first four, the rendered figures add the provider,
// the native figure its panels.
#pragma once

#include "../core/interned_names.hpp"

namespace dv::figures::window_state {

inline const core::InternedName num("_num");
inline const core::InternedName ppu("_ppu");
inline const core::InternedName figsize("_figsize");
inline const core::InternedName window("_window");
inline const core::InternedName byte_provider("_byte_provider");  // Figure and Figure3D
inline const core::InternedName native_plots("_native_plots");    // NativeFigure: its panels, in order

}  // namespace dv::figures::window_state
