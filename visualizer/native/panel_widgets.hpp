// Building a native plot panel's widgets in the container open now: the title, the
// upper bound label, the plot area with one line plot per line, the lower
// bound label. The panel keeps the widgets later data updates change.
#pragma once

#include "../core/reference.hpp"

namespace dv::native {

// Rebinds the panel's _label_max, _plots and _label_min to the new widgets.
void build_panel_widgets(core::Borrowed panel);

}  // namespace dv::native
