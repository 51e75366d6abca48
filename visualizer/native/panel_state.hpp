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
// the window of a panel NativeFigure.add_plot made, shown again when the
// panel is fed after it was closed
inline const core::StateName window("_window", "ui.Window", "NativeFigure.NativePlot");

// Set only on a panel given the keyword-only option of that name.
inline const core::StateName names("_names", "List[str]", "NativeFigure.NativePlot");
inline const core::StateName span("_span", "_Range", "NativeFigure.NativePlot");
inline const core::StateName span_unit("_span_unit", "str", "NativeFigure.NativePlot");
inline const core::StateName start_empty("_start_empty", "bool", "NativeFigure.NativePlot");
inline const core::StateName max_points("_max_points", "int", "NativeFigure.NativePlot");
// the legend row's value labels, one per line, bound when drawn
inline const core::StateName legend_values("_legend_values", "List[ui.Label]", "NativeFigure.NativePlot");
// the per-bucket extremes of a panel with max_points
inline const core::StateName peaks("_peaks", "object", "NativeFigure.NativePlot");

// What the type stub lists, in this order: every StateName above.
inline constexpr const core::StateName* listed[] = {
    &uid,       &title,  &lines, &colors, &xlim,      &ylim,        &plots,      &plots_data,    &theme, &label_max,
    &label_min, &window, &names, &span,   &span_unit, &start_empty, &max_points, &legend_values, &peaks};

}  // namespace dv::native::panel_state
