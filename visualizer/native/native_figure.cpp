#include "native_figure.hpp"

#include "../core/classes.hpp"
#include "../core/context.hpp"
#include "../core/names.hpp"
#include "../core/objects.hpp"
#include "../figures/figure_parameters.hpp"
#include "../figures/identifier.hpp"
#include "../figures/window_base.hpp"
#include "../toolkit/ui.hpp"
#include "panel_defaults.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

// The class this module object made: super() needs it.
PerModule native_figure_class;

constexpr long kPanelGap = 15;

Signature init_signature(figures::figure_parameters("NativeFigure.__init__"));

Ref init(Borrowed self, const BoundArguments& arguments) {
  figures::call_base_constructor(native_figure_class, self, "Native figure", arguments);
  set_attr(self, "_native_plots", empty_list());
  return none();
}

Signature getitem_signature({"NativeFigure.__getitem__", {{"uid"}}});

// The first panel whose identifier equals `uid`, compared as given (3 does
// not find "3"); None when there is none.
Ref panel_with_uid(Borrowed self, const BoundArguments& arguments) {
  Borrowed uid = arguments["uid"];
  Ref found = first_of(attr(self, "_native_plots"),
                       [&](Borrowed panel) { return equals_is_true(attr(panel, "_uid"), uid); });
  return found ? found : none();
}

// Positional order of add_plot; uid comes last here, first in NativePlot.
Signature add_plot_signature({"NativeFigure.add_plot",
                              {{"title", default_title},
                               {"lines", default_lines},
                               {"colors", default_colors},
                               {"xlim", none},
                               {"ylim", none},
                               {"window_size", default_window_size},
                               {"theme", default_theme},
                               {"uid", none}}});

constexpr const char* kPanelArguments[] = {"title", "lines", "colors", "xlim", "ylim", "window_size", "theme"};

// self.NativePlot(uid=..., title=..., ...): a script's subclass wins.
Ref new_panel(Borrowed self, Borrowed uid, const BoundArguments& arguments) {
  Ref keywords = empty_dict();
  set_item(keywords, "uid", uid);
  for (const char* name : kPanelArguments) set_item(keywords, name, arguments[name]);
  return call(attr(self, "NativePlot"), tuple({}), keywords);
}

// The window's frame holds one child, so adding a panel rebuilds the whole
// content: every panel drawn again, each followed by a spacer.
void rebuild_content(Borrowed self) {
  Ref frame = toolkit::content_frame(attr(self, "_window"));
  with_context(frame, [&] {
    with_context(toolkit::vertical_stack_of_height(0), [&] {
      for_each(attr(self, "_native_plots"), [](Borrowed panel) {
        call_method(panel, "draw", {});
        toolkit::spacer(kPanelGap);
      });
    });
  });
}

// del self._native_plots[i] for the last i where the entry is `panel`.
void remove_panel(Borrowed self, Borrowed panel) {
  Ref panels = attr(self, "_native_plots");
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
  Ref panels = attr(self, "_native_plots");
  call_method(panels, "append", {panel});
  undo_on_exception([&] { rebuild_content(self); },
                    [&] {
                      remove_panel(self, panel);
                      rebuild_content(self);
                    });
  return item(attr(self, "_native_plots"), -1);
}

PyMethodDef methods[] = {
    method_entry("__init__", method_boundary<init_signature, init>,
                 "__init__($self, /, num=None, figsize=(6.4, 4.8), ppu=100.0, **kwargs)\n--\n\n"
                 "Open a window for native live plot panels, titled\n"
                 "\"Native figure: <identifier>\".\n\n"
                 "The window is shown at once and holds no panel until ``add_plot``.\n\n"
                 "Parameters\n"
                 "----------\n"
                 "num : int, float or str, optional\n"
                 "    Figure identifier, stored as text in ``_num``. When omitted, the\n"
                 "    current local time of day (\"HH:MM:SS.ffffff\") is used.\n"
                 "figsize : pair of numbers, optional\n"
                 "    Width and height of the window in units; default (6.4, 4.8).\n"
                 "ppu : number, optional\n"
                 "    Pixels per unit; default 100.0.\n"
                 "**kwargs\n"
                 "    Passed on to the window base, which ignores them. ``prefix`` is\n"
                 "    refused: the title prefix is always \"Native figure\".\n"),
    method_entry("__getitem__", method_boundary<getitem_signature, panel_with_uid>,
                 "__getitem__($self, /, uid)\n--\n\n"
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
    method_entry("add_plot", method_boundary<add_plot_signature, add_plot>,
                 "add_plot($self, /, title='', lines=1, colors=[], xlim=None, ylim=None, "
                 "window_size=250, theme='light', uid=None)\n--\n\n"
                 "Add a panel at the bottom of the window and draw all panels again.\n\n"
                 "Parameters\n"
                 "----------\n"
                 "title : str, optional\n"
                 "    Shown above the panel; nothing is shown when empty.\n"
                 "lines : int, optional\n"
                 "    Number of lines in the panel; default 1.\n"
                 "colors : list, optional\n"
                 "    One colour specification per line (anything\n"
                 "    ``matplotlib.colors.to_hex`` reads); used only when it holds\n"
                 "    exactly ``lines`` entries, otherwise table colours are used.\n"
                 "xlim : object, optional\n"
                 "    Stored only; it has no effect.\n"
                 "ylim : (min, max), optional\n"
                 "    Fixed range of the value axis; None scales to the data.\n"
                 "window_size : int or None, optional\n"
                 "    Samples kept per line; default 250. None, 0 or a negative\n"
                 "    number keeps every sample in a growing list.\n"
                 "theme : str, optional\n"
                 "    \"dark\" or \"light\" (the default): the panel's background.\n"
                 "uid : object, optional\n"
                 "    Identifier of the panel; when false (None, \"\", 0) the current\n"
                 "    local time of day is used.\n\n"
                 "Returns\n"
                 "-------\n"
                 "NativeFigure.NativePlot\n"
                 "    The new panel, drawn and ready for ``add_data``.\n"),
};

}  // namespace

core::Ref create_native_figure_class(core::Borrowed window_base, core::Borrowed native_plot) {
  for (Signature* signature : {&init_signature, &getitem_signature, &add_plot_signature}) signature->make_defaults();
  Ref body = empty_dict();
  set_item(body, "NativePlot", native_plot);
  Ref cls = create_class("NativeFigure", "NativeFigure", {window_base}, body);
  native_figure_class.reset(cls);
  add_methods(cls, methods);
  return cls;
}

}  // namespace dv::native
