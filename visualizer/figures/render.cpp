#include "render.hpp"

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"
#include "window_state.hpp"

namespace dv::figures {

using namespace dv::core;

Canvas new_canvas(Borrowed figure_window) {
  Ref size = dict_of(
      {"figsize"_a = attr(figure_window, window_state::figsize), "dpi"_a = attr(figure_window, window_state::ppu)});
  Canvas result;
  result.figure = call(module_name(module_names::matplotlib_figure), tuple({}), size);
  result.canvas = call(module_name(module_names::matplotlib_canvas), {result.figure});
  return result;
}

bool take_equal_aspect(Borrowed keywords) {
  if (!dict_contains(keywords, "aspect")) return false;
  Ref value = dict_pop(keywords, "aspect");
  return equal(value, text("equal"));
}

Ref rendered_image(const Canvas& canvas) {
  call_method(canvas.canvas, "draw", {});
  Ref pixels = call_method(canvas.canvas, "buffer_rgba", {});
  return call_method(module_name(module_names::np), "asarray", {pixels});
}

}  // namespace dv::figures
