#include "plot_feeding.hpp"

#include <vector>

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

// Without a fixed range the range of every sample held is shown: the labels
// rounded to three places, the scales unrounded. Then every plot is handed
// its line's whole buffer as it is now, whatever changed: the label and
// scale updates may have run code that changed it.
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
    toolkit::set_samples(plot, item(buffers, line));
  }
}

size_t index(Py_ssize_t line) { return static_cast<size_t>(line); }

// Python's own name for the type of `value` ("str", "NoneType").
Ref type_name(Borrowed value) { return attr(reinterpret_cast<PyObject*>(Py_TYPE(value.get())), "__name__"); }

// A sample is a real number: int, float and their subclasses (bool, numpy's
// float64) at once, anything else as numbers.Real says (numpy's other
// scalars, Fraction).
bool is_real_number(Borrowed sample) {
  if (PyFloat_Check(sample.get()) || PyLong_Check(sample.get())) return true;
  Ref numbers = Ref::steal(PyImport_ImportModule("numbers"));
  return check_status(PyObject_IsInstance(sample.get(), attr(numbers, "Real").get())) == 1;
}

// TypeError("<method>(): ... line <line> is <type>, not a real number").
void check_real(Borrowed sample, const char* method, const char* which, Py_ssize_t line) {
  if (is_real_number(sample)) return;
  PyErr_Format(PyExc_TypeError, "%s(): %s line %zd is %U, not a real number", method, which, line,
               type_name(sample).get());
  throw PythonError();
}

}  // namespace

// All lines or none: every entry is read and checked, and every buffer's
// append found, before the first sample is appended.
void add_data(Borrowed panel, Borrowed data) {
  if (is_exact_int_or_float(data)) {
    call_method(item(attr(panel, kPlotsData), 0), kAppend, data);
  } else {
    const Py_ssize_t lines = range_length(attr(panel, kLines));
    Ref buffers = attr(panel, kPlotsData);
    std::vector<Ref> samples, appends;
    for (Py_ssize_t line = 0; line < lines; ++line) samples.push_back(item(data, line));
    for (Py_ssize_t line = 0; line < lines; ++line) check_real(samples[index(line)], "add_data", "the sample for", line);
    for (Py_ssize_t line = 0; line < lines; ++line) appends.push_back(attr(item(buffers, line), kAppend));
    for (Py_ssize_t line = 0; line < lines; ++line) call(appends[index(line)], {samples[index(line)]});
  }
  refresh(panel);
}

// Nothing is stored until every entry has been checked, sample by sample.
void set_data(Borrowed panel, Borrowed data) {
  Ref given = length_of(data);
  Ref lines = attr(panel, kLines);
  if (not_equal(given, lines)) raise(PyExc_Exception, "Invalid data length");

  const Py_ssize_t count = range_length(lines);
  Ref ndarray = attr(module_name("np"), "ndarray");
  std::vector<Ref> entries;
  for (Py_ssize_t line = 0; line < count; ++line) {
    Ref entry = item(data, line);
    // Arrays become lists so that later add_data calls can append; any
    // other entry is kept as the script's own object.
    entries.push_back(type_is(entry, ndarray) ? call_method(entry, "tolist", {}) : entry);
  }
  for (Py_ssize_t line = 0; line < count; ++line) {
    // An entry that cannot be iterated is iter()'s own TypeError.
    for_each(entries[index(line)], [&](Borrowed sample) { check_real(sample, "set_data", "a sample of", line); });
  }
  Ref buffers = attr(panel, kPlotsData);
  for (Py_ssize_t line = 0; line < count; ++line) store_item(buffers, line, entries[index(line)]);
  refresh(panel);
}

}  // namespace dv::native
