/*
 * Builds the method table of the Visualizer class: constructor, three finders, imshow, the
 * fallback for unknown names and one generated method per row of kShortcuts. The finders share
 * find_or_create and differ only in the FigureKind they pass. imshow and the shortcuts call a
 * finder by name on the instance, then the figure's method, so overrides in a script's subclass
 * take part. Both check their input before the finder runs, because a finder opens a window and
 * appends to the instance's lists. The constructor must have set those lists first.
 */
#include "visualizer.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/classes.hpp"
#include "../core/context.hpp"
#include "../core/explained.hpp"
#include "../core/hinted_binding.hpp"
#include "../core/lasting.hpp"
#include "../core/making.hpp"
#include "../figures/chart_options.hpp"
#include "../figures/figure.hpp"
#include "../figures/figure_parameters.hpp"
#include "../figures/image_form.hpp"
#include "../module_names.hpp"
#include "mistakes.hpp"
#include "registry.hpp"
#include "shortcut_table.hpp"
#include "visualizer_state.hpp"

namespace dv::facade {
namespace {

using namespace dv::core;

Signature init_signature({"Visualizer.__init__"});

// Each instance gets three lists of its own. Running __init__ again on the same instance puts
// empty lists in their place, so the finders no longer find the earlier figures.
Ref init(Borrowed self, const BoundArguments&) {
  set_attr(self, visualizer_state::figures, empty_list());
  set_attr(self, visualizer_state::figures3d, empty_list());
  set_attr(self, visualizer_state::native_figures, empty_list());
  return none();
}

// The three signatures take their parameters from one function, so find_or_create can read num,
// figsize, ppu and the further keywords by the same names whichever finder was called.
Signature figure_signature(figures::figure_parameters("Visualizer.figure"), "Figure");
Signature figure3d_signature(figures::figure_parameters("Visualizer.figure3d"), "Figure3D");
Signature native_figure_signature(figures::figure_parameters("Visualizer.native_figure"), "NativeFigure");

// These objects are template arguments of finder, taken by reference, so they need static storage
// and cannot be locals. Each ties together a list, the class whose instances go into it and the
// finder's name for warnings; a mismatched row would file figures under the wrong kind.
const FigureKind kFigures{visualizer_state::figures, module_names::figure, "figure"};
const FigureKind kFigures3d{visualizer_state::figures3d, module_names::figure3d, "figure3d"};
const FigureKind kNativeFigures{visualizer_state::native_figures, module_names::native_figure, "native_figure"};

// Passing the kind as a template argument gives each finder a plain function of its own, with the
// kind built in, as the method table needs.
template <const FigureKind& Kind>
Ref finder(Borrowed self, const BoundArguments& arguments) {
  return find_or_create(self, Kind, arguments);
}

Signature imshow_signature({"Visualizer.imshow", {{"winname", nullptr, "_Identifier"}, {"mat", nullptr, "_Image"}}},
                           "None");

// The image is checked before the finder is called because nothing here takes a figure out again,
// as the shortcuts do. The result of the check is dropped, and the figure receives mat as the
// script gave it.
Ref imshow(Borrowed self, const BoundArguments& arguments) {
  Borrowed winname = arguments["winname"];
  Borrowed mat = arguments["mat"];
  // A refused image opens no window and keeps no figure.
  explained([&] { figures::checked_image(mat, winname); },
            [&](const PendingError& error) { return two_d_array_hint(mat, error); });
  // Only the name is passed, so a new window gets the default size, and a window found again
  // causes no warning about ignored arguments.
  Ref figure = call_method(self, "figure", {winname});
  call_method(figure, "imshow", {winname, mat});
  return none();
}

Signature getattr_signature({"Visualizer.__getattr__", {{"name"}}});

// Runs only when the ordinary lookup found nothing.
Ref missing_attribute(Borrowed self, const BoundArguments& arguments) {
  // This call never returns, which is why the function has no return statement.
  raise_missing_attribute(self, arguments["name"]);
}

// Every shortcut takes (*args, **kwargs); one shape serves them all.
Signature shortcut_signature({"Visualizer.shortcut", {}, "args", {}, "kwargs"});

// A bad chart option raises before the registry opens a window for the
// chart; the figure then takes the options checked here without checking
// them again. Whether the chart takes an option's name itself is read from
// the method of the axes class that the figure will call.
void check_chart_options(const Shortcut& entry, Borrowed keywords, std::optional<figures::CheckedOptions>& checked) {
  const bool flat = std::string_view(entry.finder) == "figure";
  const figures::ChartAxes kind = flat ? figures::ChartAxes::two_d : figures::ChartAxes::three_d;
  // With no option given, checked stays empty and the axes class is not looked up at all.
  if (!figures::ChartOptions::any_given(keywords, kind)) return;
  // the tables hold views of literals only, NUL-terminated (chart_names.hpp)
  Ref chart = text(entry.chart.data());  // NOLINT(bugprone-suspicious-stringview-data-usage)
  // The lookup uses entry.chart, the name on the axes class, because a 3D shortcut's own name
  // carries a "3d" suffix.
  Ref drawer =
      flat ? figures::chart_drawer(attr(attr(module_name(module_names::matplotlib), "axes"), "Axes"), chart).method
           : attr(module_name(module_names::axes3d), chart);
  checked.emplace(keywords, drawer, kind);
}

// Must agree with the finder that body calls, or the undo would look at the wrong list. Any finder
// other than "figure" counts as 3D, here and in check_chart_options, so a third one needs a branch
// in both.
const InternedName& kept_list_of(const Shortcut& entry) {
  return std::string_view(entry.finder) == "figure" ? visualizer_state::figures : visualizer_state::figures3d;
}

// What generated_methods needs for each index: the Python name and the body. Both read the same
// row of kShortcuts, so a name cannot drift from what it calls.
struct FacadeShortcuts {
  static const char* name(std::size_t index) { return kShortcuts[index].name.data(); }

