#include "plot_drawing.hpp"

#include "../core/context.hpp"
#include "../core/names.hpp"
#include "../core/objects.hpp"
#include "../toolkit/ui.hpp"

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
  Ref fixed = attr(panel, "_ylim");
  if (is_true(fixed)) return fixed;
  Ref lower = integer(-1);
  Ref upper = integer(1);
  return tuple({lower, upper});
}

Ref area_style(Borrowed background) {
  Ref style = empty_dict();
  set_item(style, "background_color", background);
  set_item(style, "border_color", unsigned_integer(kOpaqueBlack));
  set_item(style, "border_width", integer(1));
  return style;
}

Ref lines_frame_style() {
  Ref style = empty_dict();
  set_item(style, "color", unsigned_integer(kOpaqueWhite));
  return style;
}

Ref line_style(Borrowed color) {
  Ref style = empty_dict();
  set_item(style, "color", color);
  set_item(style, "background_color", integer(kTransparent));
  return style;
}

void draw_title(Borrowed panel) {
  Ref title = attr(panel, "_title");
  if (!is_true(title)) return;
  toolkit::label(title, "LEFT_TOP");
  toolkit::spacer(kTitleGap);
}

// One plot per line, all over the same area, each appended to the panel's
// `_plots` as soon as it exists (the list it holds then, as
// self._plots.append(plot) would): an error at a later line leaves the
// earlier ones kept.
void draw_lines(Borrowed panel, Borrowed lower, Borrowed upper) {
  const Py_ssize_t lines = range_length(attr(panel, "_lines"));
  for (Py_ssize_t line = 0; line < lines; ++line) {
    Ref samples = item(attr(panel, "_plots_data"), line);
    Ref width = toolkit::percent(kFullExtent);
    Ref height = integer(kPlotHeight);
    Ref style = line_style(item(attr(panel, "_colors"), line));
    Ref plot = toolkit::line_plot(lower, upper, samples, width, height, style);
    call_method(attr(panel, "_plots"), "append", {plot});
  }
}

void draw_plot_area(Borrowed panel, Borrowed lower, Borrowed upper) {
  set_attr(panel, "_plots", empty_list());
  toolkit::rectangle(area_style(attr(panel, "_theme")));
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
  set_attr(panel, "_label_max", toolkit::label(str(upper), "LEFT_TOP"));
  Ref lower = item(range, 0);
  with_context(toolkit::overlay_stack(), [&] { draw_plot_area(panel, lower, upper); });
  set_attr(panel, "_label_min", toolkit::label(str(lower), "LEFT_BOTTOM"));
}

}  // namespace dv::native
