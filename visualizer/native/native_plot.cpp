#include "native_plot.hpp"

#include "../core/classes.hpp"

namespace dv::native {

core::Ref create_native_plot_class() { return core::create_class("NativePlot", "NativeFigure.NativePlot", {}); }

}  // namespace dv::native
