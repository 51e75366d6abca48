#include "mistakes.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../core/warnings.hpp"
#include "../figures/window_state.hpp"
#include "../module_names.hpp"
#include "shortcut_table.hpp"

namespace dv::facade {
namespace {

using namespace dv::core;

constexpr const char* kChartOfArray = "a chart of a 2D array is viz.matshow(data) or viz.pcolormesh(data)";

// What the finders take as a window's name: None, an int, a float or a str.
bool is_window_name(Borrowed value) {
  return value.get() == none_object().get() || is_int_or_float(value) || is_str(value);
}

// A 2D array of data rather than a gray image: its samples are not uint8.
bool is_two_d_data(Borrowed value) {
  Ref np = module_name(module_names::np);
  if (!is_instance(value, attr(np, "ndarray"))) return false;
  return equal(attr(value, "ndim"), integer(2)) && !equal(attr(value, "dtype"), attr(np, "uint8"));
}

// The Visualizer's own names a misspelling is measured against.
constexpr std::array<std::string_view, 4> kOwnNames = {"figure", "figure3d", "native_figure", "imshow"};

// Names a pyplot user reaches for that the Visualizer answers in words.
struct OwnAnswer {
  std::string_view name;
  const char* answer;
};

constexpr OwnAnswer kOwnAnswers[] = {
    {"show", "windows show themselves; there is no show()"},
};

const char* own_answer(std::string_view name) {
  for (const OwnAnswer& entry : kOwnAnswers)
    if (entry.name == name) return entry.answer;
  return nullptr;
}

// Edits (a character put in, left out, changed, or two neighbours swapped)
// that turn `from` into `to`: "polt" is one from "plot".
std::size_t edits_between(std::string_view from, std::string_view to) {
  const std::size_t columns = to.size() + 1;
  std::vector<std::size_t> table((from.size() + 1) * columns);
  auto at = [&](std::size_t row, std::size_t column) -> std::size_t& { return table[row * columns + column]; };
  for (std::size_t row = 0; row <= from.size(); ++row) at(row, 0) = row;
  for (std::size_t column = 0; column <= to.size(); ++column) at(0, column) = column;
  for (std::size_t row = 1; row <= from.size(); ++row) {
    for (std::size_t column = 1; column <= to.size(); ++column) {
      const std::size_t changed = from[row - 1] == to[column - 1] ? 0 : 1;
      std::size_t best =
          std::min({at(row - 1, column) + 1, at(row, column - 1) + 1, at(row - 1, column - 1) + changed});
      if (row > 1 && column > 1 && from[row - 1] == to[column - 2] && from[row - 2] == to[column - 1])
        best = std::min(best, at(row - 2, column - 2) + 1);
      at(row, column) = best;
    }
  }
  return at(from.size(), to.size());
}

// The chart or finder closest to `name`, first in table order among the
// closest; empty when none is within a third of the two names' length.
std::string_view closest_name(std::string_view name) {
  std::string_view closest;
  std::size_t fewest = 0;
  auto consider = [&](std::string_view candidate) {
    const std::size_t edits = edits_between(name, candidate);
    if (edits * 6 > name.size() + candidate.size() + 3) return;
    if (closest.empty() || edits < fewest) {
      closest = candidate;
      fewest = edits;
    }
  };
  for (std::string_view own : kOwnNames) consider(own);
  for (const Shortcut& entry : kShortcuts) consider(entry.name);
  return closest;
}

}  // namespace

std::string imshow_binding_hint(Borrowed args, Borrowed kwargs) {
  if (kwargs.get() != nullptr && length(kwargs) != 0) return {};
  if (length(args) != 1 || is_window_name(item(args, 0))) return {};
  return std::string(
             ": imshow(winname, mat) shows the image mat in the window named winname, such as "
             "viz.imshow(\"camera\", frame); ") +
         kChartOfArray;
}

std::string two_d_array_hint(Borrowed mat, const PendingError& error) {
  if (!is_two_d_data(mat)) return {};
  return utf8(str(error.value())) + "; imshow shows images, " + kChartOfArray;
}

void raise_missing_attribute(Borrowed visualizer, Borrowed name) {
  Ref type_name = attr(type_of(visualizer), "__name__");
  Ref message = concat_text({text("'"), str(type_name), text("' object has no attribute '"), str(name), text("'")});
  const std::string wanted = utf8_or_empty(name);
  const char* answer = own_answer(wanted);
  // Private and special names are looked for by protocols (copy, IPython's
  // displays) that expect a plain AttributeError; they get one.
  const std::string_view closest =
      answer != nullptr || wanted.empty() || wanted[0] == '_' ? std::string_view() : closest_name(wanted);
  if (closest.empty() && answer == nullptr) {
    // The interpreter fills in `name` and `obj`, and on 3.10 and later
    // offers a suggestion of its own, as for any class.
    raise_attribute_error(message);
  }
  const std::string suggestion =
      answer != nullptr ? std::string(": ") + answer : ". Did you mean: '" + std::string(closest) + "'?";
  Ref error = attribute_error(concat_text({message, text(suggestion.c_str())}));
  // `obj` without `name` tells the interpreter (3.10 and later) that the
  // error is filled in already, so it adds no suggestion after ours.
  set_attr(error, "obj", visualizer);
  raise_instance(error);
}

void warn_unused_finder_arguments(const char* finder, Borrowed found, const BoundArguments& arguments) {
  std::vector<std::string> ignored;
  auto differing = [&](const char* name, const InternedName& state) {
    if (arguments.is_default(name)) return;
    // A figure of a script's own may keep no size.
    Ref kept = attr_if_present(found, state.text());
    if (!kept || equal(arguments[name], kept)) return;
    ignored.push_back(std::string(name) + "=" + utf8(repr(arguments[name])) + " is ignored (it has " +
                      utf8(repr(kept)) + ")");
  };
  differing("figsize", figures::window_state::figsize);
  differing("ppu", figures::window_state::ppu);
  Borrowed keywords = arguments.var_keyword();
  for_each(keywords, [&](Borrowed name) {
    ignored.push_back(utf8(str(name)) + "=" + utf8(repr(item(keywords, name))) + " is ignored");
  });
  if (ignored.empty()) return;
  std::string message = std::string(finder) + "(" + utf8(repr(arguments["num"])) +
                        ") found the figure it made before, which keeps its size: ";
  for (std::size_t index = 0; index < ignored.size(); ++index) message += (index == 0 ? "" : ", ") + ignored[index];
  warn_user(message);
}

}  // namespace dv::facade
