// The module's own chart options besides `aspect`: a title, axis labels, a
// legend, a grid and axis limits, given as keywords of any chart call.
//
//   title="..."            axes.set_title(...); on 3D charts, whose axes
//                          fill the figure, axes.figure.suptitle(...)
//   xlabel, ylabel, zlabel axes.set_xlabel(...), set_ylabel, set_zlabel
//   legend=True            axes.legend()
//   legend="upper right"   axes.legend(loc="upper right")
//   legend=["a", "b"]      axes.legend(["a", "b"])
//   grid=True / False      axes.grid(True) / axes.grid(False)
//   xlim=(lo, hi), ylim, zlim  axes.set_xlim(lo, hi), set_ylim, set_zlim
//   view=(elev, azim)      axes.view_init(elev, azim); (elev, azim, roll)
//                          where matplotlib's 3D axes take a roll (3.6 on)
//
// zlabel, zlim and view are options of 3D charts only; on a 2D chart they are the
// chart's own keywords. Like `aspect`, the options are taken out of the
// chart's keywords before the chart is called; they are applied to its axes
// after it has drawn, in the order above, before the canvas is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "../core/reference.hpp"

namespace dv::figures {

enum class ChartAxes : std::uint8_t { two_d, three_d };

struct ChartOption;

class ChartOptions {
 public:
  // Takes the options given in `keywords` (a dict of the call's own) out of
  // it, checking each value: a bad one is the TypeError or ValueError that
  // names the option. A value of None (and legend=False) is taken out and
  // does nothing. A name that `chart`, the method about to draw, takes as a
  // parameter of its own stays in `keywords`, unchecked, for the chart.
  // Without any option among the keywords this reads nothing else.
  static ChartOptions take(core::Borrowed keywords, core::Borrowed chart, ChartAxes axes_kind);

  // Whether any option is among `keywords`; a cheap test that reads no value.
  static bool any_given(core::Borrowed keywords, ChartAxes axes_kind);

  // Checks the options among `keywords` as `take` does, leaving `keywords`
  // as they are: a bad value raises here.
  static void check(core::Borrowed keywords, core::Borrowed chart, ChartAxes axes_kind);

  // Applies the options taken to `axes`.
  void apply(core::Borrowed axes) const;

 private:
  struct Given {
    const ChartOption* option;
    core::Ref value;  // the value as applied: for a limit, the (low, high) tuple
  };
  std::vector<Given> given_;
  ChartAxes axes_kind_ = ChartAxes::two_d;
};

}  // namespace dv::figures
