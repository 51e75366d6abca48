// The picture a rendered figure's window shows, kept for `save`.
//
// Every display hands the toolkit the pixels as a list, which the toolkit
// takes in and nobody can read back. The list is made from the RGBA samples
// as one bytes object (image_display.cpp); that object is kept here, beside
// the figure rather than in its __dict__ (scripts read vars() of figures),
// until the figure goes or shows another picture: the very pixels the
// toolkit was given, at no cost to the display, and a byte a sample (8 MB at
// 1920x1080) where the list takes eight.
#pragma once

#include "../core/arguments.hpp"
#include "../core/classes.hpp"
#include "../core/making.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

// The start-up's empty record of pictures, one per module object.
void prepare_shown_pictures();

// Keeps for `figure` the picture a display has just handed over: `samples`,
// the bytes the toolkit's list was made from, of `width` x `height` RGBA
// pixels.
void keep_shown_picture(core::Borrowed figure, core::Borrowed samples, core::Borrowed width, core::Borrowed height);

// Writes the picture `figure`'s window shows to `path` as a PNG. A figure
// that has shown nothing raises RuntimeError naming the window; nothing is
// written then.
// `kind` is the figure's class, "Figure" or "Figure3D".
void save_shown_picture(core::Borrowed figure, core::Borrowed path, const char* kind);

// (path): the save() of both rendered figures.
constexpr core::SignatureShape save_parameters(const char* qualname) {
  return {qualname, {{"path", nullptr, "str | os.PathLike[str]"}}};
}

// The save() body of the rendered figure class made from `Class`.
template <core::ClassDefinition& Class>
core::Ref save_method(core::Borrowed self, const core::BoundArguments& arguments) {
  save_shown_picture(self, arguments["path"], Class.name());
  return core::none();
}

}  // namespace dv::figures
