// The image display of a rendered figure: an image into the figure's
// window, through the figure's one byte image provider.
//
// The first display creates the provider, hands it the pixels and builds the
// window content around one image widget bound to it; later displays only
// hand the same provider new pixels. The figure needs nothing beyond its
// `_window` and `_byte_provider` attributes, so the 3D figure shows its
// charts with this very function.
#pragma once

#include "../core/reference.hpp"
#include "image_form.hpp"

namespace dv::figures {

// Shows `mat` (an image as image_form.hpp takes it) in `figure`'s window;
// a refused image changes nothing.
void display_image(core::Borrowed figure, core::Borrowed mat);

// Shows an image checked already in `figure`'s window; no Python code may
// have run since it was checked.
void show_image(core::Borrowed figure, const Image& image);

// The one hand-over of pixels to a provider, for every picture shown:
// set_bytes_data(<one int per RGBA sample, row-major>, [width, height]),
// the list made from `samples`, the image's RGBA samples as bytes.
void hand_over(core::Borrowed provider, core::Borrowed samples, const Image& image);
// The same, with the samples made from the image; returns them.
core::Ref hand_over(core::Borrowed provider, const Image& image);

}  // namespace dv::figures
