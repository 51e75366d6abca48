/*
 * Makes one panel of live sample lines and publishes it to Python as a table of methods.
 * Construction keeps the arguments as attributes on the instance, gives each line its own sample
 * buffer, then swaps the raw theme and colours for packed integers and stores the optional
 * settings last. The remaining methods are thin wrappers that pass the bound arguments on to the
 * colour, widget and feeding functions. What the methods share is held in the attributes named in
 * panel_state, so the constructor must have run before a panel is drawn or fed.
 */
#include "native_plot.hpp"

#include <string>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/classes.hpp"
#include "../core/explained.hpp"
#include "../core/lasting.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"
#include "line_colors.hpp"
#include "panel_parameters.hpp"
#include "panel_state.hpp"
#include "panel_widgets.hpp"
#include "plot_feeding.hpp"
#include "unused_settings.hpp"
#include "value_range.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

// Opaque grey. The three colour bytes are equal, so the value reads the same in red-first and
// blue-first byte order.
constexpr unsigned long kDarkBackground = 0xFF555555UL;
constexpr unsigned long kLightBackground = 0xFFDDDDDDUL;

// uid comes first and has no default; the shared panel parameters follow, then the keyword-only
// options. init and store_options look arguments up by these names, so a renamed parameter must be
// renamed there too.
Signature init_signature(panel_constructor_parameters("NativeFigure.NativePlot.__init__"));

// Has to make a new list per call: a growing buffer is this very list, and two lines sharing it
// would receive each other's samples.
Ref list_of_one_zero() {
  Ref buffer = empty_list();
  list_append(buffer, floating(0.0));
  return buffer;
}

// A deque of `window_size` samples 0.0 bounded to that many, or, for a
// window size that is false or not above 0, a growing list holding one 0.0;
// either empty for a panel that starts empty.
Ref new_buffer(Borrowed window_size, bool empty) {
  // The truth test comes first so that None never reaches the comparison with 0, which Python
  // cannot order. 0 stops at the first test, -3 at the second, and 250 passes on to the deque.
  if (!is_true(window_size) || at_most(window_size, 0)) return empty ? empty_list() : list_of_one_zero();
  // Repeats the one-element list, so a window of 3 gives [0.0, 0.0, 0.0]. A window such as 2.5
  // fails here, as a list repeats only by an integer; for an empty start the deque's maxlen is
  // what refuses it.
  Ref prefilled = empty ? empty_list() : multiply(list_of_one_zero(), window_size);
  Ref keywords = dict_of({"maxlen"_a = window_size});
  return call(attr(module_name(module_names::collections), "deque"), tuple({prefilled}), keywords);
}

std::string window_size_mistake(Borrowed window_size) {
  if (is_int_or_float(window_size) && is_whole_number(window_size)) return {};  // an int
  std::string message =
      "window_size must be a whole number of samples (an int), or None for a line that keeps "
      "every sample; got " +
      given(window_size);
  // A whole number gets this far only when it is not an int or float, so int() is offered as the
  // remedy.
  if (is_whole_number(window_size)) message += ": int(window_size) converts it";
  return message;
}

Ref explained_buffer(Borrowed window_size, bool empty) {
  return explained([&] { return new_buffer(window_size, empty); }, [&] { return window_size_mistake(window_size); });
}

Py_ssize_t explained_line_count(Borrowed lines) {
  return explained([&] { return range_length(lines); },
                   [&]() -> std::string {
                     // A whole number has the right type, so the failure had another cause and
                     // this message would mislead.
                     if (is_whole_number(lines)) return {};
                     return "lines must be a whole number of lines (an int), such as 2; got " + given(lines);
                   });
}

Ref background_of(Borrowed theme) {
  // Any value is accepted: only one equal to "dark" picks the dark grey, so "Dark" and None both
  // give the light one.
  return unsigned_integer(equal(theme, text("dark")) ? kDarkBackground : kLightBackground);
}

