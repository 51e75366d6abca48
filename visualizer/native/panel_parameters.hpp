// The parameters of a panel, shared by NativeFigure.add_plot and the panel's
// own constructor: their names, order, defaults and types, and the docstring
// prose the two share.
#pragma once

#include "../core/arguments.hpp"
#include "../core/making.hpp"

// The `xlim` entry, the same in both Parameters sections (a macro, so that it
// joins each docstring's literals at compile time).
#define PANEL_XLIM_PARAMETER_DOC \
  "xlim : object, optional\n"    \
  "    Stored only; it has no effect.\n"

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
  return {qualname, parameters};
}

// (title='', lines=1, ..., theme='light', uid=None): NativeFigure.add_plot.
constexpr core::SignatureShape add_plot_parameters(const char* qualname) {
  core::ParameterList parameters = panel_parameters;
  parameters.push_back({"uid", core::none, "object"});
  return {qualname, parameters};
}

}  // namespace dv::native
