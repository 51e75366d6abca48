#include "plot_feeding.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/context.hpp"
#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"
#include "../toolkit/ui.hpp"
#include "feeding_mistakes.hpp"
#include "panel_options.hpp"
#include "panel_state.hpp"
#include "peak_buckets.hpp"
#include "unused_settings.hpp"
#include "value_range.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

const InternedName kAppend("append");

// What a refresh shows without a fixed range: the range of every sample
// held, the labels rounded to three places, the scales unrounded. A panel
// that starts empty shows no range (empty labels, the scales left) while it
// holds no sample, and the range of the lines holding any after that.
struct Shown {
  bool fixed_range = false;
  bool no_samples = false;
  ValueRange range;
  Ref lower_text, upper_text;
  PanelPeaks* peaks = nullptr;  // a panel with max_points
};

// The lines holding samples; only a panel that starts empty leaves any out.
Ref buffers_for_range(Borrowed panel, const FeedOptions& options) {
  Ref buffers = attr(panel, panel_state::plots_data);
  if (!options.start_empty) return buffers;
  Ref holding = empty_list();
  for_each(buffers, [&](Borrowed buffer) {
    if (length(buffer) > 0) list_append(holding, buffer);
  });
  return holding;
}

// Works out the range and the label texts; the widgets are not touched, so
// a failure here leaves the panel showing what it showed. `appended` holds
// per line the samples this call appended (nothing for set_data).
Shown work_out(Borrowed panel, const char* method, const std::vector<std::vector<Ref>>& appended,
               const FeedOptions& options) {
  Shown shown;
  if (options.max_points) shown.peaks = &follow_peaks(panel, appended);
  shown.fixed_range = is_true(attr(panel, panel_state::ylim));
  if (shown.fixed_range) return shown;
  Ref buffers = buffers_for_range(panel, options);
  if (length(buffers) == 0 && options.start_empty) {
    shown.no_samples = true;
    return shown;
  }
  if (shown.peaks == nullptr || !peaks_range(*shown.peaks, shown.range)) {
    shown.range =
        explained([&] { return value_range(buffers); }, [&] { return mistakes::nothing_to_range(method, panel); });
  }
  shown.lower_text = label_text(shown.range.lower);
  shown.upper_text = label_text(shown.range.upper);
  return shown;
}

// The legend row's values: only their text changes.
void show_latest(Borrowed buffers, const FeedOptions& options) {
  const Ref& values = options.legend_values;
  if (!values) return;
  const Py_ssize_t count = length(values);
  for (Py_ssize_t line = 0; line < count; ++line)
    toolkit::set_text(item(values, line), latest_text(item(buffers, line)));
}

// The labels and scales as worked out, then every plot is handed its line's
// whole buffer as it is now, whatever changed: the label and scale updates
// may have run code that changed it. A panel with max_points hands a line
// longer than that its buckets' extremes instead.
void show(Borrowed panel, const char* method, const Shown& shown, const FeedOptions& options) {
  const bool scaled = !shown.fixed_range && !shown.no_samples;
  if (!shown.fixed_range) {
    Ref lower_label = explained([&] { return attr(panel, panel_state::label_min); },
                                [&] { return mistakes::never_drawn(method, panel); });
    toolkit::set_text(lower_label, shown.no_samples ? text("") : shown.lower_text);
    Ref upper_label = explained([&] { return attr(panel, panel_state::label_max); },
                                [&] { return mistakes::never_drawn(method, panel); });
    toolkit::set_text(upper_label, shown.no_samples ? text("") : shown.upper_text);
  }
  Ref plots = attr(panel, panel_state::plots);
  Ref buffers = attr(panel, panel_state::plots_data);
  const Py_ssize_t count = length(plots);
  for (Py_ssize_t line = 0; line < count; ++line) {
    Ref plot = item(plots, line);
    if (scaled) toolkit::set_scale(plot, shown.range.lower, shown.range.upper);
    Ref buffer = item(buffers, line);
    toolkit::set_samples(plot, shown.peaks != nullptr ? plot_samples(*shown.peaks, buffer, line) : buffer);
  }
  show_latest(buffers, options);
}

// A panel NativeFigure.add_plot made keeps its window: one the user closed
// is shown again when the panel is fed, as a rendered figure's window is on
// its next picture. A panel made on its own has none.
void bring_back_window(const FeedOptions& options) {
  if (options.window && !toolkit::is_visible(options.window)) toolkit::make_visible(options.window);
}

void refresh(Borrowed panel, const char* method) {
  const FeedOptions options(panel);
  bring_back_window(options);
  show(panel, method, work_out(panel, method, {}, options), options);
}

size_t index(Py_ssize_t line) { return static_cast<size_t>(line); }

// Python's own name for the type of `value` ("str", "NoneType").
Ref type_name(Borrowed value) { return attr(type_of(value), "__name__"); }