// The given colours are used only when there is exactly one per line;
// otherwise the panel takes the first names of the colour table.
Ref line_colors_of(Borrowed self) {
  // Reads the raw argument, so this must run before init overwrites `_colors` with the packed
  // result. The local name hides the helper given(), which is why the message below spells out
  // core::given.
  Ref given = attr(self, panel_state::colors);
  Ref lines = attr(self, panel_state::lines);
  Ref count = explained([&] { return length_object(given); },
                        [&] {
                          return "colors must be a list of colours, one per line, such as ['red', '#00ff00', "
                                 "(0, 0, 1)]; got " +
                                 core::given(given);
                        });
  // Fetched through the instance, so a subclass that overrides this method has its own version
  // called here.
  Ref generate = attr(self, "_generate_lines_color");
  // With 2 lines, ['red', '#00ff00'] matches and is converted as given; with 3 lines the same list
  // is set aside and the table is used.
  if (equal(count, lines)) return call(generate, {lines, given});
  warn_dropped_colors(count, lines);
  return call(generate, {lines});
}

// Does not return, so code after a call can rely on the check having passed.
[[noreturn]] void refuse(const std::string& message) { raise_type_error(text(message.c_str())); }

// Copies the names into a new list, so later changes to the caller's sequence do not reach the
// panel.
Ref checked_names(Borrowed names, Py_ssize_t lines) {
  Ref kept = empty_list();
  for_each(names, [&](Borrowed name) {
    if (!is_exact_str(name)) refuse("names must be str, one per line; got " + given(name));
    list_append(kept, name);
  });
  // Counted on the copy, after the loop, so a name of the wrong type is reported before a wrong
  // count.
  const Py_ssize_t count = length(kept);
  if (count != lines) {
    const std::string message = "names must give one name per line: the panel has " + std::to_string(lines) +
                                " lines and got " + std::to_string(count) + (count == 1 ? " name" : " names");
    raise_value_error(message.c_str());
  }
  return kept;
}

constexpr long kFewestPoints = 4;  // two buckets of a lowest and a highest sample

// The keyword-only options, each checked and stored only when given, so a
// panel without them has the attributes it always had.
void store_options(Borrowed self, const BoundArguments& arguments, Py_ssize_t lines) {
  Borrowed names = arguments["names"];
  // None is told apart by identity, so an empty list still counts as given and is refused for a
  // panel with lines. When the attribute is absent, build_legend draws no legend.
  if (names.get() != none_object().get()) set_attr(self, panel_state::names, checked_names(names, lines));
  Borrowed span = arguments["span"];
  Borrowed unit = arguments["span_unit"];
  // Checked even without a span, though stored only with one; the default is a str and passes.
  if (!is_exact_str(unit)) refuse("span_unit must be a str, such as \"s\"; got " + given(unit));
  if (span.get() != none_object().get()) {
    if (!is_pair_of_finite_reals(span))
      refuse("span must be an (oldest, newest) pair of numbers, such as (-5, 0); got " + given(span));
    // Builds a new tuple, so a list passed as span can change later without moving the labels.
    set_attr(self, panel_state::span, tuple({item(span, 0), item(span, 1)}));
    // Must be set together with the span, since build_span reads the unit without testing for it
    // once a span is present.
    set_attr(self, panel_state::span_unit, unit);
  }
  // Only the presence of this attribute is tested when the panel is drawn, not its value, so
  // storing False would act like True.
  if (is_true(arguments["start_empty"])) set_attr(self, panel_state::start_empty, boolean(true));
  Borrowed most = arguments["max_points"];
  if (most.get() != none_object().get()) {
    // The type test runs first, so the comparison meets only ints. at_most includes its limit,
    // hence the minus one: 3 is refused, 4 is kept.
    if (!type_is(most, type_of(integer(0))) || at_most(most, kFewestPoints - 1))
      refuse("max_points must be a whole number of samples of at least 4 (an int), or None for every sample; got " +
             given(most));
    set_attr(self, panel_state::max_points, most);
  }
}

