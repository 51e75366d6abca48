#include "registry.hpp"

#include "../core/module_names.hpp"
#include "../core/names.hpp"
#include "../core/objects.hpp"

namespace dv::facade {

using namespace dv::core;

Ref find_or_create(Borrowed visualizer, const FigureKind& kind, const BoundArguments& arguments) {
  Ref figures = attr(visualizer, kind.list_attribute);
  Borrowed num = arguments["num"];

  // The live list is walked, as a for loop over it walks it.
  static const Name is_instance("is_instance");
  Ref found = first_of(figures, [&](Borrowed figure) { return is_true(call_method(figure, is_instance, num)); });
  if (found) return found;

  Ref figure_class = module_name(kind.class_name);
  Ref positional = tuple({num, arguments["figsize"], arguments["ppu"]});
  Ref figure = call(figure_class, positional, arguments.var_keyword());
  // Read again: the constructor (a script's subclass) may have rebound it.
  call_method(attr(visualizer, kind.list_attribute), "append", {figure});
  return figure;
}

}  // namespace dv::facade