  // self.<finder>(None).<name>(*args, **kwargs); a chart that fails takes
  // the figure made for it out again, window and all, whatever stopped it:
  // an error of the chart, or a Ctrl-C anywhere in the call, the finder's
  // part included.
  template <std::size_t I>
  static Ref body(Borrowed self, const BoundArguments& arguments) {
    constexpr Shortcut entry = kShortcuts[I];
    // Declared here, not in the check, so that the checked options live through the finder and
    // chart calls below.
    std::optional<figures::CheckedOptions> checked;
    check_chart_options(entry, arguments.var_keyword(), checked);
    const InternedName& list = kept_list_of(entry);
    // Has to be read before the finder runs. With two figures kept, count is 2; the finder appends
    // a third, the chart raises, and the undo removes index 2 because 3 is 2 + 1. Had an
    // overridden finder returned a kept figure, the length would still be 2 and nothing would be
    // removed.
    const KeptBefore before = kept_before(self, list);
    // Lives outside both lambdas so the undo can see it. It is still empty if the finder itself
    // was stopped, and forget_made_figure then judges by the list's growth alone.
    Ref figure;
    undo_on_error(
        [&] {
          // None as the identifier matches no kept figure, so the chart gets a new one.
          figure = call_method(self, entry.finder, {none()});
          // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): a view of a literal, as above
          call(attr(figure, entry.name.data()), arguments.var_positional(), arguments.var_keyword());
        },
        [&] { forget_made_figure(self, list, before, figure); });
    // The chart's own return value is dropped; the script gets None.
    return none();
  }
};

// The three finders share one docstring, told apart by name and class.
std::string finder_doc(const char* kind, const char* class_name) {
  return std::string("Find the ") + kind + " with identifier ``num``, or create and keep a new one.\n\n" +
         "Parameters\n"
         "----------\n"
         "num : int, float or str, optional\n"
         "    Figure identifier. None (the default) matches no figure: every call\n"
         "    without it creates a new figure named after the time of day.\n"
         "figsize : pair of numbers, optional\n"
         "    Window size in units, used only when a figure is created.\n"
         "ppu : number, optional\n"
         "    Pixels per unit, used only when a figure is created.\n"
         "**kwargs\n"
         "    Further keywords for the constructor of a new figure.\n\n"
         "Returns\n"
         "-------\n" +
         class_name + "\n    The first kept figure whose ``is_instance(num)`` is true, else the new one.\n";
}

}  // namespace

MethodTable& visualizer_methods() {
  // The table below is given c_str() pointers into these strings, so they are kept in statics and
  // not in temporaries.
  static Lasting<std::string> figure_doc([] { return finder_doc("2D figure", "Figure"); });
  static Lasting<std::string> figure3d_doc([] { return finder_doc("3D figure", "Figure3D"); });
  static Lasting<std::string> native_figure_doc([] { return finder_doc("native plot window", "NativeFigure"); });
  // The second group is sized by kShortcuts, so a chart added to the figures' name tables gets its
  // method here without an edit.
  static Lasting<MethodTable> methods([] {
    return MethodTable{
        {
            method<init_signature, init>("__init__",
                                         "Create a facade with no figures: it keeps every figure it creates, in\n"
                                         "``_figures``, ``_figures3d`` and ``_native_figures``.\n"),
            method<figure_signature, finder<kFigures>>("figure", figure_doc->c_str()),
            method<figure3d_signature, finder<kFigures3d>>("figure3d", figure3d_doc->c_str()),
            method<native_figure_signature, finder<kNativeFigures>>("native_figure", native_figure_doc->c_str()),
            hinted_method<imshow_signature, imshow, imshow_binding_hint>(
                "imshow",
                "Show an image in the window named ``winname``.\n\n"
                "The name is the identifier of a 2D figure: the first call with a name\n"
                "opens its window, later calls with it replace the picture.\n\n"
                "Parameters\n"
                "----------\n"
                "winname : int, float or str\n"
                "    Window name, used as the figure identifier.\n"
                "mat : numpy.ndarray or array-like\n"
                "    A uint8 image: height x width x 4 (RGBA), height x width x 3 (RGB)\n"
                "    or height x width (gray), or an object with the array protocol,\n"
                "    as Figure.imshow takes it. Anything else raises ValueError before\n"
                "    a window opens or a figure is kept.\n"),
            method<getattr_signature, missing_attribute>(
                "__getattr__",
                "Raise the AttributeError of a name the Visualizer does not have.\n\n"
                "Called only when the ordinary lookup finds nothing. Where a chart\n"
                "shortcut or finder is close to the name, the message names it:\n"
                "``viz.polt`` says \"Did you mean: 'plot'?\".\n\n"
                "Parameters\n"
                "----------\n"
                "name : str\n"
                "    The name that was looked up.\n"),
        },
        generated_methods<shortcut_signature, FacadeShortcuts>(std::make_index_sequence<kShortcuts.size()>()),
    };
  });
  return *methods;
}

}  // namespace dv::facade
