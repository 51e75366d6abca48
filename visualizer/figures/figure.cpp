/*
 * Draws 2D charts off-screen with matplotlib, shows the pictures in a window and builds the method
 * table that `figure_class` is made from. A chart call runs through `render`: a new canvas, the
 * axes method picked by `chart_drawer`, the module's options taken out of the keywords, the
 * drawing, the options applied, and last the image handed to the window. Because the image goes
 * over last, an exception while drawing leaves the shown picture alone. `imshow` takes the short
 * way, from a checked array straight to the window.
 */
#include "figure.hpp"

#include "../core/access.hpp"
#include "../core/classes.hpp"
#include "../core/exit_wait.hpp"
#include "../core/lasting.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "chart_names.hpp"
#include "chart_options.hpp"
#include "drawing.hpp"
#include "figure_parameters.hpp"
#include "image_display.hpp"
#include "render.hpp"
#include "rendered_figure.hpp"
#include "shortcuts.hpp"
#include "shown_picture.hpp"

namespace dv::figures {
namespace {

using namespace dv::core;

// The signatures in this file are objects at namespace scope because `method<...>` takes them as
// template arguments, which must have static storage.
Signature init_signature(figure_parameters("Figure.__init__"));
// A constant expression, since the body too is passed to `method` as a template argument; a plain
// variable would not compile there.
constexpr MethodBody init = rendered_figure_init<figure_class>;

// A null default factory makes a parameter required, so a call must give both `winname` and `mat`.
Signature imshow_signature({"Figure.imshow", {{"winname", nullptr, "object"}, {"mat", nullptr, "_Image"}}}, "None");

// `checked_image` runs while the arguments of `show_image` are evaluated, so an image it refuses
// raises before the window is touched. `winname` goes only to that check; the window is chosen by
// `self`.
Ref imshow(Borrowed self, const BoundArguments& arguments) {
  // A named object, so that it lives until the function returns and spans the whole display; an
  // unnamed temporary would end on this very line.
  const CountedCall counted;
  // A call that is not admitted returns None before it looks at its arguments, so even a bad image
  // raises nothing then.
  if (!counted.admitted()) return none();
  show_image(self, checked_image(arguments["mat"], arguments["winname"]));
  return none();
}

// plot_date(x, y, fmt='o', tz=None, xdate=True, ydate=False, **kwargs), the
// chart of matplotlib versions that still have it.
Signature plot_date_signature({"Axes.plot_date",
                               {{"x"},
                                {"y"},
                                {"fmt", [] { return text("o"); }},
                                {"tz", none},
                                {"xdate", [] { return boolean(true); }},
                                {"ydate", [] { return boolean(false); }}},
                               nullptr,
                               {},
                               "kwargs"});

// What the axes' own plot_date drew, for axes that no longer have it: dates
// on the x axis (and the y axis when asked) in the time zone given, then
// plot with the format "o" unless another was given.
void plot_dates(Borrowed axes, Borrowed args, Borrowed keywords) {
  // Binding fills in the defaults and sorts out the date parameters; keywords the signature does
  // not name stay in `var_keyword()` for `plot`. For example, arguments (d, v) with fmt="-" and
  // color="red" end as plot(d, v, "-", color="red"), with xaxis_date(None) called first.
  const BoundArguments date_arguments = plot_date_signature.bind(args.get(), keywords.get());
  Borrowed zone = date_arguments["tz"];
  // The axes are told that they hold dates before `plot` adds data, so that the data and its ticks
  // are handled in the given zone from the start.
  if (is_true(date_arguments["xdate"])) call_method(axes, "xaxis_date", {zone});
  if (is_true(date_arguments["ydate"])) call_method(axes, "yaxis_date", {zone});
  Ref line = tuple({date_arguments["x"], date_arguments["y"], date_arguments["fmt"]});
  // The format goes third by position, where `plot` expects it after x and y.
  call(attr(axes, "plot"), line, date_arguments.var_keyword());
}

// figure.add_subplot(projection="polar")
Ref polar_axes(Borrowed figure) { return call(attr(figure, "add_subplot"), {}, {"projection"_a = text("polar")}); }

}  // namespace

// Only looks attributes up and calls nothing, which is why it works on the axes' class as well as
// on an instance. The two special names are tested first, because "polar" is not a method of the
// axes and "plot_date" may not be.
ChartDrawer chart_drawer(Borrowed axes, Borrowed chart) {
  if (is_text(chart, "polar")) return {attr(axes, "plot")};
  if (is_text(chart, "plot_date")) {
    Ref own = attr_if_present(axes, "plot_date");  // removed from matplotlib 3.11
    // The flag keeps its default of false here, so `render` passes the caller's arguments on
    // unchanged.
    if (own) return {own};
    // The true flag sends `render` through `plot_dates`. `method` is still filled in, because
    // `ChartOptions::take` needs the method that will really receive the keywords.
    return {attr(axes, "plot"), true};
  }
  return {attr(axes, chart)};
}

namespace {

Signature render_signature(render_parameters("Figure._render"), "None");

// The order of the steps matters: the module's options must leave `keywords` before the chart
// method sees them, and they are applied only once the chart exists.
Ref render(Borrowed self, const BoundArguments& arguments) {
  const CountedCall counted;
  if (!counted.admitted()) return none();
  // The borrowed values here are views into `arguments`, which outlives them as it belongs to the
  // caller.
  Borrowed chart = arguments["plot_method"];
  Borrowed args = arguments.var_positional();
  // The dict is emptied of the module's options in place. With aspect="equal", title="T" and
  // color="red", only color="red" is left for `plot`.
  Borrowed keywords = arguments.var_keyword();  // this call's own dict
  // A new canvas for each render, so no artists or limits carry over from the chart before.
  const Canvas canvas = new_canvas(self);

  // The 2D axes have no `polar` chart: a polar chart is a line chart on
  // polar axes made for this render.
  const bool polar = is_text(chart, "polar");
  // On an empty figure `gca` creates ordinary 2D axes, so the polar ones must be asked for by
  // their projection.
  Ref axes = polar ? polar_axes(canvas.figure) : call_method(canvas.figure, "gca", {});
  // Called for polar charts too, since it also removes `aspect` from the keywords, which the chart
  // method would otherwise receive.
  if (take_equal_aspect(keywords)) call_method(axes, "set_aspect", {text("equal")});

  // Chosen before the options are taken: a keyword that the method names as its own parameter has
  // to stay in `keywords`.
  const ChartDrawer drawer = chart_drawer(axes, chart);
  const ChartOptions options = ChartOptions::take(keywords, drawer.method, ChartAxes::two_d);
  if (drawer.plot_date_equivalent) {
    plot_dates(axes, args, keywords);
  } else {
    // The method is already bound to `axes`, so only the caller's arguments are passed.
    call(drawer.method, args, keywords);
  }
  // After the drawing, because a legend can list only series that are already on the axes.
  options.apply(axes);

  // `rendered_image` is evaluated before `show_rendered_picture` is entered, so an error while the
  // canvas is drawn also leaves the old picture in place.
  show_rendered_picture(figure_class.name(), self, rendered_image(canvas));
  return none();
}

Signature drawing_signature(drawing_parameters("Figure.drawing"), "ContextManager[Matplotlib_Figure]");
// The template argument supplies the class name that tells the block how to show its picture, so
// this must be the class whose table lists the method.
constexpr MethodBody drawing = drawing_method<figure_class>;

Signature save_signature(save_parameters("Figure.save"), "None");
constexpr MethodBody save = save_method<figure_class>;

}  // namespace

// The table is a function-local static, constructed at the first call, also when threads race for
// it; later calls return the same one.
MethodTable& figure_methods() {
  static Lasting<MethodTable> methods([] {
    // Two parts: the methods with bodies named in this file, then the chart shortcuts generated
    // from `figure_shortcuts`. A new method needs a signature object and a constant body above
    // before it can be listed here.
    return MethodTable{
        {
            method<init_signature, init>("__init__",
                                         "Open a window for rendered 2D charts, titled \"Figure: <identifier>\".\n\n"
                                         "The window is shown at once and stays empty until the first chart\n"
                                         "or image is displayed in it.\n\n"
                                         "Parameters\n"
                                         "----------\n" NUM_PARAMETER_DOC RENDERED_SIZE_PARAMETERS_DOC "**kwargs\n"
                                         "    Passed on to the window base, which ignores them. ``prefix`` is\n"
                                         "    refused: the title prefix is always \"Figure\".\n"),
            method<imshow_signature, imshow>("imshow",
                                             "Show an image in this figure's window, replacing its picture.\n\n"
                                             "A window the user closed is shown again. The first display creates\n"
                                             "the figure's byte image provider and an image widget bound to it;\n"
                                             "later displays only hand that provider the new pixels.\n\n"
                                             "Parameters\n"
                                             "----------\n"
                                             "winname : object\n"
                                             "    Not used: the image always goes into this figure's own window,\n"
                                             "    whose title does not change.\n"
                                             "mat : numpy.ndarray or array-like\n"
                                             "    The image, of dtype uint8: height x width x 4 samples (red, green,\n"
                                             "    blue, alpha), height x width x 3 (red, green, blue; shown opaque)\n"
                                             "    or height x width (gray; shown opaque); an object with the array\n"
                                             "    protocol (a tensor, a PIL image) as ``np.asarray(mat)`` gives it.\n"
                                             "    It is handed over as one int per RGBA sample, row-major, with the\n"
                                             "    size [width, height]; at most 16384 pixels on a side and 2**26 in\n"
                                             "    all. Anything else raises ValueError naming its shape and dtype\n"
                                             "    and the conversion, such as (mat * 255).astype(np.uint8) for\n"
                                             "    floats from 0 to 1, and changes nothing; an object without\n"
                                             "    ``shape`` or the array protocol raises AttributeError.\n"),
            method<render_signature, render>(
                "_render",
                "Draw one chart on a fresh matplotlib figure and show it in the window.\n\n"
                "The chart is rendered off-screen with the Agg canvas at the window's\n"
                "size and handed to ``self.imshow``; the figure, canvas and axes are\n"
                "not kept. If drawing fails, the window keeps its previous picture.\n\n"
                "Parameters\n"
                "----------\n"
                "*args\n"
                "    Positional arguments of the chart method.\n"
                "plot_method : str, optional\n"
                "    Name of the chart method of the axes; default \"plot\". \"polar\"\n"
                "    draws a line chart on polar axes; \"plot_date\" plots dates with\n"
                "    the format \"o\" also where matplotlib no longer has it.\n"
                "**kwargs\n"
                "    Keyword arguments of the chart method, less the module's own\n"
                "    options, which are taken out. ``aspect``: \"equal\" gives both\n"
                "    axes the same scale, other values are dropped. Applied to the\n"
                "    axes after the chart is drawn: ``title``, ``xlabel`` and\n"
                "    ``ylabel`` (str); ``legend`` (True, a location such as\n"
                "    \"upper right\", or a list of labels, one per series); ``grid``\n"
                "    (True or False); ``xlim`` and ``ylim`` ((low, high), either end\n"
                "    None to leave it to matplotlib). None leaves an option unset. A\n"
                "    bad value raises TypeError or ValueError naming the option, and\n"
                "    the window keeps its picture. An option that the chart method\n"
                "    names as a parameter of its own is passed to it instead.\n"),
            method<drawing_signature, drawing>("drawing", DRAWING_SUMMARY_DOC
                                               "The figure is empty: ``f.subplots``, ``f.add_subplot`` or ``f.gca()``\n"
                                               "give it axes.\n\n" DRAWING_REST_DOC),
            method<save_signature, save>("save", SAVE_DOC),
        },
        shortcut_methods<figure_shortcuts>(),
    };
  });
  // The reference points into the static object, so it stays valid after the function returns.
  return *methods;
}

}  // namespace dv::figures
