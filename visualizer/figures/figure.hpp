// Figure: the window of rendered 2D charts.
#pragma once

#include "../core/classes.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

// Figure, made on the window base.
core::MethodTable& figure_methods();
inline core::ClassDefinition figure_class("Figure", figure_methods,
                                          "A window showing 2D matplotlib charts, drawn off-screen, and images.\n\n"
                                          "Each chart call draws a new picture that replaces the window's last one.");

// The method of `axes` (2D axes, or their class) that draws the chart named
// `chart`: `plot` for "polar", drawn on polar axes; for "plot_date" the axes'
// own or, where matplotlib no longer has it, `plot`, with which its
// equivalent draws (`plot_date_equivalent` is then set).
struct ChartDrawer {
  core::Ref method;
  bool plot_date_equivalent = false;
};
ChartDrawer chart_drawer(core::Borrowed axes, core::Borrowed chart);

}  // namespace dv::figures
