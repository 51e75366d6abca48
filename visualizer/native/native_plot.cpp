#include "native_plot.hpp"

#include "../core/classes.hpp"
#include "../core/module_names.hpp"
#include "../core/names.hpp"
#include "../core/objects.hpp"
#include "line_colors.hpp"
#include "panel_defaults.hpp"
#include "plot_drawing.hpp"
#include "plot_feeding.hpp"
#include "value_range.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

constexpr unsigned long kDarkBackground = 0xFF555555UL;
constexpr unsigned long kLightBackground = 0xFFDDDDDDUL;

Signature init_signature({"NativeFigure.NativePlot.__init__",
                          {{"uid"},
                           {"title", default_title},
                           {"lines", default_lines},
                           {"colors", default_colors},
                           {"xlim", none},
                           {"ylim", none},
                           {"window_size", default_window_size},
                           {"theme", default_theme}}});

Ref list_of_one_zero() {
  Ref buffer = empty_list();
  append(buffer, floating(0.0));
  return buffer;
}

// A deque of `window_size` samples 0.0 bounded to that many, or, for a
// window size that is false or not above 0, a growing list holding one 0.0.
Ref new_buffer(Borrowed window_size) {
  if (!is_true(window_size) || at_most(window_size, 0)) return list_of_one_zero();
  Ref prefilled = multiply(list_of_one_zero(), window_size);
  Ref keywords = empty_dict();
  set_item(keywords, "maxlen", window_size);
  return call(attr(module_name("collections"), "deque"), tuple({prefilled}), keywords);
}

Ref background_of(Borrowed theme) {
  return unsigned_integer(equals_is_true(theme, text("dark")) ? kDarkBackground : kLightBackground);
}

// The given colours are used only when there is exactly one per line;
// otherwise the panel takes the first names of the colour table.
Ref line_colors_of(Borrowed self) {
  Ref given = attr(self, "_colors");
  Ref lines = attr(self, "_lines");
  Ref count = length_of(given);
  Ref generate = attr(self, "_generate_lines_color");
  if (equals_is_true(count, lines)) return call(generate, {lines, given});
  return call(generate, {lines});
}

Ref init(Borrowed self, const BoundArguments& arguments) {
  set_attr(self, "_uid", arguments["uid"]);
  set_attr(self, "_title", arguments["title"]);
  set_attr(self, "_lines", arguments["lines"]);
  set_attr(self, "_colors", arguments["colors"]);
  set_attr(self, "_xlim", arguments["xlim"]);
  set_attr(self, "_ylim", arguments["ylim"]);
  set_attr(self, "_plots", empty_list());
  Ref buffers = empty_list();
  set_attr(self, "_plots_data", buffers);

  const Py_ssize_t lines = range_length(attr(self, "_lines"));
  for (Py_ssize_t line = 0; line < lines; ++line) append(buffers, new_buffer(arguments["window_size"]));

  set_attr(self, "_theme", background_of(arguments["theme"]));
  set_attr(self, "_colors", line_colors_of(self));
  return none();
}

Signature colors_signature({"NativeFigure.NativePlot._generate_lines_color", {{"amount"}, {"colors", none}}});

Ref generate_colors(Borrowed, const BoundArguments& arguments) {
  return generate_lines_color(arguments["amount"], arguments["colors"]);
}

Signature draw_signature({"NativeFigure.NativePlot.draw"});

Ref draw(Borrowed self, const BoundArguments&) {
  draw_panel(self);
  return none();
}

Signature add_data_signature({"NativeFigure.NativePlot.add_data", {{"data"}}});

Ref add(Borrowed self, const BoundArguments& arguments) {
  add_data(self, arguments["data"]);
  return none();
}

Signature set_data_signature({"NativeFigure.NativePlot.set_data", {{"data"}}});

Ref set(Borrowed self, const BoundArguments& arguments) {
  set_data(self, arguments["data"]);
  return none();
}