// A sample is a real number: int, float and their subclasses (bool, numpy's
// float64) at once, anything else as numbers.Real says (numpy's other
// scalars, Fraction).
bool is_real_number(Borrowed sample) {
  if (is_int_or_float(sample)) return true;
  return is_instance(sample, real_number_type());
}

// A sample is a real number that converts to a float, as the toolkit's
// scales and labels need: TypeError("<method>(): ... line <line> is <type>,
// not a real number"), or the conversion's own error (OverflowError for an
// int beyond the float range) with the line put before its message.
void check_sample(Borrowed sample, const NumpyScalars& numpy, const char* method, const char* which, Py_ssize_t line) {
  // The usual samples are known to pass both checks: exact floats, ints
  // within 64 bits, and numpy's own float and integer scalars.
  if (is_exact_float_or_small_int(sample) || numpy.is_one(sample)) return;
  const std::string head = std::string(method) + "(): " + which + " line " + std::to_string(line);
  if (!is_real_number(sample))
    raise_type_error(concat_text({text((head + " is ").c_str()), type_name(sample), text(", not a real number")}));
  explained(
      [&] { to_float(sample); },
      [&](const PendingError& error) { return head + " does not convert to a float: " + utf8(str(error.value())); });
}

// An entry that is its own iterator would be used up by the check that
// reads it, and stored empty.
void check_reusable(Borrowed entry, Py_ssize_t line) {
  if (iterator_of(entry).get() != entry.get()) return;
  const std::string head = "set_data(): line " + std::to_string(line) + " is a ";
  raise_type_error(concat_text(
      {text(head.c_str()), type_name(entry), text(", an iterator that reading uses up: give a list, tuple or array")}));
}

// A single number without a list: Python's own int and float, and numpy's
// own real scalars (not bool, which is refused as it always was).
bool is_single_sample(Borrowed data, const NumpyScalars& numpy) {
  return is_exact_int_or_float(data) || numpy.is_one(data);
}

// One call's samples, read and checked, one per line fed: a single number
// feeds line 0 only; otherwise entry i feeds line i, and entries beyond the
// line count are not read.
std::vector<Ref> samples_of(Borrowed panel, Borrowed data, Py_ssize_t lines, const NumpyScalars& numpy,
                            const char* method) {
  std::vector<Ref> samples;
  if (is_single_sample(data, numpy)) {
    check_sample(data, numpy, method, "the sample for", 0);
    samples.push_back(data.ref());
    return samples;
  }
  explained(
      [&] {
        for (Py_ssize_t line = 0; line < lines; ++line) samples.push_back(item(data, line));
      },
      [&](const PendingError& error) { return mistakes::unreadable_samples(panel, data, error); });
  for (Py_ssize_t line = 0; line < lines; ++line)
    check_sample(samples[index(line)], numpy, method, "the sample for", line);
  warn_dropped_samples(data, lines, method);
  return samples;
}

// Each line's append, found before anything is appended, and what it takes
// to take an append back: the buffer, and the bound of a deque that drops
// its oldest sample when full.
struct LineAppend {
  Ref buffer;
  Ref append;
  Py_ssize_t bound = -1;
};

// The appends done so far, newest last, each with the sample a full deque
// dropped; undone newest first with pop() and appendleft().
class AppendLog {
 public:
  explicit AppendLog(bool kept) : kept_(kept) {}

  void append(const LineAppend& line, Borrowed sample) {
    Ref dropped;
    if (!kept_) {
      call(line.append, {sample});
      return;
    }
    const bool full = line.bound >= 0 && length(line.buffer) >= line.bound;
    if (full && line.bound > 0) dropped = item(line.buffer, 0);
    call(line.append, {sample});
    if (line.bound != 0) done_.push_back({line.buffer, dropped});
  }

  void undo() {
    for (auto entry = done_.rbegin(); entry != done_.rend(); ++entry) {
      call_method(entry->buffer, "pop", {});
      if (entry->dropped) call_method(entry->buffer, "appendleft", {entry->dropped});
    }
    done_.clear();
  }

 private:
  struct Done {
    Ref buffer, dropped;
  };
  bool kept_;
  std::vector<Done> done_;
};

// `undoable`: whether the appends may have to be taken back.
std::vector<LineAppend> line_appends(Borrowed panel, std::size_t lines, bool undoable) {
  Ref buffers = attr(panel, panel_state::plots_data);
  std::vector<LineAppend> appends;
  for (Py_ssize_t line = 0; line < static_cast<Py_ssize_t>(lines); ++line) {
    LineAppend entry;
    entry.buffer =
        explained([&] { return item(buffers, line); }, [&] { return mistakes::no_line_for_one_sample(panel); });
    entry.append = explained([&] { return attr(entry.buffer, kAppend); },
                             [&] { return mistakes::unappendable_buffer(entry.buffer, line); });
    if (undoable && !is_exact_list(entry.buffer)) {
      Ref bound = attr_if_present(entry.buffer, "maxlen");
      if (bound && bound.get() != none_object().get()) entry.bound = index_value(bound);
    }
    appends.push_back(entry);
  }
  return appends;
}

