#include "native_figure.hpp"

#include "../core/access.hpp"
#include "../core/classes.hpp"
#include "../core/context.hpp"
#include "../core/lasting.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../figures/figure_parameters.hpp"
#include "../figures/identifier.hpp"
#include "../figures/window_base.hpp"
#include "../figures/window_state.hpp"
#include "../toolkit/ui.hpp"
#include "panel_parameters.hpp"
#include "panel_state.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

constexpr long kPanelGap = 15;

Signature init_signature(figures::figure_parameters("NativeFigure.__init__"));

Ref init(Borrowed self, const BoundArguments& arguments) {
  figures::call_base_constructor(native_figure_class.made(), self, "Native figure", arguments);
  set_attr(self, figures::window_state::native_plots, empty_list());
  return none();
}

Signature getitem_signature({"NativeFigure.__getitem__", {{"uid", nullptr, "object"}}},
                            "NativeFigure.NativePlot | None");

// The first panel whose identifier equals `uid`, compared as given (3 does
// not find "3"); None when there is none.
Ref panel_with_uid(Borrowed self, const BoundArguments& arguments) {
  Borrowed uid = arguments["uid"];
  Ref found = first_of(attr(self, figures::window_state::native_plots),
                       [&](Borrowed panel) { return equal(attr(panel, panel_state::uid), uid); });
  return found ? found : none();
}

Signature add_plot_signature(add_plot_parameters("NativeFigure.add_plot"), "NativeFigure.NativePlot");

// self.NativePlot(uid=..., title=..., ...): a script's subclass wins.
Ref new_panel(Borrowed self, Borrowed uid, const BoundArguments& arguments) {
  Ref keywords = dict_of({"uid"_a = uid});
  for (const Parameter& parameter : panel_parameters) dict_set(keywords, parameter.name, arguments[parameter.name]);
  // An option is handed on only when given, so that a script's own panel
  // class that takes only the parameters above keeps working.
  for (const Parameter& parameter : panel_options) {
    Borrowed value = arguments[parameter.name];
    const bool absent = parameter.make_default == core::none ? value.get() == none_object().get() : !is_true(value);
    if (!absent) dict_set(keywords, parameter.name, value);
  }
  return call(attr(self, panel_class_attribute), tuple({}), keywords);
}

// The window's frame holds one child, so adding a panel rebuilds the whole
// content: every panel drawn again, each followed by a spacer.
void rebuild_content(Borrowed self) {
  Ref frame = toolkit::content_frame(attr(self, figures::window_state::window));
  with_context(frame, [&] {
    with_context(toolkit::vertical_stack_of_height(0), [&] {
      for_each(attr(self, figures::window_state::native_plots), [](Borrowed panel) {
        call_method(panel, "draw", {});
        toolkit::spacer(kPanelGap);
      });
    });
  });
}

// del self._native_plots[i] for the last i where the entry is `panel`.
void remove_panel(Borrowed self, Borrowed panel) {
  Ref panels = attr(self, figures::window_state::native_plots);
  for (Py_ssize_t index = length(panels) - 1; index >= 0; --index) {
    if (item(panels, index).get() == panel.get()) {
      delete_item(panels, index);
      return;
    }
  }
}

// All or nothing: a panel whose drawing fails is taken out again and the
// window shows the panels it showed before, so that one bad panel does not
// make every later add_plot fail the same way.
Ref add_plot(Borrowed self, const BoundArguments& arguments) {
  Borrowed given_uid = arguments["uid"];
  Ref uid = is_true(given_uid) ? given_uid.ref() : figures::time_of_day_text();
  Ref panel = new_panel(self, uid, arguments);
  Ref window = attr(self, figures::window_state::window);
  set_attr(panel, panel_state::window, window);
  if (!toolkit::is_visible(window)) toolkit::make_visible(window);
  Ref panels = attr(self, figures::window_state::native_plots);
  call_method(panels, "append", {panel});
  undo_on_exception([&] { rebuild_content(self); },
                    [&] {
                      remove_panel(self, panel);
                      rebuild_content(self);
                    });
  return item(attr(self, figures::window_state::native_plots), -1);
}

}  // namespace

MethodTable& native_figure_methods() {
  static Lasting<MethodTable> methods([] {
    return MethodTable{{
        method<init_signature, init>("__init__",
                                     "Open a window for native live plot panels, titled\n"
                                     "\"Native figure: <identifier>\".\n\n"
                                     "The window is shown at once and holds no panel until ``add_plot``.\n\n"
                                     "Parameters\n"
                                     "----------\n" NUM_PARAMETER_DOC "figsize : pair of numbers, optional\n"
                                     "    Width and height of the window in units; default {default figsize}.\n"
                                     "ppu : number, optional\n"
                                     "    Pixels per unit; default {default ppu}.\n"
                                     "**kwargs\n"
                                     "    Passed on to the window base, which ignores them. ``prefix`` is\n"
                                     "    refused: the title prefix is always \"Native figure\".\n"),
        method<getitem_signature, panel_with_uid>(
            "__getitem__",
            "Find a panel by its identifier.\n\n"
            "Parameters\n"
            "----------\n"
            "uid : object\n"
            "    Compared with each panel's identifier as it is: 3 does not find a\n"
            "    panel whose identifier is \"3\".\n\n"
            "Returns\n"
            "-------\n"
            "NativeFigure.NativePlot or None\n"
            "    The first panel added with that identifier, or None.\n"),
        method<add_plot_signature, add_plot>("add_plot",
                                             "Add a panel at the bottom of the window and draw all panels again.\n\n"
                                             "Parameters\n"
                                             "----------\n" PANEL_PARAMETERS_DOC "uid : object, optional\n"
                                             "    Identifier of the panel; when false (None, \"\", 0) the current\n"
                                             "    local time of day is used.\n" PANEL_OPTIONS_DOC "\n"
                                             "Returns\n"
                                             "-------\n"
                                             "NativeFigure.NativePlot\n"
                                             "    The new panel, drawn and ready for ``add_data``.\n"),
    }};
  });
  return *methods;
}

}  // namespace dv::native
