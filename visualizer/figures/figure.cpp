#include "figure.hpp"

#include "../core/classes.hpp"

namespace dv::figures {

core::Ref create_figure_class(core::Borrowed window_base) {
  return core::create_class("Figure", "Figure", {window_base});
}

}  // namespace dv::figures
