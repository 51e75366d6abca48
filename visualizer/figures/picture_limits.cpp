/*
 * Bounds a picture's width and height, given as Python integers, by side and by total pixels, and
 * raises the error for a figsize and ppu that exceed them.
 */
#include "picture_limits.hpp"

#include <string>

#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"

namespace dv::figures {

using namespace dv::core;

bool fits_a_window(Borrowed width, Borrowed height) {
  if (!at_most(width, kLongestSide) || !at_most(height, kLongestSide)) return false;
  // Reached only after the upper bounds, so 0 x 20000 is still refused.
  if (at_most(width, 0) || at_most(height, 0)) return true;
  // 16384 x 4096 is exactly 67108864 and fits; 16384 x 4097 does not.
  return at_most(multiply(width, height), kMostPixels);
}

// Written out by hand: must change together with kLongestSide and kMostPixels.
const char* picture_limits_text() { return "at most 16384 pixels on a side and 67108864 in all"; }

void check_window_size(const char* made, Borrowed figsize, Borrowed ppu, Borrowed width, Borrowed height) {
  if (fits_a_window(width, height)) return;
  const std::string message = "figsize and ppu make a " + std::string(made) + " of " + utf8(str(width)) + " x " +
                              utf8(str(height)) + " pixels, more than a window can show (" + picture_limits_text() +
                              "): figsize is in inches of ppu pixels each, such as (6.4, 4.8) at ppu 100.0 for "
                              "640 x 480 pixels; got figsize " +
                              given(figsize) + " and ppu " + given(ppu);
  raise_value_error(message.c_str());
}

}  // namespace dv::figures
