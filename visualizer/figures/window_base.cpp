#include "window_base.hpp"

#include "../core/classes.hpp"
#include "../core/names.hpp"
#include "../core/objects.hpp"
#include "../toolkit/ui.hpp"
#include "figure_parameters.hpp"
#include "identifier.hpp"

namespace dv::figures {
namespace {

using namespace dv::core;

Signature init_signature({"AbstactFigure.__init__",
                          {{"prefix"}, {"num", none}, {"figsize", default_figsize}, {"ppu", default_ppu}},
                          nullptr,
                          {},
                          "kwargs"});

Ref init(Borrowed self, const BoundArguments& arguments) {
  Ref num = normalise_identifier(arguments["num"]);
  set_attr(self, "_num", num);
  set_attr(self, "_ppu", arguments["ppu"]);
  set_attr(self, "_figsize", arguments["figsize"]);

  Ref figsize = attr(self, "_figsize");
  Ref ppu = attr(self, "_ppu");
  // int() truncates toward zero: 5.1 * 100 is 509.99..., a width of 509.
  Ref width = to_int(multiply(item(figsize, 0), ppu));
  Ref height = to_int(multiply(item(figsize, 1), ppu));

  Ref title = concat_text({str(arguments["prefix"]), text(": "), num});
  set_attr(self, "_window", toolkit::window(title, width, height));
  return none();
}

Signature is_instance_signature({"AbstactFigure.is_instance", {{"num", none}}});

Ref is_instance(Borrowed self, const BoundArguments& arguments) {
  Borrowed num = arguments["num"];
  if (equals_is_true(num, Py_None)) return boolean(false);
  // Identifiers are compared in their stored text form: 3 finds "3", 3.0 does not.
  Ref key = is_exact_int_or_float(num) ? str(num) : num.ref();
  static const Name stored("_num");
  return boolean(equals_is_true(attr(self, stored), key));
}

PyMethodDef methods[] = {
    method_entry("__init__", method_boundary<init_signature, init>,
                 "__init__($self, /, prefix, num=None, figsize=(6.4, 4.8), ppu=100.0, **kwargs)\n--\n\n"
                 "Open a figure window, titled \"<prefix>: <identifier>\" and shown at once.\n\n"
                 "Parameters\n"
                 "----------\n"
                 "prefix : str\n"
                 "    First part of the window title.\n"
                 "num : int, float or str, optional\n"
                 "    Figure identifier, stored as text in ``_num``. When omitted, the\n"
                 "    current local time of day (\"HH:MM:SS.ffffff\") is used.\n"
                 "figsize : pair of numbers, optional\n"
                 "    Width and height of the window in units; default (6.4, 4.8).\n"
                 "ppu : number, optional\n"
                 "    Pixels per unit; default 100.0. The window is\n"
                 "    int(figsize[0] * ppu) by int(figsize[1] * ppu) pixels.\n"
                 "**kwargs\n"
                 "    Accepted and ignored.\n"),
    method_entry("is_instance", method_boundary<is_instance_signature, is_instance>,
                 "is_instance($self, /, num=None)\n--\n\n"
                 "Tell whether this figure carries the identifier ``num``.\n\n"
                 "Parameters\n"
                 "----------\n"
                 "num : int, float or str, optional\n"
                 "    The identifier to test. An int or float is compared in its text\n"
                 "    form, so 3 and \"3\" name the same figure while 3.0 does not.\n\n"
                 "Returns\n"
                 "-------\n"
                 "bool\n"
                 "    False for None; otherwise whether the identifiers are equal.\n"),
};

}  // namespace

Ref create_window_base_class() {
  init_signature.make_defaults();
  is_instance_signature.make_defaults();
  Ref cls = create_class("AbstactFigure", "AbstactFigure", {});
  add_methods(cls, methods);
  return cls;
}

void call_base_constructor(Borrowed cls, Borrowed self, const char* prefix, const BoundArguments& arguments) {
  Ref fixed = empty_dict();
  set_item(fixed, "prefix", text(prefix));
  set_item(fixed, "num", arguments["num"]);
  set_item(fixed, "figsize", arguments["figsize"]);
  set_item(fixed, "ppu", arguments["ppu"]);
  Ref base_init = super_attr(cls, self, "__init__");
  Ref keywords = merge_keywords(base_init, fixed, arguments.var_keyword());
  call(base_init, tuple({}), keywords);
}

}  // namespace dv::figures
