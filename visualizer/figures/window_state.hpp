// The state every figure window keeps in its instance __dict__, named once:
// the window base sets the first four, the rendered figures add the provider
// (and the picture shown, at their first display), the native figure its
// panels. A rendered figure's first drawing block adds
// the five drawing attributes; a figure that never draws in a block has none.
#pragma once

#include "../core/interned_names.hpp"

namespace dv::figures::window_state {

inline const core::StateName num("_num", "str", "AbstactFigure");
inline const core::StateName ppu("_ppu", "float", "AbstactFigure");
inline const core::StateName figsize("_figsize", "_Size", "AbstactFigure");
inline const core::StateName window("_window", "ui.Window", "AbstactFigure");
inline const core::StateName byte_provider("_byte_provider", "ui.ByteImageProvider | None", "Figure Figure3D");
// The drawing blocks of a rendered figure, in the order the first block sets
// them; a figure that never had a block has none of them, and the stub lists
// none.
inline const core::InternedName drawing_lock("_drawing_lock");      // held while a block is open
inline const core::InternedName drawing_thread("_drawing_thread");  // the open block's thread, or None
inline const core::InternedName drawing_figure("_drawing_figure");  // the kept matplotlib figure
inline const core::InternedName drawing_canvas("_drawing_canvas");  // its Agg canvas
// The picture the window shows, set by a rendered figure's first display:
// the height x width x 4 samples the toolkit was last given, for save().
inline const core::InternedName shown_picture("_shown_picture");
// what the next draw of the kept figure can resume from (refresh.hpp), or None
inline const core::InternedName drawing_background("_drawing_background");
// the native figure's panels, in order
inline const core::StateName native_plots("_native_plots", "List[NativeFigure.NativePlot]", "NativeFigure");

// What the type stub lists, in this order: every StateName above.
inline constexpr const core::StateName* listed[] = {&num, &ppu, &figsize, &window, &byte_provider, &native_plots};

}  // namespace dv::figures::window_state
