// What the rendered figures (Figure and Figure3D) share beyond their render
// steps: the constructor. A rendered figure is a window base whose
// `_byte_provider` stays None until its first image is displayed.
#pragma once

#include <string>

#include "../core/arguments.hpp"
#include "../core/classes.hpp"
#include "../core/making.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

// The constructor of a rendered figure (`cls` is the class whose constructor
// runs): the window base with `prefix`, then `_byte_provider` None, the state
// before the first display.
void construct_rendered_figure(core::Borrowed cls, core::Borrowed figure, const char* prefix,
                               const core::BoundArguments& arguments);

// The title the window base gave a rendered figure's window:
// "<kind>: <identifier>", `kind` its class, "Figure" or "Figure3D".
std::string window_title(const char* kind, core::Borrowed figure);

// Shows a rendered picture (a chart's or a drawing block's) in `figure`'s
// window the way its class `kind` ("Figure" or "Figure3D") shows every
// picture: the 2D figure through its `imshow`, looked up on the instance so
// that a subclass's own wins; the 3D figure, which has no image display of
// its own, with the 2D figure's, whatever `imshow` an instance may carry.
void show_rendered_picture(const char* kind, core::Borrowed figure, core::Borrowed image);

// The __init__ body of the rendered figure class made from `Class`: its
// windows' title prefix is the class's own name.
template <core::ClassDefinition& Class>
core::Ref rendered_figure_init(core::Borrowed self, const core::BoundArguments& arguments) {
  construct_rendered_figure(Class.made(), self, Class.name(), arguments);
  return core::none();
}

}  // namespace dv::figures
