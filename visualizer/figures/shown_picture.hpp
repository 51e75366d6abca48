// The picture a rendered figure's window shows, kept for `save`.
//
// Every display hands the toolkit the pixels as a list, which the toolkit
// takes in and nobody can read back. The list is made from the RGBA samples
// as one bytes object (image_display.cpp); the figure keeps that object, as
// a read-only height x width x 4 array over it, in its `_shown_picture`
// until it shows another picture: the very pixels the toolkit was given, at
// no cost to the display, and a byte a sample (8 MB at 1920x1080) where the
// list takes eight. Kept on the instance, the picture goes with its figure
// and no other figure can ever find it.
#pragma once

#include "../core/arguments.hpp"
#include "../core/classes.hpp"
#include "../core/making.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

// Keeps for `figure` the picture a display has just handed over: `samples`,
// the bytes the toolkit's list was made from, of `width` x `height` RGBA
// pixels.
void keep_shown_picture(core::Borrowed figure, core::Borrowed samples, core::Borrowed width, core::Borrowed height);

// Writes the picture `figure`'s window shows to `path`, in the format its
// suffix names (picture_file.hpp). A path that is neither str nor
// os.PathLike is a TypeError; a figure that has shown nothing raises
// RuntimeError naming the window, a picture of no pixels or a suffix of no
// format it writes ValueError; nothing is written then.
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
