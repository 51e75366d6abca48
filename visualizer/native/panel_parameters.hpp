// The parameters of a panel, shared by NativeFigure.add_plot and the panel's
// own constructor: their names, order, defaults and types, and their entries
// in the two docstrings.
#pragma once

#include "../core/arguments.hpp"
#include "../core/making.hpp"

// The entries of panel_parameters below, in its order, the same in both
// Parameters sections (a macro, so that it joins each docstring's literals
// at compile time).
#define PANEL_PARAMETERS_DOC                                                        \
  "title : str, optional\n"                                                         \
  "    Shown above the lines; nothing is shown when empty.\n"                       \
  "lines : int, optional\n"                                                         \
  "    Number of lines drawn over the same area; default {default lines}.\n"        \
  "colors : list, optional\n"                                                       \
  "    One colour per line, in any form ``matplotlib.colors.to_hex``\n"             \
  "    reads. Used only when it holds exactly ``lines`` colours; otherwise\n"       \
  "    the first ``lines`` names of the built-in table are used.\n"                 \
  "xlim : object, optional\n"                                                       \
  "    Stored only; it has no effect.\n"                                            \
  "ylim : (min, max), optional\n"                                                   \
  "    Fixed range of the value axis. When None, every data update\n"               \
  "    scales the lines to the range of all samples held.\n"                        \
  "window_size : int or None, optional\n"                                           \
  "    Number of samples kept and shown per line; default {default window_size}.\n" \
  "    None, 0 or a negative number keeps every sample in a growing list.\n"        \
  "theme : str, optional\n"                                                         \
  "    \"dark\" gives a dark grey background (0xFF555555), anything else\n"         \
  "    a light one (0xFFDDDDDD); default {default theme}.\n"

// The entries of panel_options below, keyword-only after the parameters
// above in both signatures. A panel given none of them is built, drawn and
// fed exactly as one without them.
#define PANEL_OPTIONS_DOC                                                     \
  "names : sequence of str, optional\n"                                       \
  "    One name per line: a legend row under the plot shows, per line, a\n"   \
  "    swatch in its colour, its name and its latest sample, rounded as\n"    \
  "    the range labels are. ValueError for another count.\n"                 \
  "span : (oldest, newest), optional\n"                                       \
  "    What the window covers, such as (-5, 0) for the last five seconds:\n"  \
  "    two labels under the plot, the oldest at the left, the newest at\n"    \
  "    the right.\n"                                                          \
  "span_unit : str, optional\n"                                               \
  "    Written after each span label, such as \"s\".\n"                       \
  "start_empty : bool, optional\n"                                            \
  "    Buffers start with no samples: the range and the labels follow only\n" \
  "    the samples received, and are empty before the first. A bounded\n"     \
  "    buffer still drops its oldest sample once full.\n"                     \
  "max_points : int, optional\n"                                              \
  "    At most this many samples (4 or more) handed to each plot: a longer\n" \
  "    line is handed, bucket by bucket, each bucket's lowest and highest\n"  \
  "    sample in the order they came, so every peak stays. The buffers and\n" \
  "    the range labels keep using every sample.\n"

namespace dv::native {

// Each call makes the object; each signature calls them once, when its
// defaults are first needed, and every call that omits the argument gets
// that object.
inline core::Ref default_title() { return core::text(""); }
inline core::Ref default_lines() { return core::integer(1); }
inline core::Ref default_window_size() { return core::integer(250); }
inline core::Ref default_theme() { return core::text("light"); }
// A new empty list per signature: the two `colors` defaults are distinct
// objects, and neither is ever changed.
inline core::Ref default_colors() { return core::empty_list(); }

inline core::Ref default_span_unit() { return core::text(""); }
inline core::Ref default_start_empty() { return core::boolean(false); }

// Keyword-only, after the parameters below in both signatures.
inline constexpr core::ParameterList panel_options = {
    {"names", core::none, "Sequence[str] | None"}, {"span", core::none, "_Range | None"},
    {"span_unit", default_span_unit, "str"},       {"start_empty", default_start_empty, "bool"},
    {"max_points", core::none, "int | None"},
};

// The panel's parameters beside its identifier, in order: the constructor
// takes `uid` before them, add_plot after them and hands each on by name.
inline constexpr core::ParameterList panel_parameters = {
    {"title", default_title, "str"},
    {"lines", default_lines, "int"},
    {"colors", default_colors, "Sequence[_Color]"},
    {"xlim", core::none, "object"},
    {"ylim", core::none, "_Range | None"},
    {"window_size", default_window_size, "int | None"},
    {"theme", default_theme, "str"},
};

// (uid, title='', lines=1, ..., theme='light'): the panel's constructor.
constexpr core::SignatureShape panel_constructor_parameters(const char* qualname) {
  core::ParameterList parameters{{"uid", nullptr, "object"}};
  for (const core::Parameter& parameter : panel_parameters) parameters.push_back(parameter);
  return {qualname, parameters, nullptr, panel_options};
}

// (title='', lines=1, ..., theme='light', uid=None): NativeFigure.add_plot.
constexpr core::SignatureShape add_plot_parameters(const char* qualname) {
  core::ParameterList parameters = panel_parameters;
  parameters.push_back({"uid", core::none, "object"});
  return {qualname, parameters, nullptr, panel_options};
}

}  // namespace dv::native
