// The image display of a rendered figure: an RGBA image into the figure's
// window, through the figure's one byte image provider.
//
// The first display creates the provider, hands it the pixels and builds the
// window content around one image widget bound to it; later displays only
// hand the same provider new pixels. The figure needs nothing beyond its
// `_window` and `_byte_provider` attributes, so the 3D figure shows its
// charts with this very function.
#pragma once

#include "../core/reference.hpp"

namespace dv::figures {

// Shows `mat` (height x width[ x channels]) in `figure`'s window.
void display_image(core::Borrowed figure, core::Borrowed mat);

}  // namespace dv::figures
