#include "plot_drawing.hpp"

#include "../core/access.hpp"
#include "../core/context.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../toolkit/ui.hpp"
#include "panel_state.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

constexpr unsigned long kOpaqueBlack = 0xFF000000UL;
constexpr unsigned long kOpaqueWhite = 0xFFFFFFFFUL;
constexpr long kTransparent = 0;
constexpr long kPlotHeight = 100;
constexpr long kFullExtent = 100;  // percent
constexpr long kTitleGap = 5;

// A drawing does not look at the samples: without a fixed range the panel
// shows -1 to 1 until its next data update.
Ref drawing_range(Borrowed panel) {
  Ref fixed = attr(panel, panel_state::ylim);
  if (is_true(fixed)) return fixed;
  Ref lower = integer(-1);
  Ref upper = integer(1);
  return tuple({lower, upper});
}

Ref area_style(Borrowed background) {
  return dict_of({"background_color"_a = background, "border_color"_a = unsigned_integer(kOpaqueBlack),
                  "border_width"_a = integer(1)});
}

Ref lines_frame_style() { return dict_of({"color"_a = unsigned_integer(kOpaqueWhite)}); }

Ref line_style(Borrowed color) { return dict_of({"color"_a = color, "background_color"_a = integer(kTransparent)}); }

void draw_title(Borrowed panel) {
  Ref title = attr(panel, panel_state::title);
  if (!is_true(title)) return;
  toolkit::label(title, "LEFT_TOP");
  toolkit::spacer(kTitleGap);
}

// One plot per line, all over the same area, each appended to the panel's
// `_plots` as soon as it exists (the list it holds then, as
// self._plots.append(plot) would): an error at a later line leaves the
// earlier ones kept.
void draw_lines(Borrowed panel, Borrowed lower, Borrowed upper) {
  const Py_ssize_t lines = range_length(attr(panel, panel_state::lines));
  for (Py_ssize_t line = 0; line < lines; ++line) {
    Ref samples = item(attr(panel, panel_state::plots_data), line);
    Ref width = toolkit::percent(kFullExtent);
    Ref height = integer(kPlotHeight);
    Ref style = line_style(item(attr(panel, panel_state::colors), line));
    Ref plot = toolkit::line_plot(lower, upper, samples, width, height, style);
    call_method(attr(panel, panel_state::plots), "append", {plot});
  }
}

void draw_plot_area(Borrowed panel, Borrowed lower, Borrowed upper) {
  set_attr(panel, panel_state::plots, empty_list());
  toolkit::rectangle(area_style(attr(panel, panel_state::theme)));
  Ref width = toolkit::percent(kFullExtent);
  Ref height = integer(kPlotHeight);
  Ref frame = toolkit::frame(width, height, lines_frame_style());
  with_context(frame, [&] { with_context(toolkit::overlay_stack(), [&] { draw_lines(panel, lower, upper); }); });
}

}  // namespace

void draw_panel(Borrowed panel) {
  Ref range = drawing_range(panel);
  draw_title(panel);
  Ref upper = item(range, 1);
  set_attr(panel, panel_state::label_max, toolkit::label(str(upper), "LEFT_TOP"));
  Ref lower = item(range, 0);
  with_context(toolkit::overlay_stack(), [&] { draw_plot_area(panel, lower, upper); });
  set_attr(panel, panel_state::label_min, toolkit::label(str(lower), "LEFT_BOTTOM"));
}

}  // namespace dv::native
