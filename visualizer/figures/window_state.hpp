// The state every figure window keeps in its instance __dict__, named once:
// the window base sets the first four, the rendered figures add the provider,
// the native figure its panels. A rendered figure's first drawing block adds
// the four drawing attributes; a figure that never draws in a block has none.
#pragma once

#include "../core/interned_names.hpp"

namespace dv::figures::window_state {

inline const core::InternedName num("_num");
inline const core::InternedName ppu("_ppu");
inline const core::InternedName figsize("_figsize");
inline const core::InternedName window("_window");
inline const core::InternedName byte_provider("_byte_provider");  // Figure and Figure3D
// The drawing blocks of a rendered figure, in the order the first block sets them.
inline const core::InternedName drawing_lock("_drawing_lock");      // held while a block is open
inline const core::InternedName drawing_thread("_drawing_thread");  // the open block's thread, or None
inline const core::InternedName drawing_figure("_drawing_figure");  // the kept matplotlib figure
inline const core::InternedName drawing_canvas("_drawing_canvas");  // its Agg canvas
inline const core::InternedName native_plots("_native_plots");      // NativeFigure: its panels, in order

}  // namespace dv::figures::window_state
