/*
 * Turns a failed add_data, set_data or range refresh into a message that names the script's
 * mistake. Each function examines the panel or the data again after the failure and tests the
 * likely causes in turn. An empty result means no cause was found; only wrong_buffer_count always
 * has a message. The functions that receive the pending error first check whether the script's own
 * Python code raised it, and leave such an error alone.
 */
#include "feeding_mistakes.hpp"

#include "../core/access.hpp"
#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "panel_state.hpp"

namespace dv::native::mistakes {
namespace {

using namespace dv::core;

// Only exactly 1 takes the singular: "1 sample", but "0 samples".
std::string count_of(Py_ssize_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Reads the panel's stored line count, not the number of buffers it holds, and as text, so it can
// go straight into a message.
std::string line_count(Borrowed panel) { return utf8(str(attr(panel, panel_state::lines))); }

bool has_attribute(Borrowed obj, const char* name) { return static_cast<bool>(attr_if_present(obj, name)); }

}  // namespace

std::string unreadable_samples(Borrowed panel, Borrowed data, const PendingError& error) {
  // A script's own sequence whose indexing raises keeps its error.
  if (raised_in_python_code(error)) return {};
  // A number has no length, so it must be caught here; further down it would get the message meant
  // for objects that are not sequences.
  if (is_real(data)) {
    return "add_data(): a single sample without a list must be an int, a float or a numpy real scalar, not " +
           type_name_of(data) + ": wrap it in a list, add_data([x]), or call add_data(float(x))";
  }
  // Negative when data has no length, which leads to the last message. With three lines and [1,
  // 2], given is 2 and the message sets 3 lines against 2 samples.
  const Py_ssize_t given = length_or_unknown(data);
  const std::string lines = line_count(panel);
  if (given >= 0) {
    return "add_data(): the panel has " + lines + " lines and got " + count_of(given, "sample", "samples") +
           ": give one sample per line (extra ones are ignored)";
  }
  // Qualified because the local count named given hides the core function.
  return "add_data(): data must be a number for line 0 or a sequence with one sample per line (" + lines +
         " lines); got " + core::given(data);
}

std::string no_line_for_one_sample(Borrowed panel) {
  // Only a known length of zero explains the failure; an unknown, negative length also returns the
  // empty text.
  if (length_or_unknown(attr(panel, panel_state::plots_data)) != 0) return {};
  return "add_data(): the panel has " + line_count(panel) + " lines and got 1 sample";
}

std::string unappendable_buffer(Borrowed buffer, Py_ssize_t line) {
  // A buffer that has append failed for some other reason, so its error is kept.
  if (has_attribute(buffer, "append")) return {};
  return "add_data(): line " + std::to_string(line) + " holds a " + type_name_of(buffer) +
         ", which add_data cannot append to: give set_data a list or a collections.deque for each line "
         "that add_data feeds";
}

std::string never_drawn(const char* method, Borrowed panel) {
  // The two labels stand as the sign that the panel was drawn; if either is missing, the message
  // is given.
  if (has_attribute(panel, "_label_min") && has_attribute(panel, "_label_max")) return {};
  return std::string(method) +
         "(): the panel is not drawn yet, so it has no labels to show its range: make panels with "
         "NativeFigure.add_plot, which draws them (or call draw() inside an open toolkit container first)";
}

std::string nothing_to_range(const char* method, Borrowed panel) {
  Ref buffers = attr(panel, panel_state::plots_data);
  const Py_ssize_t count = length_or_unknown(buffers);
  if (count == 0) {
    return std::string(method) +
           "(): the panel has no lines, so there are no samples to take its range from: give it a ylim "
           "or at least one line";
  }
  for (Py_ssize_t line = 0; line < count; ++line) {
    if (length_or_unknown(item(buffers, line)) == 0) {
      return std::string(method) + "(): line " + std::to_string(line) +
             " holds no samples, and without a fixed ylim the range is taken from the samples: give every line "
             "at least one sample, or the panel a ylim";
    }
  }
  return {};
}

// given and lines are Python objects, hence the comparisons through equal and the conversion
// through str.
std::string wrong_buffer_count(Borrowed given, Borrowed lines, Borrowed data) {
  const std::string entries = utf8(str(given)) + (equal(given, integer(1)) ? " entry" : " entries");
  const std::string count = utf8(str(lines));
  // Two lines given three entries read "2 lines" and "3 entries", with the shape (2, n). On a
  // one-line panel [1.5, 2.5] counts as 2 entries and also gets the wrapping hint, because its
  // first item is a number. The length is tested before that item is read, so an empty list is
  // never indexed.
  std::string message = "Invalid data length: the panel has " + count +
                        (equal(lines, integer(1)) ? " line" : " lines") + " and data holds " + entries +
                        "; set_data takes one buffer (a sequence of samples) per line, "
                        "such as a list of " +
                        count + " lists or an array of shape (" + count + ", n)";
  // A one-line panel given its samples unwrapped.
  if (equal(lines, integer(1)) && is_exact_list(data) && length(data) > 0 && is_real(item(data, 0)))
    message += ": for one line, wrap its samples, set_data([samples])";
  return message;
}

std::string not_buffers(Borrowed data, const PendingError& error) {
  if (raised_in_python_code(error)) return {};
  // A number or a generator has no length and stops here; a set has one but cannot be indexed, so
  // it gets the message below.
  if (length_or_unknown(data) < 0) {
    return "set_data(): data must be a sequence with one buffer (a sequence of samples) per line; got " +
           core::given(data);
  }
  return "set_data(): data must be indexed by line number (a list, a tuple or an array of one buffer per line); got " +
         core::given(data);
}

std::string not_a_buffer(Borrowed entry, Py_ssize_t line, const PendingError& error) {
  if (raised_in_python_code(error) || is_iterable(entry)) return {};
  return "set_data(): the buffer for line " + std::to_string(line) + " must be a sequence of samples; got " +
         core::given(entry) + ": to add one sample per line, use add_data";
}

}  // namespace dv::native::mistakes
