// The state a native plot panel keeps in its instance __dict__, named once:
// the constructor sets them in this order (the label and plot widgets are
// bound when the panel is drawn), drawing and feeding read them.
#pragma once

#include "../core/interned_names.hpp"

namespace dv::native::panel_state {

inline const core::InternedName uid("_uid");
inline const core::InternedName title("_title");
inline const core::InternedName lines("_lines");
inline const core::InternedName colors("_colors");
inline const core::InternedName xlim("_xlim");
inline const core::InternedName ylim("_ylim");
inline const core::InternedName plots("_plots");            // the line plot widgets, one per line
inline const core::InternedName plots_data("_plots_data");  // the sample buffers, one per line
inline const core::InternedName theme("_theme");            // the packed background colour
inline const core::InternedName label_max("_label_max");
inline const core::InternedName label_min("_label_min");

}  // namespace dv::native::panel_state