Ref init(Borrowed self, const BoundArguments& arguments) {
  set_attr(self, panel_state::uid, arguments["uid"]);
  set_attr(self, panel_state::title, arguments["title"]);
  set_attr(self, panel_state::lines, arguments["lines"]);
  set_attr(self, panel_state::colors, arguments["colors"]);
  set_attr(self, panel_state::xlim, arguments["xlim"]);
  set_attr(self, panel_state::ylim, arguments["ylim"]);
  // Stays empty until the panel is drawn, when draw_plot_area puts another list in its place.
  set_attr(self, panel_state::plots, empty_list());
  Ref buffers = empty_list();
  // Stored while still empty; the loop below fills this same list, so the panel sees each buffer
  // as it is added.
  set_attr(self, panel_state::plots_data, buffers);

  const Py_ssize_t lines = explained_line_count(attr(self, panel_state::lines));
  // Read from the arguments because the attribute is not stored until store_options runs, after
  // the buffers are made.
  const bool empty = is_true(arguments["start_empty"]);
  for (Py_ssize_t line = 0; line < lines; ++line)
    list_append(buffers, explained_buffer(arguments["window_size"], empty));

  set_attr(self, panel_state::theme, background_of(arguments["theme"]));
  warn_unused_theme(arguments["theme"]);
  // Needs `_colors` and `_lines` in place, and replaces the raw colours with one list of packed
  // integers that drawing indexes by line.
  set_attr(self, panel_state::colors, line_colors_of(self));
  warn_unused_xlim(arguments["xlim"]);
  store_options(self, arguments, lines);
  return none();
}

// A null default makes amount required, while colors may be left out, as line_colors_of does when
// it wants table colours.
Signature colors_signature({"NativeFigure.NativePlot._generate_lines_color",
                            {{"amount", nullptr, "int | None"}, {"colors", none, "Sequence[_Color] | None"}}},
                           "List[int]");

Ref generate_colors(Borrowed, const BoundArguments& arguments) {
  return generate_lines_color(arguments["amount"], arguments["colors"]);
}

Signature draw_signature({"NativeFigure.NativePlot.draw"}, "None");

// Drawing again replaces the widgets the panel refers to and leaves its buffers as they are.
Ref draw(Borrowed self, const BoundArguments&) {
  build_panel_widgets(self);
  return none();
}

Signature add_data_signature({"NativeFigure.NativePlot.add_data", {{"data", nullptr, "float | _Samples"}}}, "None");

Ref add(Borrowed self, const BoundArguments& arguments) {
  add_data(self, arguments["data"]);
  return none();
}

Signature add_block_signature({"NativeFigure.NativePlot.add_block",
                               {{"block", nullptr, "Sequence[_Samples] | np.ndarray[Any, Any]"}}},
                              "None");

Ref add_rows(Borrowed self, const BoundArguments& arguments) {
  add_block(self, arguments["block"]);
  return none();
}

Signature set_data_signature({"NativeFigure.NativePlot.set_data",
                              {{"data", nullptr, "Sequence[_Samples] | np.ndarray[Any, Any]"}}},
                             "None");

Ref set(Borrowed self, const BoundArguments& arguments) {
  set_data(self, arguments["data"]);
  return none();
}

}  // namespace

