// The plot shortcuts of the rendered figures: each one is a method name and
// the chart method of the axes it draws with. The methods are generated from
// these tables (see shortcuts.hpp), in table order.
#pragma once

#include <array>
#include <string_view>

namespace dv::figures {

struct ShortcutName {
  // Literals only: `name` and `chart` are handed to the interpreter as
  // NUL-terminated strings.
  constexpr ShortcutName(const char* same) : name(same), chart(same) {}  // NOLINT: a bare name on purpose
  constexpr ShortcutName(const char* method, const char* chart_method) : name(method), chart(chart_method) {}
  std::string_view name;
  std::string_view chart;
};

// Figure: every shortcut draws with the axes' method of its own name.
inline constexpr std::array<ShortcutName, 46> figure_shortcuts = {{
    "acorr",      "angle_spectrum", "bar",          "barbs",         "barh",         "boxplot",
    "broken_barh", "cohere",        "contour",      "contourf",      "csd",          "errorbar",
    "eventplot",  "fill",           "fill_between", "fill_betweenx", "hist",         "hist2d",
    "hlines",     "loglog",         "magnitude_spectrum", "matshow", "pcolor",       "pcolormesh",
    "phase_spectrum", "pie",        "plot",         "plot_date",     "polar",        "psd",
    "quiver",     "scatter",        "semilogx",     "semilogy",      "specgram",     "spy",
    "stackplot",  "stem",           "step",         "streamplot",    "tricontour",   "tricontourf",
    "tripcolor",  "triplot",        "violinplot",   "vlines",
}};

// Figure3D: the chart methods of the 3D axes, then the "3d" aliases of ten
// of them. `bar3d` draws with the axes' `bar`, like `bar`.
inline constexpr std::array<ShortcutName, 21> figure3d_shortcuts = {{
    "plot",
    "scatter",
    "plot_wireframe",
    "plot_surface",
    "plot_trisurf",
    "contour",
    "contourf",
    "add_collection3d",
    "bar",
    "quiver",
    "text",
    {"plot3d", "plot"},
    {"scatter3d", "scatter"},
    {"plot_wireframe3d", "plot_wireframe"},
    {"plot_surface3d", "plot_surface"},
    {"plot_trisurf3d", "plot_trisurf"},
    {"contour3d", "contour"},
    {"contourf3d", "contourf"},
    {"bar3d", "bar"},
    {"quiver3d", "quiver"},
    {"text3d", "text"},
}};

}  // namespace dv::figures
