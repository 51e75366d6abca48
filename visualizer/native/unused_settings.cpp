/*
 * Each public function tests one setting, returns silently when there is nothing to report, and
 * otherwise builds one sentence for warn_user. Settings are quoted by their repr, counts by their
 * str. Nothing is remembered between calls, so the same value given twice reaches warn_user twice.
 */
#include "unused_settings.hpp"

#include <string>

#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../core/warnings.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

std::string shown(Borrowed value) { return utf8(repr(value)); }

std::string text_of(Borrowed value) { return utf8(str(value)); }

std::string lines_text(const std::string& count) { return count + (count == "1" ? " line" : " lines"); }

// 11, 12 and 13 take "th" whatever their last digit, also within larger numbers: 112 has last_two
// 12 and gives "112th", while 22 gives "22nd".
std::string ordinal(Py_ssize_t number) {
  const Py_ssize_t last_two = number % 100;
  const Py_ssize_t last = number % 10;
  const char* suffix = "th";
  if (last_two < 11 || last_two > 13) {
    if (last == 1) suffix = "st";
    if (last == 2) suffix = "nd";
    if (last == 3) suffix = "rd";
  }
  return std::to_string(number) + suffix;
}

}  // namespace

void warn_unused_theme(Borrowed theme) {
  // Equality is case-sensitive, so "Dark" goes on to the warning.
  if (equal(theme, text("dark")) || equal(theme, text("light"))) return;
  warn_user("theme=" + shown(theme) +
            " is neither \"light\" nor \"dark\" (lower case), so the panel has the light background");
}

void warn_dropped_colors(Borrowed count, Borrowed lines) {
  // With 4 lines, 4 colours or 0 pass silently; 3 or 5 warn.
  if (equal(count, lines) || equal(count, integer(0))) return;
  const std::string colours = text_of(count) + (equal(count, integer(1)) ? " colour" : " colours");
  warn_user("colors: " + colours + " for " + lines_text(text_of(lines)) +
            " are all dropped, and the lines take the first colours of the built-in table: give exactly "
            "one colour per line");
}

void warn_unused_xlim(Borrowed xlim) {
  // An identity test, so no comparison method of the given xlim runs.
  if (xlim.get() == none_object().get()) return;
  warn_user("xlim=" + shown(xlim) +
            " has no effect: a panel spreads its samples over its width, and only ylim sets a range");
}

void warn_dropped_samples(Borrowed data, Py_ssize_t lines, const char* method) {
  const Py_ssize_t given = length_or_unknown(data);
  if (given <= lines) return;
  // For 3 lines, 4 samples give "the 4th is dropped" and 6 give "the last 3 are dropped".
  const std::string dropped = given - lines == 1 ? "the " + ordinal(given) + " is dropped"
                                                 : "the last " + std::to_string(given - lines) + " are dropped";
  warn_user(std::string(method) + "(): the panel has " + lines_text(std::to_string(lines)) + " and got " +
            std::to_string(given) + " samples, one per line: " + dropped);
}

}  // namespace dv::native
