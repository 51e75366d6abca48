/*
 * Draws 3D charts off-screen, shows them in a window and builds the method table for
 * `figure3d_class`. `render` makes a canvas, adds 3D axes to it, sets equal ranges if asked, takes
 * the module's options out of the keywords, draws, applies the options and hands over the image.
 * The equal ranges are worked out from the chart's own positional arguments: `coordinates` fetches
 * them, `extent_of` measures them and `set_limits` writes the result to the axes. Failures that
 * matplotlib or numpy would report obscurely go through `explained`, which is given a function
 * that words the likely mistake.
 */
#include "figure3d.hpp"

#include <string>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/classes.hpp"
#include "../core/exit_wait.hpp"
#include "../core/explained.hpp"
#include "../core/lasting.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"
#include "chart_names.hpp"
#include "chart_options.hpp"
#include "drawing.hpp"
#include "figure_parameters.hpp"
#include "render.hpp"
#include "rendered_figure.hpp"
#include "shortcuts.hpp"
#include "shown_picture.hpp"

namespace dv::figures {
namespace {

using namespace dv::core;

// At namespace scope, like the other signatures here, because `method<...>` needs an object with
// static storage as its template argument.
Signature init_signature(figure_parameters("Figure3D.__init__"));
// Instantiated for this class; it must name the same class definition whose table lists it.
constexpr MethodBody init = rendered_figure_init<figure3d_class>;

// Axes3D(figure, auto_add_to_figure=False), then figure.add_axes(axes).
Ref axes_3d(Borrowed figure) {
  // With the flag false the axes do not add themselves to the figure, which leaves `add_axes`
  // below as the one place where they join it. Without that call the canvas would draw a figure
  // with no axes.
  Ref axes = call(module_name(module_names::axes3d), {figure}, {"auto_add_to_figure"_a = boolean(false)});
  call_method(figure, "add_axes", {axes});
  return axes;
}

// Holds owned references to Python numbers, so it can outlive the calls that made them. `max`
// comes first, and `extent_of` fills the members by position.
struct Extent {
  Ref max, min;
};

// Numpy raises ValueError for the maximum of an empty array; the second function then words the
// error in terms of the chart's coordinates.
Extent extent_of(Borrowed values) {
  return explained([&] { return Extent{call_method(values, "max", {}), call_method(values, "min", {})}; },
                   [&]() -> std::string {
                     // An empty string means there is no explanation to offer, so the text about
                     // empty coordinates is kept for a length of exactly 0.
                     if (length_or_unknown(values) != 0) return {};
                     return "aspect=\"equal\" needs at least one point to centre the axes on; got empty coordinates " +
                            given(values);
                   });
}

// args[axis], the x, y or z coordinates the equal ranges are taken from.
Ref coordinates(Borrowed args, Py_ssize_t axis) {
  // A chart called with only two positional arguments fails here at index 2, and the message then
  // says that it got 2.
  return explained([&] { return item(args, axis); },
                   [&] {
                     return "aspect=\"equal\" takes the x, y and z coordinates from the first three positional "
                            "arguments; got " +
                            std::to_string(length(args)) + " positional argument(s)";
                   });
}

// (max + min) * 0.5 - half, (max + min) * 0.5 + half
void set_limits(Borrowed axes, const char* setter, const Extent& extent, Borrowed half) {
  // The sums are done on Python objects, so numpy scalars and floats both work. An extent of 0 to
  // 4 with a half of 5 has its middle at 2.0 and gets the limits -3.0 and 7.0.
  Ref middle = multiply(add(extent.max, extent.min), floating(0.5));
  call_method(axes, setter, {subtract(middle, half), add(middle, half)});
}

// The three axes get ranges of one length, the largest extent of the first
// three positional arguments (x, y, z: all their elements, whatever the
// shape), each centred on the middle of its data.
void set_equal_ranges(Borrowed axes, Borrowed args) {
  // Measures all three axes before it sets a limit, since the common length depends on the largest
  // of them.
  Ref np = module_name(module_names::np);
  // Converting to an array gives plain lists the `max` and `min` methods that `extent_of` calls,
  // and both then run over all elements of a grid as well.
  Ref xs = call_method(np, "array", {coordinates(args, 0)});
  Ref ys = call_method(np, "array", {coordinates(args, 1)});
  Ref zs = call_method(np, "array", {coordinates(args, 2)});
  const Extent x = extent_of(xs), y = extent_of(ys), z = extent_of(zs);
  // For x from 0 to 10, y from 0 to 4 and z from 1 to 3 the extents are 10, 4 and 2.
  Ref extents =
      call_method(np, "array", {list_of({subtract(x.max, x.min), subtract(y.max, y.min), subtract(z.max, z.min)})});
  // One half length serves all three axes, which is what makes the ranges equal. In the example it
  // is 5.0: x gets 0 to 10, while y and z, both centred on 2, get -3 to 7.
  Ref half = true_divide(call_method(extents, "max", {}), floating(2.0));
  set_limits(axes, "set_xlim", x, half);
  set_limits(axes, "set_ylim", y, half);
  set_limits(axes, "set_zlim", z, half);
}

// Axes3D.bar3d's (x, y, z, dx, dy, dz) given to bar, which bar3d draws
// with: bar's fourth positional argument is zdir, a direction's name.
std::string bar3d_arguments_mistake(Borrowed plot_method, Borrowed args) {
  // The length is tested before the fourth argument is read, so short calls never index past the
  // end. bar(x, h, 0, "y") gives an empty string, as its fourth argument is a str; bar(x, y, z, 1,
  // 1, 1) gets the explanation, as its fourth is the number 1.
  if (!is_text(plot_method, "bar") || length(args) < 4 || is_exact_str(item(args, 3))) return {};
  return "bar3d draws with the 3D axes' bar(left, height, zs=0, zdir='z'), bars of the given heights at left "
         "in the plane z=zs, not with Axes3D.bar3d(x, y, z, dx, dy, dz); got " +
         std::to_string(length(args)) + " positional arguments, the fourth " + given(item(args, 3)) +
         " where zdir is 'x', 'y' or 'z'";
}

Signature render_signature(render_parameters("Figure3D._render"), "None");

// Follows the 2D `render` in outline, but the chart's name is looked up directly on the axes, with
// no special names.
Ref render(Borrowed self, const BoundArguments& arguments) {
  // Kept as a named object so that it covers everything up to the return, the display of the
  // picture included.
  const CountedCall counted;
  if (!counted.admitted()) return none();
  Borrowed args = arguments.var_positional();
  // Options are removed from this dict in place, and what is left in it goes to the chart method.
  Borrowed keywords = arguments.var_keyword();  // this call's own dict
  // Holds the figure that the axes are added to and that `rendered_image` reads at the end, so it
  // has to live through the whole render.
  const Canvas canvas = new_canvas(self);
  Ref axes = axes_3d(canvas.figure);
  // Before the drawing: setting limits turns autoscaling off for an axis by default, so the chart
  // drawn afterwards does not widen them. The test also takes `aspect` out of the keywords.
  if (take_equal_aspect(keywords)) set_equal_ranges(axes, args);
  // Limits given as options are set after the chart, so they win over the
  // equal ranges for their axis.
  Ref drawer = attr(axes, arguments["plot_method"]);
  // Needs the method itself, because a keyword that the method names as its own parameter is left
  // in `keywords` for it. It must also run before the call below, which would otherwise be handed
  // the module's options.
  const ChartOptions options = ChartOptions::take(keywords, drawer, ChartAxes::three_d);
  // The explanation is worked out from the chart's name and arguments and is empty for charts
  // other than "bar", so it has nothing to add to their errors.
  explained([&] { call(drawer, args, keywords); },
            [&] { return bar3d_arguments_mistake(arguments["plot_method"], args); });
  // The series must exist before a legend can name them.
  options.apply(axes);
  // The picture is rendered as an argument, before the window is involved, so a failure there
  // changes nothing on screen.
  show_rendered_picture(figure3d_class.name(), self, rendered_image(canvas));
  return none();
}

Signature drawing_signature(drawing_parameters("Figure3D.drawing"), "ContextManager[Matplotlib_Figure]");
// Passes this class's name on to the block, so that its picture is shown the way a `Figure3D`
// chart is.
constexpr MethodBody drawing = drawing_method<figure3d_class>;

Signature save_signature(save_parameters("Figure3D.save"), "None");
constexpr MethodBody save = save_method<figure3d_class>;

}  // namespace

// Constructed once, at the first call, and shared by later callers.
MethodTable& figure3d_methods() {
  static Lasting<MethodTable> methods([] {
    // The listed methods come first, then the shortcuts generated from `figure3d_shortcuts`. The
    // first list has no `imshow`: the charts drawn here reach the window through
    // `show_rendered_picture`.
    return MethodTable{
        {
            method<init_signature, init>("__init__",
                                         "Open a window for rendered 3D charts, titled \"Figure3D: <identifier>\".\n\n"
                                         "The window is shown at once and stays empty until the first chart\n"
                                         "is drawn.\n\n"
                                         "Parameters\n"
                                         "----------\n" NUM_PARAMETER_DOC RENDERED_SIZE_PARAMETERS_DOC "**kwargs\n"
                                         "    Passed on to the window base, which ignores them. ``prefix`` is\n"
                                         "    refused: the title prefix is always \"Figure3D\".\n"),
            method<render_signature, render>("_render",
                                             "Draw one chart on fresh 3D axes and show it in the window.\n\n"
                                             "The chart is rendered off-screen with the Agg canvas at the window's\n"
                                             "size and shown with the image display of ``Figure``; the figure,\n"
                                             "canvas and axes are not kept. If drawing fails, the window keeps its\n"
                                             "previous picture.\n\n"
                                             "Parameters\n"
                                             "----------\n"
                                             "*args\n"
                                             "    Positional arguments of the chart method.\n"
                                             "plot_method : str, optional\n"
                                             "    Name of the chart method of the 3D axes; default \"plot\".\n"
                                             "**kwargs\n"
                                             "    Keyword arguments of the chart method, less the module's own\n"
                                             "    options, which are taken out. ``aspect``: \"equal\" gives the\n"
                                             "    three axes ranges of one length around the middle of the first\n"
                                             "    three positional arguments (x, y, z), set before the chart is\n"
                                             "    drawn; other values are dropped. Applied after the chart is\n"
                                             "    drawn: ``title`` (str, the figure's title: the 3D axes fill the\n"
                                             "    figure), ``xlabel``, ``ylabel``, ``zlabel`` (str); ``legend``\n"
                                             "    (True, a location such as \"upper right\", or a list of\n"
                                             "    labels); ``grid`` (True or False); ``xlim``, ``ylim``, ``zlim``\n"
                                             "    ((low, high), either end None), which win over the equal\n"
                                             "    ranges for their axis; ``view`` ((elevation, azimuth) or\n"
                                             "    (elevation, azimuth, roll) in degrees, for ``view_init``; a\n"
                                             "    roll needs matplotlib 3.6). None leaves an option unset. A\n"
                                             "    bad value raises TypeError or ValueError naming the option, and\n"
                                             "    the window keeps its picture. An option that the chart method\n"
                                             "    names as a parameter of its own is passed to it instead.\n"),
            method<drawing_signature, drawing>("drawing", DRAWING_SUMMARY_DOC
                                               "The figure is empty, with no 3D axes: its first\n"
                                               "``f.add_subplot(projection=\"3d\")`` is the script's to make\n"
                                               "(``f.gca()`` would make 2D axes).\n\n" DRAWING_REST_DOC),
            method<save_signature, save>("save", SAVE_DOC),
        },
        shortcut_methods<figure3d_shortcuts>(),
    };
  });
  // Refers to the table inside the static object, not to a copy.
  return *methods;
}

}  // namespace dv::figures
