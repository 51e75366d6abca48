// What a figure's settings say when they cannot draw, or are not used: a
// size that can never draw is refused at once, and a setting that is
// accepted and ignored (a further keyword of a constructor, an `aspect`
// other than "equal") is named in a UserWarning of the calling line.
#pragma once

#include "../core/reference.hpp"

namespace dv::figures {

using core::Borrowed;

// ValueError for a ppu of 0 or less, or a figsize side of 0 or less: no
// window or chart of that size can be drawn. Values that are no numbers are
// left to the size's own errors.
void check_drawable_size(Borrowed figsize, Borrowed ppu);

// One UserWarning per further keyword a figure's constructor was given
// (`figure` is the figure being made, `keywords` the keywords the window
// base accepts and ignores).
void warn_ignored_keywords(Borrowed figure, Borrowed keywords);

// A UserWarning for an `aspect` that draws as no aspect: anything but
// "equal", None and "auto" (matplotlib's own default).
void warn_unused_aspect(Borrowed aspect);

}  // namespace dv::figures
