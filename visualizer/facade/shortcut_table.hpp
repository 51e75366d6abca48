// The Visualizer's plot shortcuts, derived from the figures' chart names
// (figures/chart_names.hpp): every 2D shortcut, forwarded to a new figure
// through `figure`, then the "3d" name of every 3D chart, forwarded to a new
// 3D figure through `figure3d`.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "../figures/chart_names.hpp"

namespace dv::facade {

struct Shortcut {
  // Literals only: `name` and `chart` are handed to the interpreter as
  // NUL-terminated strings.
  std::string_view name;
  const char* finder = nullptr;  // "figure" or "figure3d"
  std::string_view chart;        // the chart the figure's method draws
};

inline constexpr auto kShortcuts = [] {
  std::array<Shortcut, figures::figure_shortcuts.size() + figures::charts_3d.size()> shortcuts{};
  std::size_t next = 0;
  for (const figures::ShortcutName& entry : figures::figure_shortcuts)
    shortcuts[next++] = {entry.name, "figure", entry.chart};
  for (const figures::Chart3DName& entry : figures::charts_3d)
    shortcuts[next++] = {entry.name_3d, "figure3d", entry.chart};
  return shortcuts;
}();

}  // namespace dv::facade
