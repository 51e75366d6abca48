// The image display of a rendered figure: an RGBA image into the figure's
// window, through the figure's one byte image provider.
//
// The first display creates the provider, hands it the pixels and builds the
// window content around one image widget bound to it; later displays only
// hand the same provider new pixels. The figure needs nothing beyond its
// `_window` and `_byte_provider` attributes, so the 3D figure shows its
// charts with this very function.
#pragma once

#include "../core/arguments.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

// The constructor of a rendered figure (`cls` is the class whose constructor
// runs): the window base with `prefix`, then `_byte_provider` None, the state
// before the first display.
void construct_rendered_figure(core::Borrowed cls, core::Borrowed figure, const char* prefix,
                               const core::BoundArguments& arguments);

// Shows `mat` (height x width[ x channels]) in `figure`'s window.
void display_image(core::Borrowed figure, core::Borrowed mat);

}  // namespace dv::figures
