#include "figure3d.hpp"

#include "../core/classes.hpp"

namespace dv::figures {

core::Ref create_figure3d_class(core::Borrowed window_base) {
  return core::create_class("Figure3D", "Figure3D", {window_base});
}

}  // namespace dv::figures
