// The picture a rendered figure's window shows, kept for `save`.
//
// Every display hands the toolkit a copy of the pixels as a list, which the
// toolkit keeps and nobody can read back; a copy of the same pixels is kept
// here, beside the figure rather than in its __dict__ (scripts read vars() of
// figures), until the figure goes or shows another picture.
#pragma once

#include "../core/reference.hpp"

namespace dv::figures {

// The start-up's empty record of pictures, one per module object.
void prepare_shown_pictures();

// A copy of `mat` as it is now, taken before the display hands it over, and
// kept for `figure` once the display has succeeded.
class PictureCopy {
 public:
  explicit PictureCopy(core::Borrowed mat);
  void keep_for(core::Borrowed figure) const;

 private:
  core::Ref copy_;  // None for an image that is not a numpy array
};

// Writes the picture `figure`'s window shows to `path` as a PNG. A figure
// that has shown nothing raises RuntimeError, a picture that is not an RGBA
// image of bytes ValueError, both naming the window; nothing is written then.
// `kind` is the figure's class, "Figure" or "Figure3D".
void save_shown_picture(core::Borrowed figure, core::Borrowed path, const char* kind);

}  // namespace dv::figures