PyMethodDef methods[] = {
    method_entry("__init__", method_boundary<init_signature, init>,
                 "__init__($self, /, uid, title='', lines=1, colors=[], xlim=None, ylim=None, "
                 "window_size=250, theme='light')\n--\n\n"
                 "Make one panel of live lines; nothing is shown until it is drawn.\n\n"
                 "Each line gets a sample buffer: a ``collections.deque`` holding\n"
                 "``window_size`` samples 0.0 and bounded to that many, or, when\n"
                 "``window_size`` is None, 0 or negative, a list holding one 0.0 that\n"
                 "grows with every sample.\n\n"
                 "Parameters\n"
                 "----------\n"
                 "uid : object\n"
                 "    Identifier of the panel, matched by indexing a NativeFigure.\n"
                 "title : str, optional\n"
                 "    Shown above the lines; nothing is shown when empty.\n"
                 "lines : int, optional\n"
                 "    Number of lines drawn over the same area; default 1.\n"
                 "colors : list, optional\n"
                 "    One colour per line, in any form ``matplotlib.colors.to_hex``\n"
                 "    reads. Used only when it holds exactly ``lines`` colours; otherwise\n"
                 "    the first ``lines`` names of the built-in table are used.\n"
                 "xlim : object, optional\n"
                 "    Stored only; it has no effect.\n"
                 "ylim : (min, max), optional\n"
                 "    Fixed range of the value axis. When None, every data update\n"
                 "    scales the lines to the range of all samples held.\n"
                 "window_size : int or None, optional\n"
                 "    Number of samples kept and shown per line; default 250.\n"
                 "theme : str, optional\n"
                 "    \"dark\" gives a dark grey background (0xFF555555), anything else\n"
                 "    a light one (0xFFDDDDDD).\n"),
    method_entry("_generate_lines_color", method_boundary<colors_signature, generate_colors>,
                 "_generate_lines_color($self, /, amount, colors=None)\n--\n\n"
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
    method_entry("draw", method_boundary<draw_signature, draw>,
                 "draw($self, /)\n--\n\n"
                 "Build the panel's widgets in the toolkit container open now.\n\n"
                 "Top to bottom: the title and a spacer (only for a title), the upper\n"
                 "bound label, the plot area (a rectangle in the theme's colour with a\n"
                 "black border, overlaid by one line plot per line over the current\n"
                 "samples) and the lower bound label. The range is ``ylim``, or -1 to 1\n"
                 "until the next data update. The panel's ``_label_max``, ``_plots``\n"
                 "and ``_label_min`` then refer to the new widgets.\n"),
    method_entry("add_data", method_boundary<add_data_signature, add>,
                 "add_data($self, /, data)\n--\n\n"
                 "Append one sample per line and refresh the plots.\n\n"
                 "Without a fixed range, the labels show the range of every sample\n"
                 "held, rounded to 3 places, and the plots are scaled to it. Every\n"
                 "line's whole buffer is then handed to its plot.\n\n"
                 "Parameters\n"
                 "----------\n"
                 "data : int, float or sequence\n"
                 "    An int or float (exactly; not a bool or numpy scalar) is a sample\n"
                 "    for line 0 only. Otherwise entry i is the sample of line i; extra\n"
                 "    entries are ignored, and a missing one raises IndexError after\n"
                 "    the lines before it received theirs.\n"),
    method_entry("set_data", method_boundary<set_data_signature, set>,
                 "set_data($self, /, data)\n--\n\n"
                 "Replace every line's samples and refresh the plots.\n\n"
                 "Parameters\n"
                 "----------\n"
                 "data : sequence\n"
                 "    One entry per line, each the line's new buffer, oldest sample\n"
                 "    first. A numpy array is stored as its ``tolist()``; any other entry\n"
                 "    is stored as it is, unbounded, and later ``add_data`` calls append\n"
                 "    to it.\n\n"
                 "Raises\n"
                 "------\n"
                 "Exception\n"
                 "    \"Invalid data length\" when ``data`` does not hold one entry per\n"
                 "    line; nothing changes then.\n"),
};

}  // namespace

Ref create_native_plot_class() {
  for (Signature* signature :
       {&init_signature, &colors_signature, &draw_signature, &add_data_signature, &set_data_signature})
    signature->make_defaults();
  prepare_value_range();
  Ref cls = create_class("NativePlot", "NativeFigure.NativePlot", {});
  add_methods(cls, methods);
  return cls;
}

}  // namespace dv::native
