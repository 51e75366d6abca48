#include "plot_feeding.hpp"

#include "../core/module_names.hpp"
#include "../core/names.hpp"
#include "../core/objects.hpp"
#include "../toolkit/ui.hpp"
#include "value_range.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

constexpr long kLabelDigits = 3;

// The names read at every update.
const Name kPlotsData("_plots_data");
const Name kLines("_lines");
const Name kFixedRange("_ylim");
const Name kLowerLabel("_label_min");
const Name kUpperLabel("_label_max");
const Name kPlots("_plots");
const Name kAppend("append");

void append_sample(Borrowed buffer, Borrowed sample) { call_method(buffer, kAppend, sample); }

// What plot `line` is handed: the samples the range was just read from when
// they are still of the same buffer (only toolkit updates ran since), else
// the buffer itself.
Ref samples_of(Borrowed buffer, const ValueRange& range, Py_ssize_t line) {
  const size_t index = static_cast<size_t>(line);
  if (index < range.read.size() && range.read[index].buffer.get() == buffer.get()) return range.read[index].samples;
  return buffer.ref();
}

// Without a fixed range the range of every sample held is shown: the labels
// rounded to three places, the scales unrounded. Then every plot is handed
// its line's whole buffer, whatever changed.
void refresh(Borrowed panel) {
  const bool fixed_range = is_true(attr(panel, kFixedRange));
  ValueRange range;
  if (!fixed_range) {
    range = value_range(attr(panel, kPlotsData));
    Ref lower_text = str(rounded(range.lower, kLabelDigits));
    toolkit::set_text(attr(panel, kLowerLabel), lower_text);
    Ref upper_text = str(rounded(range.upper, kLabelDigits));
    toolkit::set_text(attr(panel, kUpperLabel), upper_text);
  }
  Ref plots = attr(panel, kPlots);
  Ref buffers = attr(panel, kPlotsData);
  const Py_ssize_t count = length(plots);
  for (Py_ssize_t line = 0; line < count; ++line) {
    Ref plot = item(plots, line);
    if (!fixed_range) toolkit::set_scale(plot, range.lower, range.upper);
    toolkit::set_samples(plot, samples_of(item(buffers, line), range, line));
  }
}

}  // namespace

void add_data(Borrowed panel, Borrowed data) {
  if (is_exact_int_or_float(data)) {
    append_sample(item(attr(panel, kPlotsData), 0), data);
  } else {
    const Py_ssize_t lines = range_length(attr(panel, kLines));
    Ref buffers = attr(panel, kPlotsData);
    for (Py_ssize_t line = 0; line < lines; ++line) {
      // The buffer's append is looked up before the entry is read, as in
      // buffer.append(data[line]).
      Ref append = attr(item(buffers, line), kAppend);
      call(append, {item(data, line)});
    }
  }
  refresh(panel);
}

void set_data(Borrowed panel, Borrowed data) {
  Ref given = length_of(data);
  Ref lines = attr(panel, kLines);
  if (not_equal(given, lines)) raise(PyExc_Exception, "Invalid data length");

  const Py_ssize_t count = range_length(lines);
  Ref buffers = attr(panel, kPlotsData);
  Ref ndarray = attr(module_name("np"), "ndarray");
  for (Py_ssize_t line = 0; line < count; ++line) {
    Ref entry = item(data, line);
    // Arrays become lists so that later add_data calls can append; any
    // other entry is kept as the script's own object.
    Ref buffer = type_is(entry, ndarray) ? call_method(entry, "tolist", {}) : entry;
    store_item(buffers, line, buffer);
  }
  refresh(panel);
}

}  // namespace dv::native
