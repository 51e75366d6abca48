// The state every figure window keeps in its instance __dict__, named once:
// the window base sets the first four, the rendered figures add the provider,
// the native figure its panels.
#pragma once

#include "../core/interned_names.hpp"

namespace dv::figures::window_state {

inline const core::StateName num("_num", "str", "AbstactFigure");
inline const core::StateName ppu("_ppu", "float", "AbstactFigure");
inline const core::StateName figsize("_figsize", "_Size", "AbstactFigure");
inline const core::StateName window("_window", "ui.Window", "AbstactFigure");
inline const core::StateName byte_provider("_byte_provider", "ui.ByteImageProvider | None", "Figure Figure3D");
// the native figure's panels, in order
inline const core::StateName native_plots("_native_plots", "List[NativeFigure.NativePlot]", "NativeFigure");

}  // namespace dv::figures::window_state
