// The largest window or picture the module hands the toolkit: at most
// 16,384 pixels on a side (the largest texture common graphics hardware
// takes) and at most 2^26 pixels in all. Anything bigger is refused before
// it is made: a figsize given in pixels by habit, (640, 480) at 100 pixels
// per inch, would otherwise ask matplotlib for 64,000 x 48,000 pixels.
#pragma once

#include "../core/reference.hpp"

namespace dv::figures {

constexpr long kLongestSide = 16384;
constexpr long kMostPixels = 1L << 26;

// Whether a picture of width x height pixels (ints of any size) is within
// both limits. A side of 0 or less is no picture to bound: it is left to
// the toolkit and matplotlib, as before.
bool fits_a_window(core::Borrowed width, core::Borrowed height);

// "at most 16384 pixels on a side and 67108864 in all"
const char* picture_limits_text();

// The ValueError for a `made` ("window", "picture") that figsize at ppu
// makes width x height pixels, when that does not fit a window.
void check_window_size(const char* made, core::Borrowed figsize, core::Borrowed ppu, core::Borrowed width,
                       core::Borrowed height);

}  // namespace dv::figures
