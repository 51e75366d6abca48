// The Visualizer's plot shortcuts: each forwards to a new figure's method of
// the same name, the 2D ones through `figure`, the 3D ones through `figure3d`.
#pragma once

#include <array>

namespace dv::facade {

// Pairs the name of a chart call with the name of the finder that makes the figure for it, as a
// table fixed at compile time. Both fields point to string literals, so they are NUL-terminated
// and stay valid for the whole run. Code that branches on the finder has to compare its
// characters, since equal literals need not share an address.
struct Shortcut {
  const char* name;
  const char* finder;  // "figure" or "figure3d"
};

// The size is written by hand and has to follow the rows: 46 for figure and 11 for figure3d make
// 57. A row too many does not compile, but a row too few does, and leaves a last entry whose two
// pointers are null for a loop over the table to trip on.
inline constexpr std::array<Shortcut, 57> kShortcuts = {{
    {"acorr", "figure"},           {"angle_spectrum", "figure"},     {"bar", "figure"},
    {"barbs", "figure"},           {"barh", "figure"},               {"boxplot", "figure"},
    {"broken_barh", "figure"},     {"cohere", "figure"},             {"contour", "figure"},
    {"contourf", "figure"},        {"csd", "figure"},                {"errorbar", "figure"},
    {"eventplot", "figure"},       {"fill", "figure"},               {"fill_between", "figure"},
    {"fill_betweenx", "figure"},   {"hist", "figure"},               {"hist2d", "figure"},
    {"hlines", "figure"},          {"loglog", "figure"},             {"magnitude_spectrum", "figure"},
    {"matshow", "figure"},         {"pcolor", "figure"},             {"pcolormesh", "figure"},
    {"phase_spectrum", "figure"},  {"pie", "figure"},                {"plot", "figure"},
    {"plot_date", "figure"},       {"polar", "figure"},              {"psd", "figure"},
    {"quiver", "figure"},          {"scatter", "figure"},            {"semilogx", "figure"},
    {"semilogy", "figure"},        {"specgram", "figure"},           {"spy", "figure"},
    {"stackplot", "figure"},       {"stem", "figure"},               {"step", "figure"},
    {"streamplot", "figure"},      {"tricontour", "figure"},         {"tricontourf", "figure"},
    {"tripcolor", "figure"},       {"triplot", "figure"},            {"violinplot", "figure"},
    {"vlines", "figure"},
    {"plot3d", "figure3d"},        {"scatter3d", "figure3d"},        {"plot_wireframe3d", "figure3d"},
    {"plot_surface3d", "figure3d"}, {"plot_trisurf3d", "figure3d"},  {"contour3d", "figure3d"},
    {"contourf3d", "figure3d"},    {"add_collection3d", "figure3d"}, {"bar3d", "figure3d"},
    {"quiver3d", "figure3d"},      {"text3d", "figure3d"},
}};

}  // namespace dv::facade
