// What the Visualizer says about the mistakes its users make most: an image
// call given only the data (matplotlib's habit, `imshow(heat)`), a 2D array
// of numbers shown as an image, and a misspelt chart name.
#pragma once

#include <string>

#include "../core/arguments.hpp"
#include "../core/context.hpp"
#include "../core/reference.hpp"

namespace dv::facade {

// The hint after the TypeError of an imshow call that does not bind, when
// its one argument is no window name but data: what imshow takes, and what
// draws a chart of a 2D array. "" otherwise.
std::string imshow_binding_hint(core::Borrowed args, core::Borrowed kwargs);

// The message of `error`, raised by showing `mat`, with what draws a chart
// of a 2D array after it, when `mat` is a 2D array of data (not uint8, so
// not a gray image); "" otherwise.
std::string two_d_array_hint(core::Borrowed mat, const core::PendingError& error);

// The AttributeError of a failed lookup of `name` on `visualizer`, in
// Python's own words, naming the closest of the Visualizer's charts and
// finders where one is close.
[[noreturn]] void raise_missing_attribute(core::Borrowed visualizer, core::Borrowed name);

// A UserWarning naming the figsize, ppu and further keywords that a finder
// called `finder` was given for the figure it `found`, which keeps its own:
// those left out, or equal to the figure's, say nothing.
void warn_unused_finder_arguments(const char* finder, core::Borrowed found, const core::BoundArguments& arguments);

}  // namespace dv::facade
