// Feeding a native plot panel: appending samples (add_data, add_block),
// replacing the buffers (set_data), and the refresh both end with.
#pragma once

#include "../core/reference.hpp"

namespace dv::native {

// An exact int or float, or a numpy real scalar, goes to line 0 only;
// anything else is indexed by line, entry i appended to line i (entries
// beyond the line count ignored).
void add_data(core::Borrowed panel, core::Borrowed data);

// Each row of `block` as add_data takes its data, appended in order, with
// one refresh at the end.
void add_block(core::Borrowed panel, core::Borrowed block);

// Entry i becomes line i's buffer (a numpy array as its tolist()), after
// Exception("Invalid data length") for a length other than the line count.
void set_data(core::Borrowed panel, core::Borrowed data);

}  // namespace dv::native
