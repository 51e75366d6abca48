// Reading the keyword-only options of a panel, which are attributes set only
// on a panel given them: looked up in the instance's own dict, so a panel
// without them pays no failed attribute lookup on every data update.
#pragma once

#include "../core/interned_names.hpp"
#include "../core/reference.hpp"

namespace dv::native {

// The panel's own attribute `name`, or an empty Ref when it was never set.
core::Ref option_of(core::Borrowed panel, const core::InternedName& name);

// The options a data update reads, looked up together in the panel's dict.
struct FeedOptions {
  explicit FeedOptions(core::Borrowed panel);
  core::Ref max_points, start_empty, legend_values, window;
};

// The newest sample of `buffer` as the range labels write numbers (rounded
// to three places), or "" for an empty buffer: a legend row's value.
core::Ref latest_text(core::Borrowed buffer);

// A number as the range labels write it: str(round(number, 3)).
core::Ref label_text(core::Borrowed number);

}  // namespace dv::native
