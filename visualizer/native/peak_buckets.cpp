/*
 * Mirrors each line's buffer as doubles beside the original samples and keeps a running low and
 * high per bucket. follow_peaks has to run first: it finds or makes the state stored on the panel,
 * then lets each line either take in the appended samples or read its whole buffer again.
 * plot_samples and peaks_range only read that state, so the extremes they give are those of the
 * last follow_peaks call, whatever happened to a buffer since.
 */
#include "peak_buckets.hpp"

#include <deque>
#include <memory>

#include "../core/access.hpp"
#include "../core/held_value.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "panel_options.hpp"
#include "panel_state.hpp"

namespace dv::native {

using namespace dv::core;

namespace {

// Storing and looking up the holder both use this name, so the two must stay the same.
constexpr const char* kHolderName = "_data_visualizer.peaks";

struct Bucket {
  long long index = 0;  // absolute sample count / bucket size
  double low = 0.0, high = 0.0;
  long long low_at = 0, high_at = 0;  // absolute places
  Ref low_sample, high_sample;

  // min() and max() keep the first met among equals: only a strictly lower
  // or higher sample replaces them.
  void offer(double value, long long at, const Ref& sample) {
    // Both extremes start at the bucket's first value, so one value cannot be below low and above
    // high at once.
    if (value < low) {
      low = value, low_at = at, low_sample = sample;
    } else if (value > high) {
      high = value, high_at = at, high_sample = sample;
    }
  }
};

// Samples whose order a double comparison gives exactly as Python's:
// exact floats, ints within 64 bits (exact below 2**53), numpy's float64.
bool ordered_as_doubles(Borrowed sample, const NumpyScalars& numpy) {
  return is_exact_float_or_small_int(sample) || numpy.index_of(sample) == NumpyScalars::kFloat64;
}

// An empty collections.deque, for its type: the interpreter's own.
Ref deque_of_nothing() { return call(attr(import_module("_collections"), "deque"), {}); }

}  // namespace

// Entry i of values_ and samples_ is the same sample, at absolute place first_ + i; buckets_ and
// unordered_ describe exactly these held samples, so push and drop_oldest must update all of them
// together.
class LinePeaks {
 public:
  void follow(Borrowed buffer, const std::vector<Ref>& appended, long most, const NumpyScalars& numpy) {
    if (!expected(buffer, appended)) {
      rebuild(buffer, most, numpy);
      return;
    }
    for (const Ref& sample : appended) push(sample, numpy);
    // An unbounded line has outgrown its bucket size once its pairs would exceed most points;
    // rebuilding picks a larger size. The buffer already holds the appended samples, so none is
    // lost.
    if (bound_ < 0 && static_cast<long long>(buckets_.size()) > most / 2) rebuild(buffer, most, numpy);
    last_ = appended.empty() ? last_ : appended.back();
  }

  Ref samples(Borrowed buffer, long most) const {
    if (static_cast<long long>(values_.size()) <= most) return buffer.ref();
    Ref handed = empty_list();
    for (const Bucket& bucket : buckets_) {
      const bool low_first = bucket.low_at <= bucket.high_at;
      list_append(handed, floating(low_first ? bucket.low : bucket.high));
      // A bucket of one sample, or of equal ones, has both extremes at one place and gives a
      // single point.
      if (bucket.low_at != bucket.high_at) list_append(handed, floating(low_first ? bucket.high : bucket.low));
    }
    return handed;
  }

  bool empty() const { return values_.empty(); }
  bool ordered() const { return unordered_ == 0; }
  const std::deque<Bucket>& buckets() const { return buckets_; }

 private:
  // Whether `buffer` is the one followed, holding what it held with
  // `appended` appended: its length, its newest sample, and the one before
  // the appended ones (a script's own append moves it).
  bool expected(Borrowed buffer, const std::vector<Ref>& appended) const {
    // Only a list's or a deque's ends are read; any other buffer is read whole.
    if (!buffer_ || buffer.get() != buffer_.get() || !ends_readable_) return false;
    long long size = static_cast<long long>(values_.size());
    // Replays the appends on the old count, stopping at the bound: with bound 5, 4 held and 3
    // appended, the buffer should now hold 5.
    for (std::size_t count = 0; count < appended.size(); ++count)
      size = bound_ >= 0 && size >= bound_ ? size : size + 1;
    if (length(buffer) != size) return false;
    if (size == 0) return true;
    if (!appended.empty() && item(buffer, -1).get() != appended.back().get()) return false;
    const auto earlier = static_cast<long long>(appended.size());
    // With 2 appended, the newest sample followed before must now be at -3. When the appended
    // samples fill the whole buffer, it has been pushed out and there is nothing to compare.
    if (size > earlier && last_) return item(buffer, static_cast<Py_ssize_t>(-1 - earlier)).get() == last_.get();
    return size <= earlier || !last_;
  }

  void rebuild(Borrowed buffer, long most, const NumpyScalars& numpy) {
    buffer_ = buffer.ref();
    values_.clear(), samples_.clear(), buckets_.clear();
    first_ = 0, unordered_ = 0, last_ = Ref();
    Ref bound = attr_if_present(buffer, "maxlen");
    bound_ = bound && bound.get() != none_object().get() ? index_value(bound) : -1;
    ends_readable_ = is_exact_list(buffer) || type_is(buffer, type_of(deque_of_nothing()));
    const long long held = length(buffer);
    // Buckets enough for the bound, or for twice what a growing line holds
    // now (built again when it grows past that).
    const long long capacity = bound_ >= 0 ? bound_ : 2 * (held > 0 ? held : 1);
    // One pair is kept back because a sliding window can start partway through a bucket. With most
    // 100 and bound 1000, 49 pairs give a size of 21, and 1000 samples touch at most 49 buckets,
    // or 98 points.
    const long long per_bucket_pairs = most / 2 - 1;
    size_ = (capacity + per_bucket_pairs - 1) / per_bucket_pairs;
    if (size_ < 1) size_ = 1;
    for_each(buffer, [&](Borrowed sample) { push(sample.ref(), numpy); });
    if (!samples_.empty()) last_ = samples_.back();
  }

