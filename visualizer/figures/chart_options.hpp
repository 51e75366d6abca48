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

// Made by the start-up: the record of which chart methods take an option's
// name as a keyword of their own.
void prepare_chart_options();

enum class ChartAxes : std::uint8_t { two_d, three_d };

enum class OptionKind : std::uint8_t { title, text, legend, grid, limits, view };

// One option: how it is checked and applied, and what the type stub and the
// chart calls' docstrings say of it (`stub_type`, `doc`).
struct ChartOption {
  const char* name;
  OptionKind kind;
  const char* method;  // of the axes
  bool three_d_only;
  const char* stub_type;
  const char* doc;
};

// In the order they are applied.
inline constexpr ChartOption chart_options[] = {
    {"title", OptionKind::title, "set_title", false, "str | None", "the chart's title (on 3D charts the figure's)"},
    {"xlabel", OptionKind::text, "set_xlabel", false, "str | None", "the x axis label"},
    {"ylabel", OptionKind::text, "set_ylabel", false, "str | None", "the y axis label"},
    {"zlabel", OptionKind::text, "set_zlabel", true, "str | None", "the z axis label"},
    {"legend", OptionKind::legend, "legend", false, "_Legend | None",
     "True, a location such as \"upper right\", or one label per series"},
    {"grid", OptionKind::grid, "grid", false, "bool | None", "True or False: the axes' grid lines"},
    {"xlim", OptionKind::limits, "set_xlim", false, "_Limits | None", "(low, high) of the x axis, either end None"},
    {"ylim", OptionKind::limits, "set_ylim", false, "_Limits | None", "(low, high) of the y axis, either end None"},
    {"zlim", OptionKind::limits, "set_zlim", true, "_Limits | None", "(low, high) of the z axis, either end None"},
    {"view", OptionKind::view, "view_init", true, "_View | None",
     "(elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default"},
};

// `aspect`, taken out before the chart as the options are, applied before it.
inline constexpr ChartOption aspect_option = {
    "aspect",     OptionKind::text,
    "set_aspect", false,
    "object",     "\"equal\": equal scales (3D: equal ranges about the data's middle); other values do nothing"};

class ChartOptions {
 public:
  // Takes the options given in `keywords` (a dict of the call's own) out of
  // it, checking each value: a bad one is the TypeError or ValueError that
  // names the option. A value of None (and legend=False) is taken out and
  // does nothing. A name that `chart`, the method about to draw, takes as a
  // parameter of its own stays in `keywords`, unchecked, for the chart;
  // that is read once per chart function.
  // Without any option among the keywords this reads nothing else.
  static ChartOptions take(core::Borrowed keywords, core::Borrowed chart, ChartAxes axes_kind);

  // Whether any option is among `keywords`; a cheap test that reads no value.
  static bool any_given(core::Borrowed keywords, ChartAxes axes_kind);

  // Applies the options taken to `axes`.
  void apply(core::Borrowed axes) const;

 private:
  friend class CheckedOptions;
  struct Given {
    const ChartOption* option;
    core::Ref given;  // the object the call gave
    core::Ref value;  // the value as applied: for a limit, the (low, high) tuple; empty for none
  };
  // `take`, keeping the options whose value does nothing when `all`.
  static ChartOptions taken(core::Borrowed keywords, core::Borrowed chart, ChartAxes axes_kind, bool all);

  std::vector<Given> given_;
  ChartAxes axes_kind_ = ChartAxes::two_d;
};

// The options among `keywords` checked as `take` checks them, leaving
// `keywords` as they are: a bad value raises here. While it lives, `take` on
// this thread takes these very objects as checked, without checking them
// again: the Visualizer checks a chart call's options before it opens a
// window, and the figure it calls then takes them.
class CheckedOptions {
 public:
  CheckedOptions(core::Borrowed keywords, core::Borrowed chart, ChartAxes axes_kind);
  ~CheckedOptions();
  CheckedOptions(const CheckedOptions&) = delete;
  CheckedOptions& operator=(const CheckedOptions&) = delete;

  // The value `given` was checked to, when this thread checked that very
  // object for `option`; nullptr when it did not.
  static const core::Ref* checked_value(const ChartOption& option, core::Borrowed given);

 private:
  ChartOptions checked_;
  const CheckedOptions* outer_;
};

}  // namespace dv::figures
