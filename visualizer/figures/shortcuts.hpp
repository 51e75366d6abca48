// The plot shortcut methods of a rendered figure, generated from a table of
// names (chart_names.hpp).
//
// Each shortcut is `name(self, *args, **kwargs)` and does what
//   self._render(*args, plot_method=<chart>, **kwargs)
// does: `_render` is looked up on the instance (a subclass's wins), and a
// caller's own `plot_method` is the TypeError of a keyword given twice.
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

#include "../core/arguments.hpp"
#include "../core/classes.hpp"
#include "../core/making.hpp"

namespace dv::figures {

// (self, /, *args, **kwargs), shared by every shortcut.
extern core::Signature shortcut_signature;

void forward_to_render(core::Borrowed self, const char* chart, const core::BoundArguments& arguments);

template <const auto& Table>
struct RenderShortcuts {
  static const char* name(std::size_t index) { return Table[index].name.data(); }

  template <std::size_t I>
  static core::Ref body(core::Borrowed self, const core::BoundArguments& arguments) {
    // the tables hold views of literals only, NUL-terminated (chart_names.hpp)
    forward_to_render(self, Table[I].chart.data(), arguments);  // NOLINT(bugprone-suspicious-stringview-data-usage)
    return core::none();
  }
};

// The shortcut methods of `Table`, in table order.
template <const auto& Table>
std::vector<core::Method> shortcut_methods() {
  constexpr std::size_t count = std::tuple_size_v<std::decay_t<decltype(Table)>>;
  return core::generated_methods<shortcut_signature, RenderShortcuts<Table>>(std::make_index_sequence<count>());
}

}  // namespace dv::figures
