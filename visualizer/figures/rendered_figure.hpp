// What the rendered figures (Figure and Figure3D) share beyond their render
// steps: the constructor. A rendered figure is a window base whose
// `_byte_provider` stays None until its first image is displayed.
#pragma once

#include "../core/arguments.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

// The constructor of a rendered figure (`cls` is the class whose constructor
// runs): the window base with `prefix`, then `_byte_provider` None, the state
// before the first display.
void construct_rendered_figure(core::Borrowed cls, core::Borrowed figure, const char* prefix,
                               const core::BoundArguments& arguments);

}  // namespace dv::figures
