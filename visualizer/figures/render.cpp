/*
 * Builds a matplotlib figure together with its canvas, holds its pixel size to the picture limits,
 * and hands out the drawn pixels as an array. The size check runs before any draw, both for a new
 * figure and for one that may have been resized since. Drawing and reading are separate steps, so
 * a canvas that has already been drawn can be read without a second draw.
 */
#include "render.hpp"

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"
#include "figure_settings.hpp"
#include "picture_limits.hpp"
#include "window_state.hpp"

namespace dv::figures {

using namespace dv::core;

Canvas canvas_of_size(Borrowed figsize, Borrowed ppu) {
  Ref size = dict_of({"figsize"_a = figsize, "dpi"_a = ppu});
  Canvas result;
  result.figure = call(module_name(module_names::matplotlib_figure), tuple({}), size);
  result.canvas = call(module_name(module_names::matplotlib_canvas), {result.figure});
  return result;
}

Canvas new_canvas(Borrowed figure_window) {
  Ref figsize = attr(figure_window, window_state::figsize);
  Ref ppu = attr(figure_window, window_state::ppu);
  Canvas result = canvas_of_size(figsize, ppu);
  // The raster is allocated at the first draw; its size is known before.
  Ref pixels = call_method(result.canvas, "get_width_height", {});
  // Figsize (8, 6) at 100 ppu, for example, is checked as 800 x 600 pixels.
  check_window_size("picture", figsize, ppu, item(pixels, 0), item(pixels, 1));
  return result;
}

void check_canvas_size(const Canvas& canvas) {
  Ref pixels = call_method(canvas.canvas, "get_width_height", {});
  Ref width = item(pixels, 0), height = item(pixels, 1);
  // Inches and dpi are fetched only once the size has failed, since they serve the error alone.
  if (fits_a_window(width, height)) return;
  Ref inches = as_tuple(call_method(call_method(canvas.figure, "get_size_inches", {}), "tolist", {}));
  check_window_size("picture", inches, attr(canvas.figure, "dpi"), width, height);
}

bool take_equal_aspect(Borrowed keywords) {
  if (!dict_contains(keywords, "aspect")) return false;
  Ref value = dict_pop(keywords, "aspect");
  const bool equal_aspect = equal(value, text("equal"));
  if (!equal_aspect) warn_unused_aspect(value);
  return equal_aspect;
}

Ref rendered_image(const Canvas& canvas) {
  call_method(canvas.canvas, "draw", {});
  return drawn_image(canvas);
}

Ref drawn_image(const Canvas& canvas) {
  // The array shares the canvas's memory, so a later draw into the same raster changes it too.
  Ref pixels = call_method(canvas.canvas, "buffer_rgba", {});
  return call_method(module_name(module_names::np), "asarray", {pixels});
}

}  // namespace dv::figures
