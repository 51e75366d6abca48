// The chart names, written once: the plot shortcuts of the rendered figures
// (each a method name and the chart method of the axes it draws with) and,
// derived from them, the Visualizer's (facade/shortcut_table.hpp). The
// methods are generated from these tables, in table order.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace dv::figures {

struct ShortcutName {
  // Literals only: `name` and `chart` are handed to the interpreter as
  // NUL-terminated strings.
  constexpr ShortcutName() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): a bare name on purpose
  constexpr ShortcutName(const char* same) : name(same), chart(same) {}
  constexpr ShortcutName(std::string_view method, std::string_view chart_method) : name(method), chart(chart_method) {}
  std::string_view name;
  std::string_view chart;
};

// The entries as a std::array the compiler counts, so that a chart is added
// or taken away in one line.
template <typename Entry, std::size_t N>
constexpr std::array<Entry, N> counted_table(const Entry (&entries)[N]) {
  std::array<Entry, N> table{};
  for (std::size_t index = 0; index < N; ++index) table[index] = entries[index];
  return table;
}

// Figure: every shortcut draws with the axes' method of its own name.
inline constexpr auto figure_shortcuts = counted_table<ShortcutName>({
    "acorr",
    "angle_spectrum",
    "bar",
    "barbs",
    "barh",
    "boxplot",
    "broken_barh",
    "cohere",
    "contour",
    "contourf",
    "csd",
    "errorbar",
    "eventplot",
    "fill",
    "fill_between",
    "fill_betweenx",
    "hist",
    "hist2d",
    "hlines",
    "loglog",
    "magnitude_spectrum",
    "matshow",
    "pcolor",
    "pcolormesh",
    "phase_spectrum",
    "pie",
    "plot",
    "plot_date",
    "polar",
    "psd",
    "quiver",
    "scatter",
    "semilogx",
    "semilogy",
    "specgram",
    "spy",
    "stackplot",
    "stem",
    "step",
    "streamplot",
    "tricontour",
    "tricontourf",
    "tripcolor",
    "triplot",
    "violinplot",
    "vlines",
});

// The chart methods of the 3D axes, each with the name of its "3d" method:
// the alias Figure3D adds for it, or the chart's own name where that already
// ends in "3d". The Visualizer offers the 3D charts by these names.
struct Chart3DName {
  std::string_view chart;
  std::string_view name_3d;
};

inline constexpr auto charts_3d = counted_table<Chart3DName>({
    {"plot", "plot3d"},
    {"scatter", "scatter3d"},
    {"plot_wireframe", "plot_wireframe3d"},
    {"plot_surface", "plot_surface3d"},
    {"plot_trisurf", "plot_trisurf3d"},
    {"contour", "contour3d"},
    {"contourf", "contourf3d"},
    {"add_collection3d", "add_collection3d"},
    {"bar", "bar3d"},
    {"quiver", "quiver3d"},
    {"text", "text3d"},
});

constexpr std::size_t count_aliases() {
  std::size_t count = 0;
  for (const Chart3DName& entry : charts_3d)
    if (entry.chart != entry.name_3d) ++count;
  return count;
}

// Figure3D: every chart method by its own name, then the "3d" aliases in the
// same order. `bar3d` draws with the axes' `bar`, like `bar`.
inline constexpr auto figure3d_shortcuts = [] {
  std::array<ShortcutName, charts_3d.size() + count_aliases()> shortcuts{};
  std::size_t next = 0;
  for (const Chart3DName& entry : charts_3d) shortcuts[next++] = ShortcutName(entry.chart, entry.chart);
  for (const Chart3DName& entry : charts_3d) {
    if (entry.chart != entry.name_3d) shortcuts[next++] = ShortcutName(entry.name_3d, entry.chart);
  }
  return shortcuts;
}();

}  // namespace dv::figures
