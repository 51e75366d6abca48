#include "registry.hpp"

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../figures/window_base.hpp"
#include "../figures/window_state.hpp"
#include "../toolkit/ui.hpp"
#include "mistakes.hpp"

namespace dv::facade {
namespace {

using namespace dv::core;

const InternedName kIsInstance("is_instance");

// The first figure whose is_instance(num) is true, the live list walked as a
// for loop walks it: each figure is asked, so a subclass's override, a
// rebound method or an object of another kind answers for itself.
Ref first_carrying(Borrowed figures, Borrowed num) {
  return first_of(figures, [&](Borrowed figure) { return is_true(call_method(figure, kIsInstance, num)); });
}

}  // namespace

Ref find_or_create(Borrowed visualizer, const FigureKind& kind, const BoundArguments& arguments) {
  Ref figures = attr(visualizer, kind.list_attribute);
  Borrowed num = arguments["num"];

  Ref found = first_carrying(figures, num);
  if (found) {
    warn_unused_finder_arguments(kind.finder, found, arguments);
    return found;
  }

  Ref figure_class = module_name(kind.class_name);
  Ref positional = tuple({num, arguments["figsize"], arguments["ppu"]});
  Ref figure = call(figure_class, positional, arguments.var_keyword());
  // Read again: the constructor (a script's subclass) may have rebound it.
  call_method(attr(visualizer, kind.list_attribute), "append", {figure});
  return figure;
}

KeptBefore kept_before(Borrowed visualizer, const InternedName& list_attribute) {
  Ref list = attr_if_present(visualizer, list_attribute.text());
  if (!list) return {};
  return {list, length_or_unknown(list)};
}

void forget_made_figure(Borrowed visualizer, const InternedName& list_attribute, const KeptBefore& before,
                        Borrowed figure) {
  Ref list = attr(visualizer, list_attribute);
  const Py_ssize_t count = length(list);
  if (count == 0) return;
  Ref last = item(list, count - 1);
  if (figure.get() != nullptr ? last.get() != figure.get() : list.get() != before.list.get()) return;
  // The same list grew by one, or the constructor made a new one (as a
  // script's subclass may) and the figure went into that.
  if (list.get() == before.list.get() && count != before.count + 1) return;
  delete_item(list, count - 1);
  toolkit::destroy_window(attr(last, figures::window_state::window));
}

}  // namespace dv::facade
