#include "plot_feeding.hpp"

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
#include "panel_state.hpp"
#include "unused_settings.hpp"
#include "value_range.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

constexpr long kLabelDigits = 3;

const InternedName kAppend("append");

// Without a fixed range the range of every sample held is shown: the labels
// rounded to three places, the scales unrounded. Then every plot is handed
// its line's whole buffer as it is now, whatever changed: the label and
// scale updates may have run code that changed it.
void refresh(Borrowed panel, const char* method) {
  const bool fixed_range = is_true(attr(panel, panel_state::ylim));
  ValueRange range;
  if (!fixed_range) {
    range = explained([&] { return value_range(attr(panel, panel_state::plots_data)); },
                      [&] { return mistakes::nothing_to_range(method, panel); });
    Ref lower_text = str(rounded(range.lower, kLabelDigits));
    Ref upper_text = str(rounded(range.upper, kLabelDigits));
    Ref lower_label = explained([&] { return attr(panel, panel_state::label_min); },
                                [&] { return mistakes::never_drawn(method, panel); });
    toolkit::set_text(lower_label, lower_text);
    Ref upper_label = explained([&] { return attr(panel, panel_state::label_max); },
                                [&] { return mistakes::never_drawn(method, panel); });
    toolkit::set_text(upper_label, upper_text);
  }
  Ref plots = attr(panel, panel_state::plots);
  Ref buffers = attr(panel, panel_state::plots_data);
  const Py_ssize_t count = length(plots);
  for (Py_ssize_t line = 0; line < count; ++line) {
    Ref plot = item(plots, line);
    if (!fixed_range) toolkit::set_scale(plot, range.lower, range.upper);
    toolkit::set_samples(plot, item(buffers, line));
  }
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

}  // namespace

// All lines or none: every entry is read and checked, and every buffer's
// append found, before the first sample is appended.
void add_data(Borrowed panel, Borrowed data) {
  const NumpyScalars numpy;
  if (is_exact_int_or_float(data)) {
    check_sample(data, numpy, "add_data", "the sample for", 0);
    Ref first = explained([&] { return item(attr(panel, panel_state::plots_data), 0); },
                          [&] { return mistakes::no_line_for_one_sample(panel); });
    call_method(first, kAppend, data);
  } else {
    const Py_ssize_t lines = range_length(attr(panel, panel_state::lines));
    Ref buffers = attr(panel, panel_state::plots_data);
    std::vector<Ref> samples, appends;
    explained(
        [&] {
          for (Py_ssize_t line = 0; line < lines; ++line) samples.push_back(item(data, line));
        },
        [&](const PendingError& error) { return mistakes::unreadable_samples(panel, data, error); });
    for (Py_ssize_t line = 0; line < lines; ++line)
      check_sample(samples[index(line)], numpy, "add_data", "the sample for", line);
    for (Py_ssize_t line = 0; line < lines; ++line) {
      Ref buffer = item(buffers, line);
      appends.push_back(explained([&] { return attr(buffer, kAppend); },
                                  [&] { return mistakes::unappendable_buffer(buffer, line); }));
    }
    warn_dropped_samples(data, lines);
    for (Py_ssize_t line = 0; line < lines; ++line) call(appends[index(line)], {samples[index(line)]});
  }
  refresh(panel, "add_data");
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
