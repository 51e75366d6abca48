// Module entry of _data_visualizer: PyInit, the start-up and class creation.
//
// The start-up binds the libraries the classes use to module names, makes
// sure numpy and matplotlib import (installing a missing one through the
// host's installer), then creates the classes. Any error ends the import and
// leaves no module registered.
#include <string>

#include "core/access.hpp"
#include "core/arguments.hpp"
#include "core/bound_names.hpp"
#include "core/classes.hpp"
#include "core/exit_wait.hpp"
#include "core/explained.hpp"
#include "core/making.hpp"
#include "core/module_definition.hpp"
#include "core/one_interpreter.hpp"
#include "facade/visualizer.hpp"
#include "figures/chart_options.hpp"
#include "figures/drawing.hpp"
#include "figures/figure.hpp"
#include "figures/figure3d.hpp"
#include "figures/window_base.hpp"
#include "module_names.hpp"
#include "native/native_figure.hpp"
#include "native/native_plot.hpp"
#include "native/value_range.hpp"
#include "toolkit/installer.hpp"

namespace dv {
namespace {

using core::Ref;

using core::import_module;

Ref import_from(const char* module, const char* name) { return core::attr(import_module(module), name); }

// Imports `package`; only when that first import raises ImportError (or its
// ModuleNotFoundError), announces it, asks the installer once, imports again.
Ref import_or_install(const char* package, const char* announcement) {
  if (Ref module = core::import_if_present(package)) return module;
  core::print_line(announcement);
  toolkit::install_package(package);
  return import_module(package);
}

// Without the host's own packages (a script started outside the host) the
// ImportError says where the stand-in for them is.
Ref import_host_package(const char* package) {
  return core::explained([&] { return import_module(package); },
                         [&](const core::PendingError& error) -> std::string {
                           Ref missing = core::attr(error.value(), "name");
                           if (!core::is_text(missing, "omni") && !core::is_text(missing, "omni.ui")) return {};
                           return core::utf8(core::str(error.value())) +
                                  ": _data_visualizer runs inside the host application, whose Python provides omni.ui. "
                                  "To run a script outside it, use the headless host, the host/ folder of the "
                                  "_data_visualizer repository: put that folder on the path "
                                  "(PYTHONPATH=path/to/repository/host python my_script.py), or run the script with "
                                  "PYTHONPATH=path/to/repository/host python -m headless.run my_script.py";
                         });
}

void create_classes() {
  Ref window_base = figures::window_base_class.create({});
  core::bind_name(module_names::window_base, window_base);
  figures::drawing_class.create({});
  Ref figure = figures::figure_class.create({window_base});
  core::bind_name(module_names::figure, figure);
  Ref figure3d = figures::figure3d_class.create({window_base});
  core::bind_name(module_names::figure3d, figure3d);
  native::prepare_value_range();
  figures::prepare_chart_options();
  Ref native_plot = native::native_plot_class.create({});
  Ref native_figure = native::native_figure_class.create(
      {window_base}, core::dict_of({{native::panel_class_attribute.text(), native_plot}}));
  core::bind_name(module_names::native_figure, native_figure);
  figures::remember_picture_classes({figure, figure3d});
  core::bind_name(module_names::visualizer, facade::visualizer_class.create({}));
}

void start_up() {
  core::prepare_exit_wait();
  core::bind_name(module_names::datetime, import_module("datetime"));
  core::bind_name(module_names::collections, import_module("collections"));
  core::bind_name(module_names::omni, import_host_package("omni"));
  core::bind_name(module_names::ui, import_host_package("omni.ui"));
  core::bind_name(module_names::np, import_or_install("numpy", "numpy not found. attempting to install..."));
  core::bind_name(module_names::matplotlib,
                  import_or_install("matplotlib", "matplotlib not found. attempting to install..."));
  core::bind_name(module_names::matplotlib_figure, import_from("matplotlib.figure", "Figure"));
  core::bind_name(module_names::matplotlib_canvas, import_from("matplotlib.backends.backend_agg", "FigureCanvasAgg"));
  core::bind_name(module_names::axes3d, import_from("mpl_toolkits.mplot3d", "Axes3D"));
  create_classes();
}

// Multi-phase initialisation: every import makes a new module object and
// runs the whole start-up on it, so a second module object after
// `del sys.modules["_data_visualizer"]` has a namespace and classes of its own.
// Another interpreter is refused (one_interpreter.hpp).
int execute_module(PyObject* module) {
  return core::guarded_status([module] {
    core::claim_interpreter();
    core::ModuleScope scope = core::ModuleScope::starting(module);
    start_up();
    scope.keep_module();
  });
}

// Made at the first PyInit call (one definition per process).
PyModuleDef& module_definition() { return core::module_definition("_data_visualizer", execute_module); }

}  // namespace
}  // namespace dv

// PyInit_ and the module's name: the name the interpreter looks for, reserved
// or not. Before 3.9 PyMODINIT_FUNC carries no visibility attribute, and the build
// hides every symbol by default: the interpreter must still find this one.
// On Windows PyMODINIT_FUNC exports it (dllexport), and a declaration before
// it without that attribute is an error for MinGW and Clang.
#if defined(__GNUC__) && !defined(_WIN32)
extern "C" __attribute__((visibility("default")))
PyObject* PyInit__data_visualizer();  // NOLINT(bugprone-reserved-identifier)
#endif
PyMODINIT_FUNC PyInit__data_visualizer() { return dv::core::initialised_definition(dv::module_definition()); }
