#include "visualizer.hpp"

#include <array>
#include <string>
#include <utility>

#include "../core/classes.hpp"
#include "../core/objects.hpp"
#include "../figures/figure_parameters.hpp"
#include "registry.hpp"
#include "shortcut_names.hpp"

namespace dv::facade {
namespace {

using namespace dv::core;

Signature init_signature({"Visualizer.__init__"});

Ref init(Borrowed self, const BoundArguments&) {
  set_attr(self, "_figures", empty_list());
  set_attr(self, "_figures3d", empty_list());
  set_attr(self, "_native_figures", empty_list());
  return none();
}

Signature figure_signature(figures::figure_parameters("Visualizer.figure"));
Signature figure3d_signature(figures::figure_parameters("Visualizer.figure3d"));
Signature native_figure_signature(figures::figure_parameters("Visualizer.native_figure"));

constexpr FigureKind kFigures{"_figures", "Figure"};
constexpr FigureKind kFigures3d{"_figures3d", "Figure3D"};
constexpr FigureKind kNativeFigures{"_native_figures", "NativeFigure"};

template <const FigureKind& Kind>
Ref finder(Borrowed self, const BoundArguments& arguments) {
  return find_or_create(self, Kind, arguments);
}

Signature imshow_signature({"Visualizer.imshow", {{"winname"}, {"mat"}}});

Ref imshow(Borrowed self, const BoundArguments& arguments) {
  Borrowed winname = arguments["winname"];
  Ref figure = call_method(self, "figure", {winname});
  call_method(figure, "imshow", {winname, arguments["mat"]});
  return none();
}

// Every shortcut takes (*args, **kwargs); one shape serves them all.
Signature shortcut_signature({"Visualizer.shortcut", {}, "args", {}, "kwargs"});

template <std::size_t Index>
Ref shortcut(Borrowed self, const BoundArguments& arguments) {
  constexpr Shortcut entry = kShortcuts[Index];
  Ref figure = call_method(self, entry.finder, {Py_None});
  call(attr(figure, entry.name), arguments.var_positional(), arguments.var_keyword());
  return none();
}

// The interpreter reads a method's signature from the start of its doc; the
// shortcuts carry that line only, so they have a signature and no docstring.
std::array<std::string, kShortcuts.size()> shortcut_docs;

template <std::size_t... Index>
std::array<PyMethodDef, sizeof...(Index)> shortcut_entries(std::index_sequence<Index...>) {
  ((shortcut_docs[Index] = std::string(kShortcuts[Index].name) + "($self, /, *args, **kwargs)\n--\n\n"), ...);
  return {method_entry(kShortcuts[Index].name, method_boundary<shortcut_signature, shortcut<Index>>,
                       shortcut_docs[Index].c_str())...};
}

std::array<PyMethodDef, kShortcuts.size()> shortcut_methods;

// The three finders share one docstring, told apart by name and class.
std::string finder_doc(const char* name, const char* kind, const char* class_name) {
  return std::string(name) + "($self, /, num=None, figsize=(6.4, 4.8), ppu=100.0, **kwargs)\n--\n\n" +
         "Find the " + kind + " with identifier ``num``, or create and keep a new one.\n\n" +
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

const std::string figure_doc = finder_doc("figure", "2D figure", "Figure");
const std::string figure3d_doc = finder_doc("figure3d", "3D figure", "Figure3D");
const std::string native_figure_doc = finder_doc("native_figure", "native plot window", "NativeFigure");

PyMethodDef methods[] = {
    method_entry("__init__", method_boundary<init_signature, init>,
                 "__init__($self, /)\n--\n\n"
                 "Create a facade with no figures: it keeps every figure it creates, in\n"
                 "``_figures``, ``_figures3d`` and ``_native_figures``.\n"),
    method_entry("figure", method_boundary<figure_signature, finder<kFigures>>,
                 figure_doc.c_str()),
    method_entry("figure3d", method_boundary<figure3d_signature, finder<kFigures3d>>,
                 figure3d_doc.c_str()),
    method_entry("native_figure", method_boundary<native_figure_signature, finder<kNativeFigures>>,
                 native_figure_doc.c_str()),
    method_entry("imshow", method_boundary<imshow_signature, imshow>,
                 "imshow($self, /, winname, mat)\n--\n\n"
                 "Show an RGBA image in the window named ``winname``.\n\n"
                 "The name is the identifier of a 2D figure: the first call with a name\n"
                 "opens its window, later calls with it replace the picture.\n\n"
                 "Parameters\n"
                 "----------\n"
                 "winname : int, float or str\n"
                 "    Window name, used as the figure identifier.\n"
                 "mat : numpy.ndarray\n"
                 "    Height x width x 4 array of 8-bit RGBA samples.\n"),
};

}  // namespace

Ref create_visualizer_class() {
  for (Signature* signature : {&init_signature, &figure_signature, &figure3d_signature, &native_figure_signature,
                               &imshow_signature, &shortcut_signature})
    signature->make_defaults();
  shortcut_methods = shortcut_entries(std::make_index_sequence<kShortcuts.size()>{});
  Ref cls = create_class("Visualizer", "Visualizer", {});
  add_methods(cls, methods);
  add_methods(cls, shortcut_methods.data(), shortcut_methods.size());
  return cls;
}

}  // namespace dv::facade
