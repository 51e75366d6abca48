// Error messages that name the mistake.
//
// A step runs unchecked. Only when it raises does `explain` look at what it
// was given, and when that finds the mistake the error is raised again in
// its own type with a message that says which argument was wrong, what it
// takes and what it was given. The calls that succeed pay nothing for the
// messages, and an error `explain` does not recognise goes on unchanged.
#pragma once

#include <string>
#include <type_traits>

#include "context.hpp"

namespace dv::core {

// Raises a new error of the pending error's own type with `message`; the
// pending one becomes its __context__, which a traceback does not show (as
// after `raise ... from None`). When that type cannot be made from a
// message alone, the pending error goes on as it was. An ImportError keeps
// its `name` and `path`.
[[noreturn]] void raise_explained(PendingError& pending, const std::string& message);

// Whether the error was raised inside Python code (a script's own
// __getitem__ or __mul__, a library function) rather than by the
// interpreter's own operation on a value: such an error says what its code
// meant, and keeps its message where the value is a script's own object.
bool raised_in_python_code(const PendingError& pending);

// "5 (int)", "array([1, 2]) (numpy.ndarray)": what a message says was
// given, the one wording every message uses. A repr longer than 80
// characters is cut to 77 and "...", at a character, never inside one.
std::string given(Borrowed value);
// The qualified name of the type of `value`: "int", "numpy.float32".
std::string type_name_of(Borrowed value);

// Whether the pending error is one that a check may take as its answer and
// clear: an Exception other than MemoryError. A KeyboardInterrupt, a
// SystemExit or a MemoryError is never an answer about a value; the checks
// below and `explained` let them through as they are.
bool is_answer_error();

// isinstance(value, numbers.Real): int, float, bool, numpy's real scalars,
// Fraction.
bool is_real(Borrowed value);
// The same, and finite: no inf or nan.
bool is_finite_real(Borrowed value);
// operator.index(value) succeeds: an int, a bool, a numpy integer.
bool is_whole_number(Borrowed value);
// value[0] and value[1] exist and are finite real numbers.
bool is_pair_of_finite_reals(Borrowed value);
// iter(value) succeeds.
bool is_iterable(Borrowed value);
// len(value), or -1 when it has none.
Py_ssize_t length_or_unknown(Borrowed value);

// Runs `step`; when it raises an Exception, `explain()` (or
// `explain(pending_error)`) returns the message that says what was wrong, or
// an empty string when it finds nothing (an Exception raised by `explain`
// itself counts as nothing found). A Ctrl-C, a SystemExit or a MemoryError,
// from the step or from `explain`, goes on unchanged.
template <typename Step, typename Explain>
decltype(auto) explained(Step&& step, Explain&& explain) {
  try {
    return step();
  } catch (const PythonError&) {
    if (!is_answer_error()) throw;
    PendingError pending = PendingError::fetch();
    std::string message;
    try {
      if constexpr (std::is_invocable_v<Explain, const PendingError&>) {
        message = explain(static_cast<const PendingError&>(pending));
      } else {
        message = explain();
      }
    } catch (const PythonError&) {
      if (!is_answer_error()) throw;  // the step's error is dropped for it
      PyErr_Clear();
      message.clear();
    }
    if (message.empty()) pending.restore_and_throw();
    raise_explained(pending, message);
  }
}

}  // namespace dv::core
