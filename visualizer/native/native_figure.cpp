#include "native_figure.hpp"

#include "../core/classes.hpp"
#include "../core/objects.hpp"

namespace dv::native {

core::Ref create_native_figure_class(core::Borrowed window_base, core::Borrowed native_plot) {
  core::Ref body = core::empty_dict();
  core::set_item(body, "NativePlot", native_plot);
  return core::create_class("NativeFigure", "NativeFigure", {window_base}, body);
}

}  // namespace dv::native
