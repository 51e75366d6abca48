// What imshow takes, and the RGBA samples the toolkit is given for it.
//
// An image is a numpy array of dtype uint8 (or what np.asarray makes one
// of): (height, width, 4) RGBA, as the
// render steps make it; (height, width, 3) RGB and (height, width) gray, as
// cameras give them, shown with an opaque alpha. Anything else is refused
// before a window or figure is touched, with the conversion that makes it
// an image.
#pragma once

#include <cstdint>

#include "../core/reference.hpp"

namespace dv::figures {

using core::Borrowed;
using core::Ref;

enum class PixelLayout : std::uint8_t { rgba, rgb, gray };

struct Image {
  Ref mat;            // an ndarray of numpy's own class, held by no one else
  Ref height, width;  // mat.shape[0], mat.shape[1]
  PixelLayout layout;
};

// `mat` checked as an image of a size a window can show
// (picture_limits.hpp): an ndarray, or any object numpy makes one of by the
// array protocol (a tensor, a PIL image), as np.asarray(mat) gives it. An
// object without `shape` or the protocol is the AttributeError of reading
// `shape`, which says so when `winname` (if given) is the image instead;
// every other refusal is a ValueError that names the shape and dtype given
// and, where there is one, the line that converts it.
Image checked_image(Borrowed mat, Borrowed winname = nullptr);

// The image's samples as RGBA, row-major, four per pixel: an RGB pixel gets
// the alpha 255, a gray one its value three times and 255.
Ref rgba_bytes(const Image& image);

}  // namespace dv::figures