bool plainly_fixed_range(Borrowed panel) {
  Ref fixed = attr(panel, panel_state::ylim);
  return type_is(fixed, type_of(tuple({}))) && length(fixed) > 0;
}

// Appends the rows, then refreshes once. A range that cannot be worked out
// (samples that do not compare, a script's own min or max that gives no
// number) takes every append of the call back before the error goes on, so
// that one refused call does not keep refusing every later one.
void append_rows(Borrowed panel, const std::vector<std::vector<Ref>>& rows, const char* method) {
  std::size_t widest = 0;
  for (const auto& row : rows) widest = std::max(widest, row.size());
  // The refresh decides whether the range is fixed after the appends (a
  // script's own ylim may run code then); only a plain tuple, true without
  // running any, tells now that no range will be worked out to fail.
  const bool fixed = plainly_fixed_range(panel);
  const std::vector<LineAppend> appends = line_appends(panel, widest, !fixed);
  AppendLog log(!fixed);
  for (const auto& row : rows)
    for (std::size_t line = 0; line < row.size(); ++line) log.append(appends[line], row[line]);
  // The samples each line got, for the buckets of a panel with max_points.
  const FeedOptions options(panel);
  std::vector<std::vector<Ref>> appended;
  if (options.max_points) {
    appended.resize(widest);
    for (const auto& row : rows)
      for (std::size_t line = 0; line < row.size(); ++line) appended[line].push_back(row[line]);
  }
  Shown shown;
  undo_on_error([&] { shown = work_out(panel, method, appended, options); }, [&] { log.undo(); });
  bring_back_window(options);
  show(panel, method, shown, options);
}

}  // namespace

// All lines or none: every entry is read and checked, and every buffer's
// append found, before the first sample is appended.
void add_data(Borrowed panel, Borrowed data) {
  const NumpyScalars numpy;
  const Py_ssize_t lines = range_length(attr(panel, panel_state::lines));
  append_rows(panel, {samples_of(panel, data, lines, numpy, "add_data")}, "add_data");
}

// Every row is read and checked before the first is appended; the buffers
// then end as one add_data call per row leaves them, refreshed once.
void add_block(Borrowed panel, Borrowed block) {
  const NumpyScalars numpy;
  const Py_ssize_t lines = range_length(attr(panel, panel_state::lines));
  std::vector<std::vector<Ref>> rows;
  for_each(block, [&](Borrowed row) { rows.push_back(samples_of(panel, row, lines, numpy, "add_block")); });
  append_rows(panel, rows, "add_block");
}

// Nothing is stored until every entry has been checked, sample by sample.
void set_data(Borrowed panel, Borrowed data) {
  Ref given = explained([&] { return length_object(data); },
                        [&](const PendingError& error) { return mistakes::not_buffers(data, error); });
  Ref lines = attr(panel, panel_state::lines);
  if (not_equal(given, lines)) raise_exception(mistakes::wrong_buffer_count(given, lines, data).c_str());

  const Py_ssize_t count = range_length(lines);
  Ref ndarray = attr(module_name(module_names::np), "ndarray");
  std::vector<Ref> entries;
  for (Py_ssize_t line = 0; line < count; ++line) {
    Ref entry = explained([&] { return item(data, line); },
                          [&](const PendingError& error) { return mistakes::not_buffers(data, error); });
    // Arrays become lists so that later add_data calls can append; any
    // other entry is kept as the script's own object.
    entries.push_back(type_is(entry, ndarray) ? call_method(entry, "tolist", {}) : entry);
  }
  const NumpyScalars numpy;
  for (Py_ssize_t line = 0; line < count; ++line) {
    // Each entry is read as its plot will be handed it, tuple(entry): an
    // entry that cannot be read so (not iterable, or its length raises)
    // fails here, before it is stored, not in every later drawing.
    Borrowed entry = entries[index(line)];
    Ref samples = explained(
        [&] {
          check_reusable(entry, line);
          return as_tuple(entry);
        },
        [&](const PendingError& error) { return mistakes::not_a_buffer(entry, line, error); });
    for_each(samples, [&](Borrowed sample) { check_sample(sample, numpy, "set_data", "a sample of", line); });
  }
  Ref buffers = attr(panel, panel_state::plots_data);
  for (Py_ssize_t line = 0; line < count; ++line) set_item(buffers, line, entries[index(line)]);
  refresh(panel, "set_data");
}

}  // namespace dv::native
