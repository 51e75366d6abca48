// Peak decimation of a panel's lines: a line holding more samples than the
// panel's max_points is handed to its plot as consecutive buckets of samples,
// each bucket's lowest and highest sample in the order they came, so every
// peak stays visible.
//
// The buckets are fixed to the count of samples appended (bucket k holds the
// samples appended k*size to (k+1)*size - 1), so an append touches only the
// newest bucket, and a full deque's dropped sample only the oldest. They are
// built again from the buffer only when it is not the buffer they follow as
// they expect it: replaced (set_data), or appended to by the script itself.
#pragma once

#include <vector>

#include "../core/reference.hpp"
#include "value_range.hpp"

namespace dv::native {

// The peaks of every line of one panel, kept in its _peaks attribute, made
// at the first data update or drawing that needs them.
class PanelPeaks;

// The peaks of `panel` (one with max_points), brought up to its buffers
// after this call appended `appended` (per line, oldest first; empty for a
// drawing or set_data).
PanelPeaks& follow_peaks(core::Borrowed panel, const std::vector<std::vector<core::Ref>>& appended);

// What the plot of `line` is handed: the buffer itself while it holds at
// most max_points samples, else a list of the buckets' extremes.
core::Ref plot_samples(PanelPeaks& peaks, core::Borrowed buffer, Py_ssize_t line);

// The range of every sample of the lines that hold any, as value_range gives
// it, taken from the buckets; false when some line holds samples the buckets
// do not order as Python does (they are then left to value_range).
bool peaks_range(const PanelPeaks& peaks, ValueRange& range);

}  // namespace dv::native
