// Plot shortcut methods generated from a table of names (chart_names.hpp):
// one template body, instantiated per table index, and its method table.
//
// Each shortcut is `name(self, *args, **kwargs)` and does what
//   self._render(*args, plot_method=<chart>, **kwargs)
// does: `_render` is looked up on the instance (a subclass's wins), and a
// caller's own `plot_method` is the TypeError of a keyword given twice.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "../core/arguments.hpp"
#include "../core/classes.hpp"
#include "../core/objects.hpp"

namespace dv::figures {

// (self, /, *args, **kwargs), shared by every shortcut.
extern core::Signature shortcut_signature;

void forward_to_render(core::Borrowed self, const char* chart, const core::BoundArguments& arguments);

template <const auto& Table, std::size_t I>
core::Ref shortcut(core::Borrowed self, const core::BoundArguments& arguments) {
  forward_to_render(self, Table[I].chart.data(), arguments);
  return core::none();
}

// The docstring of a shortcut is its signature line alone, so that
// inspect.signature works and no documentation text is shown.
template <const auto& Table, std::size_t I>
struct ShortcutDoc {
  static constexpr std::string_view name = Table[I].name;
  static constexpr std::string_view tail = "($self, /, *args, **kwargs)\n--\n\n";
  static constexpr std::array<char, name.size() + tail.size() + 1> text = [] {
    std::array<char, name.size() + tail.size() + 1> joined{};
    for (std::size_t i = 0; i < name.size(); ++i) joined[i] = name[i];
    for (std::size_t i = 0; i < tail.size(); ++i) joined[name.size() + i] = tail[i];
    return joined;
  }();
};

template <const auto& Table, std::size_t... I>
std::array<PyMethodDef, sizeof...(I)> shortcut_entries(std::index_sequence<I...>) {
  return {{core::method_entry(Table[I].name.data(), core::method_boundary<shortcut_signature, shortcut<Table, I>>,
                              ShortcutDoc<Table, I>::text.data())...}};
}

// The method table of every shortcut in `Table`, in table order; static
// storage, as the method descriptors point into it.
template <const auto& Table>
std::array<PyMethodDef, std::tuple_size_v<std::decay_t<decltype(Table)>>>& shortcut_methods() {
  static auto table = shortcut_entries<Table>(std::make_index_sequence<std::tuple_size_v<std::decay_t<decltype(Table)>>>());
  return table;
}

}  // namespace dv::figures
