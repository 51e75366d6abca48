#include "render.hpp"

#include "../core/module_names.hpp"
#include "../core/objects.hpp"

namespace dv::figures {

using namespace dv::core;

namespace {
Ref default_plot_method() { return text("plot"); }
}  // namespace

SignatureShape render_parameters(const char* qualname) {
  return {qualname, {}, "args", {{"plot_method", default_plot_method}}, "kwargs"};
}

Canvas new_canvas(Borrowed figure_window) {
  Ref size = empty_dict();
  set_item(size, "figsize", attr(figure_window, "_figsize"));
  set_item(size, "dpi", attr(figure_window, "_ppu"));
  Canvas result;
  result.figure = call(module_name("Matplotlib_Figure"), tuple({}), size);
  result.canvas = call(module_name("Matplotlib_FigureCanvasAgg"), {result.figure});
  return result;
}

bool take_equal_aspect(Borrowed keywords) {
  if (!contains(keywords, "aspect")) return false;
  Ref value = pop_item(keywords, "aspect");
  return equals_is_true(value, text("equal"));
}

void draw_chart(Borrowed axes, Borrowed chart, Borrowed args, Borrowed keywords) {
  call(attr_named(axes, chart), args, keywords);
}

Ref rendered_image(const Canvas& canvas) {
  call_method(canvas.canvas, "draw", {});
  Ref pixels = call_method(canvas.canvas, "buffer_rgba", {});
  return call_method(module_name("np"), "asarray", {pixels});
}

}  // namespace dv::figures
