// The picture a rendered figure's window shows, kept for `save`.
//
// Every display hands the toolkit the pixels as a list, which the toolkit
// takes in and nobody can read back. That list itself is kept here, beside
// the figure rather than in its __dict__ (scripts read vars() of figures),
// until the figure goes or shows another picture: the very pixels the
// toolkit was given, at no cost to the display. A copy would cost a chart
// call at 1920x1080 3 to 9%, in memory traffic or in fresh pages for every
// render's buffers; the list is memory the display has made anyway.
#pragma once

#include "../core/reference.hpp"

namespace dv::figures {

// The start-up's empty record of pictures, one per module object.
void prepare_shown_pictures();

// Keeps for `figure` the picture a display has just handed over: `data`,
// the list the toolkit was given, of `width` x `height` pixels.
void keep_shown_picture(core::Borrowed figure, core::Borrowed data, core::Borrowed width, core::Borrowed height);

// Writes the picture `figure`'s window shows to `path` as a PNG. A figure
// that has shown nothing raises RuntimeError, a picture that is not an RGBA
// image of bytes ValueError, both naming the window; nothing is written then.
// `kind` is the figure's class, "Figure" or "Figure3D".
void save_shown_picture(core::Borrowed figure, core::Borrowed path, const char* kind);

}  // namespace dv::figures
