// What the 2D and 3D render steps share: a fresh matplotlib figure with its
// Agg canvas at the window's size, the `aspect` option and the rendered
// pixels (the module's other chart options are in chart_options.hpp). Nothing of a render outlives its call.
#pragma once

#include "../core/arguments.hpp"
#include "../core/making.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

using core::Borrowed;
using core::Ref;

inline Ref default_plot_method() { return core::text("plot"); }

// (*args, plot_method="plot", **kwargs): the render steps of both figures.
constexpr core::SignatureShape render_parameters(const char* qualname) {
  return {qualname, {}, "args", {{"plot_method", default_plot_method, "str"}}, "kwargs"};
}

struct Canvas {
  Ref figure;  // Matplotlib_Figure(figsize=self._figsize, dpi=self._ppu)
  Ref canvas;  // Matplotlib_FigureCanvasAgg(figure)
};

// A new, empty figure of figsize at ppu pixels per unit and its raster
// canvas, unchecked: the raster is allocated only when it is first drawn.
Canvas canvas_of_size(Borrowed figsize, Borrowed ppu);

// A new, empty figure of `figure_window`'s size and its raster canvas; a
// picture larger than a window can show (picture_limits.hpp) is refused
// before its raster is allocated.
Canvas new_canvas(Borrowed figure_window);

// The picture limits checked against `canvas` at the size its figure has
// now, before it is drawn: a script may have resized a kept figure
// (set_size_inches, set_dpi). The ValueError is a new window's, with the
// figure's size in inches and its dpi.
void check_canvas_size(const Canvas& canvas);

// Takes "aspect" out of the chart's keywords, whatever its value; true when
// the value was "equal".
bool take_equal_aspect(Borrowed keywords);

// canvas.draw(), then np.asarray(canvas.buffer_rgba()): a height x width x 4
// view of the canvas's own pixels, not a copy.
Ref rendered_image(const Canvas& canvas);

// np.asarray(canvas.buffer_rgba()), of a canvas drawn already.
Ref drawn_image(const Canvas& canvas);

}  // namespace dv::figures
