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

// The __init__ body of the rendered figure class made from `Class`: its
// windows' title prefix is the class's own name.
template <core::ClassDefinition& Class>
core::Ref rendered_figure_init(core::Borrowed self, const core::BoundArguments& arguments) {
  construct_rendered_figure(Class.made(), self, Class.name(), arguments);
  return core::none();
}

}  // namespace dv::figures