MethodTable& native_plot_methods() {
  // A local static is initialised once, on the first call, even if several threads arrive
  // together; later calls get the same table.
  static Lasting<MethodTable> methods([] {
    // Each entry binds a signature to the handler that reads its arguments, so the two must agree
    // on parameter names.
    return MethodTable{{
        method<init_signature, init>(
            "__init__",
            "Make one panel of live lines; nothing is shown until it is drawn.\n\n"
            "Each line gets a sample buffer: a ``collections.deque`` holding\n"
            "``window_size`` samples 0.0 and bounded to that many, or, when\n"
            "``window_size`` is None, 0 or negative, a list holding one 0.0 that\n"
            "grows with every sample. A range taken from the data includes\n"
            "those zeros until they scroll out.\n\n"
            "Parameters\n"
            "----------\n"
            "uid : object\n"
            "    Identifier of the panel, matched by indexing a NativeFigure.\n" PANEL_PARAMETERS_DOC
                PANEL_OPTIONS_DOC),
        method<colors_signature, generate_colors>(
            "_generate_lines_color",
            "Make the packed line colours (0xAABBGGRR, alpha 0xFF) of a panel.\n\n"
            "Parameters\n"
            "----------\n"
            "amount : int or None\n"
            "    Number of table colours wanted when ``colors`` is empty or None:\n"
            "    the table of 148 names cut at ``amount`` as a slice end, so more\n"
            "    than 148 gives all of them, None all, and a negative amount\n"
            "    counts from the end.\n"
            "colors : sequence, optional\n"
            "    Colour specifications read by ``matplotlib.colors.to_hex``; when\n"
            "    given, all of them are converted in order, whatever ``amount``\n"
            "    says. Any alpha they carry is dropped.\n\n"
            "Returns\n"
            "-------\n"
            "list of int\n"
            "    A new list, one packed colour per chosen specification.\n"),
        method<draw_signature, draw>("draw",
                                     "Build the panel's widgets in the toolkit container open now.\n\n"
                                     "Top to bottom: the title and a spacer (only for a title), the upper\n"
                                     "bound label, the plot area (a rectangle in the theme's colour with a\n"
                                     "black border, overlaid by one line plot per line over the current\n"
                                     "samples) and the lower bound label. The range is ``ylim``, or -1 to 1\n"
                                     "until the next data update. The panel's ``_label_max``, ``_plots``\n"
                                     "and ``_label_min`` then refer to the new widgets.\n\n"
                                     "A panel given ``span`` then shows its span labels, one given\n"
                                     "``names`` its legend row (kept in ``_legend_values``); one that\n"
                                     "starts empty shows empty range labels while it holds no sample.\n"),
        method<add_data_signature, add>("add_data",
                                        "Append one sample per line and refresh the plots.\n\n"
                                        "Every sample is checked before any is appended: one that is not a\n"
                                        "real number raises TypeError, too few raise IndexError, and the\n"
                                        "panel is left as it was. Without a fixed range, the labels show the\n"
                                        "range of every sample held (the 0.0 samples a panel starts with\n"
                                        "count until they scroll out), rounded to 3 places, and the plots\n"
                                        "are scaled to it; samples whose range cannot be worked out (they\n"
                                        "do not compare) are taken out again before the error goes on.\n"
                                        "Every line's whole buffer is then handed to its plot. A window\n"
                                        "closed since is shown again.\n\n"
                                        "Parameters\n"
                                        "----------\n"
                                        "data : int, float or sequence\n"
                                        "    An int, a float or one of numpy's real scalars (float32,\n"
                                        "    int64, ...): a sample for line 0 only. Any other single number\n"
                                        "    (a bool) is taken as a sequence and raises TypeError: wrap it\n"
                                        "    in a list. Otherwise entry i is the sample of line i, any real\n"
                                        "    number (int, float, bool, numpy's numbers, Fraction); extra\n"
                                        "    entries are ignored.\n"),
        method<add_block_signature, add_rows>("add_block",
                                              "Append a block of samples, row by row, and refresh the plots once.\n\n"
                                              "The buffers end as one ``add_data`` call per row would leave them,\n"
                                              "and the widgets as the last of those calls would; every row is\n"
                                              "checked before the first is appended, so a refused block changes\n"
                                              "nothing.\n\n"
                                              "Parameters\n"
                                              "----------\n"
                                              "block : sequence or array\n"
                                              "    The rows, oldest first, each what ``add_data`` takes: an\n"
                                              "    ``(n, lines)`` array, or a sequence of rows.\n"),
        method<set_data_signature, set>("set_data",
                                        "Replace every line's samples and refresh the plots.\n\n"
                                        "Parameters\n"
                                        "----------\n"
                                        "data : sequence\n"
                                        "    One entry per line, each the line's new buffer, oldest sample\n"
                                        "    first, of any real numbers; every sample is checked before any\n"
                                        "    buffer is stored. A numpy array is stored as its ``tolist()``; any\n"
                                        "    other entry is stored as it is, and later ``add_data`` calls append\n"
                                        "    to it: a list grows without bound (a ``collections.deque`` with a\n"
                                        "    ``maxlen`` keeps its bound).\n\n"
                                        "Raises\n"
                                        "------\n"
                                        "Exception\n"
                                        "    \"Invalid data length\" when ``data`` does not hold one entry per\n"
                                        "    line; nothing changes then.\n"),
    }};
  });
  return *methods;
}

}  // namespace dv::native
