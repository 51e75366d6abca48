#include "pyplot_current.hpp"

#include "../core/access.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"

namespace dv::figures {

using namespace dv::core;

namespace {

bool same_object(Borrowed left, Borrowed right) { return left.get() == right.get(); }

// pyplot's register of its figures, the one plt.gcf() reads.
Ref figure_register() { return attr(import_module("matplotlib._pylab_helpers"), "Gcf"); }

// The number pyplot would give its next figure: one more than the largest.
Ref next_number(Borrowed pyplot) {
  Ref numbers = call_method(pyplot, "get_fignums", {});
  if (length(numbers) == 0) return integer(1);
  return add(call(attr(import_module("builtins"), "max"), {numbers}), integer(1));
}

}  // namespace

Ref lend_to_pyplot(Borrowed figure) {
  Ref modules = attr(import_module("sys"), "modules");
  Ref pyplot = call_method(modules, "get", {text("matplotlib.pyplot")});
  if (same_object(pyplot, none_object())) return none();
  Ref register_ = figure_register();
  Ref previous = call_method(register_, "get_active", {});
  Ref manager_class = attr(import_module("matplotlib.backend_bases"), "FigureManagerBase");
  Ref manager = call(manager_class, {attr(figure, "canvas"), next_number(pyplot)});
  call_method(register_, "set_active", {manager});
  return tuple({manager, previous});
}

void give_back_to_pyplot(Borrowed lent) {
  if (same_object(lent, none_object())) return;
  Ref manager = item(lent, 0);
  Ref previous = item(lent, 1);
  Ref register_ = figure_register();
  Ref figures = attr(register_, "figs");
  Ref number = attr(manager, "num");
  const bool current = same_object(call_method(register_, "get_active", {}), manager);
  if (same_object(call_method(figures, "get", {number}), manager)) call_method(figures, "pop", {number});
  // The handlers the manager connected to the canvas, and the canvas's
  // link to it: what makes pyplot take a figure for one of its own.
  Ref canvas = attr(manager, "canvas");
  for (const char* handler : {"key_press_handler_id", "button_press_handler_id"}) {
    Ref id = attr_if_present(manager, handler);
    if (id && !same_object(id, none_object())) call_method(canvas, "mpl_disconnect", {id});
  }
  if (same_object(attr(canvas, "manager"), manager)) set_attr(canvas, "manager", none());
  const bool previous_open = !same_object(previous, none_object()) &&
                             same_object(call_method(figures, "get", {attr(previous, "num")}), previous);
  if (current && previous_open) call_method(register_, "set_active", {previous});
}

}  // namespace dv::figures