  void push(const Ref& sample, const NumpyScalars& numpy) {
    const double value = as_double(sample);
    const long long at = first_ + static_cast<long long>(values_.size());
    values_.push_back(value);
    samples_.push_back(sample);
    if (!ordered_as_doubles(sample, numpy)) ++unordered_;
    const long long index = at / size_;
    if (buckets_.empty() || buckets_.back().index != index) {
      buckets_.push_back({index, value, value, at, at, sample, sample});
    } else {
      buckets_.back().offer(value, at, sample);
    }
    // The new sample goes in first, so a bound of 0 also works: it is dropped again at once.
    if (bound_ >= 0 && static_cast<long long>(values_.size()) > bound_) drop_oldest(numpy);
  }

  void drop_oldest(const NumpyScalars& numpy) {
    const long long gone = first_;
    if (!ordered_as_doubles(samples_.front(), numpy)) --unordered_;
    values_.pop_front();
    samples_.pop_front();
    ++first_;
    Bucket& oldest = buckets_.front();
    // A bucket whose extremes both remain needs no rescan. Its last held sample is both low and
    // high, so an emptied bucket never returns here.
    if (oldest.low_at != gone && oldest.high_at != gone) return;
    const long long end = (oldest.index + 1) * size_;
    const long long stop = first_ + static_cast<long long>(values_.size());
    // Either the dropped sample was the bucket's last place or the line holds nothing now.
    if (first_ >= end || first_ >= stop) {
      buckets_.pop_front();
      return;
    }
    const auto place = [&](long long at) { return static_cast<std::size_t>(at - first_); };
    // Starts again from the oldest sample still held and offers the rest of the bucket. With size
    // 4, bucket 2 covers places 8 to 11; once 8 is dropped, places 9 to 11 are read.
    oldest = {oldest.index, values_[0], values_[0], first_, first_, samples_[0], samples_[0]};
    for (long long at = first_ + 1; at < end && at < stop; ++at)
      oldest.offer(values_[place(at)], at, samples_[place(at)]);
  }

  Ref buffer_, last_;
  bool ends_readable_ = false;
  Py_ssize_t bound_ = -1;
  long long size_ = 1;   // samples per bucket
  long long first_ = 0;  // absolute place of the oldest sample held
  long long unordered_ = 0;
  std::deque<double> values_;
  std::deque<Ref> samples_;
  std::deque<Bucket> buckets_;
};

class PanelPeaks {
 public:
  std::vector<LinePeaks> lines;
  long most = 0;
};

PanelPeaks& follow_peaks(Borrowed panel, const std::vector<std::vector<Ref>>& appended) {
  Ref holder = option_of(panel, panel_state::peaks);
  PanelPeaks* peaks = held_by<PanelPeaks>(holder, kHolderName);
  if (peaks == nullptr) {
    auto made = std::make_unique<PanelPeaks>();
    // The pointer is taken before ownership moves into the holder kept on the panel.
    peaks = made.get();
    set_attr(panel, panel_state::peaks, holding(std::move(made), kHolderName));
  }
  peaks->most = static_cast<long>(index_value(attr(panel, panel_state::max_points)));
  Ref buffers = attr(panel, panel_state::plots_data);
  const auto count = static_cast<std::size_t>(length(buffers));
  // A line added here follows no buffer yet, so its first follow reads the whole buffer.
  peaks->lines.resize(count);
  const NumpyScalars numpy;
  const std::vector<Ref> nothing;
  for (std::size_t line = 0; line < count; ++line) {
    // Lines that got nothing are followed too, which notices a buffer replaced or changed
    // elsewhere.
    const std::vector<Ref>& added = line < appended.size() ? appended[line] : nothing;
    peaks->lines[line].follow(item(buffers, static_cast<Py_ssize_t>(line)), added, peaks->most, numpy);
  }
  return *peaks;
}

Ref plot_samples(PanelPeaks& peaks, Borrowed buffer, Py_ssize_t line) {
  const auto index = static_cast<std::size_t>(line);
  if (index >= peaks.lines.size()) return buffer.ref();
  return peaks.lines[index].samples(buffer, peaks.most);
}

bool peaks_range(const PanelPeaks& peaks, ValueRange& range) {
  bool any = false;
  double lower = 0.0, upper = 0.0;
  for (const LinePeaks& line : peaks.lines) {
    if (line.empty()) continue;
    // The range may be partly written by now; the caller must not use it after false.
    if (!line.ordered()) return false;
    for (const Bucket& bucket : line.buckets()) {
      // Doubles decide the order, but the range gets the original sample object. Strict comparison
      // keeps the first met among equals across lines too.
      if (!any || bucket.low < lower) lower = bucket.low, range.lower = bucket.low_sample;
      if (!any || bucket.high > upper) upper = bucket.high, range.upper = bucket.high_sample;
      any = true;
    }
  }
  // Also false when no line holds a sample, leaving range as it was given.
  return any;
}

}  // namespace dv::native
