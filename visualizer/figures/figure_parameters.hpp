// The parameters every figure class shares. The default window is 6.4 x 4.8
// units at 100.0 pixels per unit; each default factory makes its object, and
// each signature calls them once, when its defaults are first needed.
#pragma once

#include "../core/arguments.hpp"
#include "../core/making.hpp"

// Docstring paragraphs the figure constructors share, as macros so that they
// join each docstring's literals at compile time. `num`, the same in every one:
#define NUM_PARAMETER_DOC                                                  \
  "num : int, float or str, optional\n"                                    \
  "    Figure identifier, stored as text in ``_num``. When omitted, the\n" \
  "    current local time of day (\"HH:MM:SS.ffffff\") is used.\n"

// The paragraphs on `figsize` and `ppu` of the rendered figures (Figure and
// Figure3D), whose charts are drawn at that size.
#define RENDERED_SIZE_PARAMETERS_DOC                                              \
  "figsize : pair of numbers, optional\n"                                         \
  "    Width and height in units; default {default figsize}. Charts are\n"        \
  "    rendered at this size.\n"                                                  \
  "ppu : number, optional\n"                                                      \
  "    Pixels per unit, the dpi of the rendered charts; default {default ppu}.\n" \
  "    The window is the size of the pictures matplotlib draws at figsize and\n"  \
  "    ppu: int(figsize[0] * ppu) by int(figsize[1] * ppu), or one more where\n"  \
  "    matplotlib rounds a side a rounding error below a whole pixel up.\n"       \
  "    A window of more than 16384 pixels on a side or 2**26 in all raises\n"     \
  "    ValueError: figsize (640, 480) is 64000 x 48000 pixels at ppu 100.\n"

namespace dv::figures {

inline core::Ref default_figsize() { return core::pair(6.4, 4.8); }
inline core::Ref default_ppu() { return core::floating(100.0); }

// (num=None, figsize=(6.4, 4.8), ppu=100.0, **kwargs): the constructors of
// the figure classes and the registry's finders that make them.
constexpr core::SignatureShape figure_parameters(const char* qualname) {
  return {qualname,
          {{"num", core::none, "_Identifier"}, {"figsize", default_figsize, "_Size"}, {"ppu", default_ppu, "float"}},
          nullptr,
          {},
          "kwargs"};
}

// (prefix, num=None, figsize=(6.4, 4.8), ppu=100.0, **kwargs): the window
// base's constructor, which takes the title's prefix first.
constexpr core::SignatureShape window_base_parameters(const char* qualname) {
  core::SignatureShape shape = figure_parameters(qualname);
  core::ParameterList parameters{{"prefix", nullptr, "object"}};
  for (const core::Parameter& parameter : shape.positional) parameters.push_back(parameter);
  shape.positional = parameters;
  return shape;
}

}  // namespace dv::figures
