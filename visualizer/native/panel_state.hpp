// The state a native plot panel keeps in its instance __dict__, named once:
// the constructor sets them in this order (the label and plot widgets are
// bound when the panel is drawn), drawing and feeding read them.
#pragma once

#include "../core/interned_names.hpp"

namespace dv::native::panel_state {

inline const core::StateName uid("_uid", "object", "NativeFigure.NativePlot");
inline const core::StateName title("_title", "str", "NativeFigure.NativePlot");
inline const core::StateName lines("_lines", "int", "NativeFigure.NativePlot");
inline const core::StateName colors("_colors", "List[int]", "NativeFigure.NativePlot");
inline const core::StateName xlim("_xlim", "object", "NativeFigure.NativePlot");
inline const core::StateName ylim("_ylim", "_Range | None", "NativeFigure.NativePlot");
// the line plot widgets, one per line
inline const core::StateName plots("_plots", "List[ui.Plot]", "NativeFigure.NativePlot");
// the sample buffers, one per line
inline const core::StateName plots_data("_plots_data", "List[_Buffer]", "NativeFigure.NativePlot");
// the packed background colour
inline const core::StateName theme("_theme", "int", "NativeFigure.NativePlot");
inline const core::StateName label_max("_label_max", "ui.Label", "NativeFigure.NativePlot");
inline const core::StateName label_min("_label_min", "ui.Label", "NativeFigure.NativePlot");

// What the type stub lists, in this order: every StateName above.
inline constexpr const core::StateName* listed[] = {&uid,   &title,      &lines, &colors,    &xlim,     &ylim,
                                                    &plots, &plots_data, &theme, &label_max, &label_min};

}  // namespace dv::native::panel_state
