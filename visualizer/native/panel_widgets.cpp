#include "panel_widgets.hpp"

#include <string>

#include "../core/access.hpp"
#include "../core/context.hpp"
#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../toolkit/ui.hpp"
#include "panel_options.hpp"
#include "panel_state.hpp"
#include "peak_buckets.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

constexpr unsigned long kOpaqueBlack = 0xFF000000UL;
constexpr unsigned long kOpaqueWhite = 0xFFFFFFFFUL;
constexpr long kTransparent = 0;
constexpr long kPlotHeight = 100;
constexpr long kFullExtent = 100;  // percent
constexpr long kTitleGap = 5;
constexpr long kSwatchSize = 12;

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
  explained([&] { return toolkit::label(title, "LEFT_TOP"); },
            [&]() -> std::string {
              if (is_exact_str(title)) return {};
              return "title must be a str, shown above the panel (\"\" for none); got " + given(title);
            });
  toolkit::spacer(kTitleGap);
}

// A fixed range that is not two numbers fails while the panel is drawn: at
// its entries, or in the toolkit's plots.
std::string range_mistake(Borrowed panel) {
  Ref fixed = attr(panel, panel_state::ylim);
  if (!is_true(fixed) || is_pair_of_finite_reals(fixed)) return {};
  return "ylim must be a (low, high) pair of numbers, or None for a range that follows the data; got " + given(fixed);
}

// The colour table has 148 names: a panel of more lines needs colours of its own.
Ref line_color(Borrowed panel, Py_ssize_t line) {
  Ref colors = attr(panel, panel_state::colors);
  return explained([&] { return item(colors, line); },
                   [&]() -> std::string {
                     const Py_ssize_t count = length_or_unknown(colors);
                     if (count < 0 || line < count) return {};
                     return "a panel of " + utf8(str(attr(panel, panel_state::lines))) +
                            " lines needs as many colours, " + "and there are " + std::to_string(count) +
                            ": give colors with one colour per line (the built-in table has 148)";
                   });
}

// One plot per line, all over the same area, each appended to the panel's
// `_plots` as soon as it exists (the list it holds then, as
// self._plots.append(plot) would): an error at a later line leaves the
// earlier ones kept.
void draw_lines(Borrowed panel, Borrowed lower, Borrowed upper) {
  const Py_ssize_t lines = range_length(attr(panel, panel_state::lines));
  PanelPeaks* peaks = option_of(panel, panel_state::max_points) ? &follow_peaks(panel, {}) : nullptr;
  for (Py_ssize_t line = 0; line < lines; ++line) {
    Ref samples = item(attr(panel, panel_state::plots_data), line);
    if (peaks != nullptr) samples = plot_samples(*peaks, samples, line);
    Ref width = toolkit::percent(kFullExtent);
    Ref height = integer(kPlotHeight);
    Ref style = line_style(line_color(panel, line));
    Ref plot = explained([&] { return toolkit::line_plot(lower, upper, samples, width, height, style); },
                         [&] { return range_mistake(panel); });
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

// A panel that starts empty shows no range while it holds no sample.
bool shows_no_range(Borrowed panel) {
  if (!option_of(panel, panel_state::start_empty) || is_true(attr(panel, panel_state::ylim))) return false;
  bool held = false;
  for_each(attr(panel, panel_state::plots_data), [&](Borrowed buffer) { held = held || length(buffer) > 0; });
  return !held;
}

Ref span_text(Borrowed bound, Borrowed unit) {
  Ref number = label_text(bound);
  if (!is_true(unit)) return number;
  return concat_text({number, text(" "), unit});
}

// Under the plot: the oldest end of the span at the left, the newest at the
// right, over one another in a row as wide as the plot.
void build_span(Borrowed panel) {
  Ref span = option_of(panel, panel_state::span);
  if (!span) return;
  Ref unit = attr(panel, panel_state::span_unit);
  with_context(toolkit::overlay_stack(), [&] {
    toolkit::label(span_text(item(span, 0), unit), "LEFT_TOP");
    toolkit::label(span_text(item(span, 1), unit), "RIGHT_TOP");
  });
}

// One row: per line a swatch in its colour, its name and its newest sample.
// The value labels are kept: a data update changes their text only.
void build_legend(Borrowed panel) {
  Ref names = option_of(panel, panel_state::names);
  if (!names) return;
  Ref values = empty_list();
  Ref buffers = attr(panel, panel_state::plots_data);
  with_context(toolkit::horizontal_stack(), [&] {
    const Py_ssize_t count = length(names);
    for (Py_ssize_t line = 0; line < count; ++line) {
      toolkit::sized_rectangle(kSwatchSize, kSwatchSize, dict_of({"background_color"_a = line_color(panel, line)}));
      toolkit::label(concat_text({text(" "), item(names, line)}), "LEFT_CENTER");
      list_append(values, toolkit::label(latest_text(item(buffers, line)), "LEFT_CENTER"));
    }
  });
  set_attr(panel, panel_state::legend_values, values);
}

}  // namespace

// range[index], the lower (0) or upper (1) bound.
Ref bound(Borrowed panel, Borrowed range, Py_ssize_t index) {
  return explained([&] { return item(range, index); }, [&] { return range_mistake(panel); });
}

void build_panel_widgets(Borrowed panel) {
  Ref range = drawing_range(panel);
  draw_title(panel);
  const bool no_range = shows_no_range(panel);
  Ref upper = bound(panel, range, 1);
  set_attr(panel, panel_state::label_max, toolkit::label(no_range ? text("") : str(upper), "LEFT_TOP"));
  Ref lower = bound(panel, range, 0);
  with_context(toolkit::overlay_stack(), [&] { draw_plot_area(panel, lower, upper); });
  set_attr(panel, panel_state::label_min, toolkit::label(no_range ? text("") : str(lower), "LEFT_BOTTOM"));
  build_span(panel);
  build_legend(panel);
}

}  // namespace dv::native
