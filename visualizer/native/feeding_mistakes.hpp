// What a script got wrong when feeding a panel failed. Each function looks
// at the panel and the data only after the failure and returns the message
// that names the mistake, or an empty string when it finds none (the error
// then goes on as it was raised).
#pragma once

#include <string>

#include "../core/context.hpp"
#include "../core/reference.hpp"

namespace dv::native::mistakes {

using core::Borrowed;

// add_data(data) could not take one sample per line from `data`.
std::string unreadable_samples(Borrowed panel, Borrowed data, const core::PendingError& error);
// add_data found no line 0 for its single sample: a panel of no lines.
std::string no_line_for_one_sample(Borrowed panel);
// The buffer of `line` (a tuple given to set_data) has no append.
std::string unappendable_buffer(Borrowed buffer, Py_ssize_t line);
// The refresh found no labels: the panel was never drawn.
std::string never_drawn(const char* method, Borrowed panel);
// The refresh took no range: a line without samples, or no lines at all.
std::string nothing_to_range(const char* method, Borrowed panel);
// set_data(data) holds `given` entries for `lines` lines: "Invalid data
// length", then the counts and the shape that fits.
std::string wrong_buffer_count(Borrowed given, Borrowed lines, Borrowed data);
// set_data(data): `data` is not one buffer per line.
std::string not_buffers(Borrowed data, const core::PendingError& error);
// set_data: the entry for `line` is not a sequence of samples.
std::string not_a_buffer(Borrowed entry, Py_ssize_t line, const core::PendingError& error);

}  // namespace dv::native::mistakes
