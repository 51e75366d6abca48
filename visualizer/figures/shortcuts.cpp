/*
 * Turns a plot shortcut into a call of the instance's `_render`, with the chart name added as a
 * keyword.
 */
#include "shortcuts.hpp"

#include "../core/access.hpp"
#include "../core/exit_wait.hpp"

namespace dv::figures {

using namespace dv::core;

Signature shortcut_signature({"shortcut", {}, "args", {}, "kwargs"});

void forward_to_render(Borrowed self, const char* chart, const BoundArguments& arguments) {
  // A subclass's own _render draws in this call too.
  const CountedCall counted;
  // A call that is not admitted returns before `_render` is even looked up.
  if (!counted.admitted()) return;
  Ref render = attr(self, "_render");
  Ref fixed = dict_of({"plot_method"_a = text(chart)});
  Ref keywords = merge_keywords(render, fixed, arguments.var_keyword());
  call(render, arguments.var_positional(), keywords);
}

}  // namespace dv::figures
