// AbstactFigure: the base of every figure window. It owns the identifier,
// the window size (figsize units times pixels per unit) and the window.
#pragma once

#include <initializer_list>

#include "../core/arguments.hpp"
#include "../core/classes.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

using core::Borrowed;
using core::Ref;

// AbstactFigure, made on no base.
core::MethodTable& window_base_methods();
inline core::ClassDefinition window_base_class(
    "AbstactFigure", window_base_methods,
    "The base of the figure windows: a window titled \"<prefix>: <identifier>\" of\n"
    "figsize times ppu pixels, and the identifier a Visualizer finds it by.");

// The window classes that show pictures matplotlib draws (the rendered
// figures): their windows, and their subclasses', are the size of the
// canvas a chart draws on; the others' are figsize times ppu truncated.
void remember_picture_classes(std::initializer_list<Borrowed> classes);

// A subclass constructor's call of its base, the way
//   super().__init__(prefix=prefix, num=num, figsize=figsize, ppu=ppu, **kwargs)
// makes it: a further keyword named like a fixed one is the TypeError of a
// keyword given twice, raised before the base runs.
void call_base_constructor(Borrowed cls, Borrowed self, const char* prefix, const core::BoundArguments& arguments);

}  // namespace dv::figures
