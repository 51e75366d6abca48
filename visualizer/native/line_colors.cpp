#include "line_colors.hpp"

#include <cstddef>
#include <string>
#include <vector>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

constexpr Py_ssize_t kToEnd = PY_SSIZE_T_MAX;

// text[start:stop] with Python's meaning of negative bounds.
Ref cut(Borrowed text_value, Py_ssize_t start, Py_ssize_t stop) { return slice(text_value, start, stop); }

// How many table names `amount` selects as the end of the slice [:amount]:
// an index object, or None for all; anything else is the TypeError of a bad
// slice index.
Py_ssize_t names_selected(Borrowed amount) {
  return explained([&] { return sliced_length(static_cast<Py_ssize_t>(kLineColorNames.size()), amount); },
                   [&]() -> std::string {
                     if (is_whole_number(amount)) return {};
                     return "amount must be a whole number of colours (an int) or None; got " + given(amount);
                   });
}

std::vector<Ref> chosen_specifications(Borrowed amount, Borrowed colors) {
  std::vector<Ref> chosen;
  if (is_true(colors)) {
    explained([&] { for_each(colors, [&](Borrowed specification) { chosen.push_back(specification.ref()); }); },
              [&]() -> std::string {
                if (length_or_unknown(colors) >= 0) return {};
                return "colors must be a sequence of colours, such as ['red', '#00ff00']; got " + given(colors);
              });
    return chosen;
  }
  // the length of a slice of the table: from 0 to its size
  const auto count = static_cast<std::size_t>(names_selected(amount));
  for (std::size_t index = 0; index < count; ++index) chosen.push_back(text(kLineColorNames[index]));
  return chosen;
}

// matplotlib.colors.to_hex(spec, keep_alpha=False).upper()[1:]: "RRGGBB".
Ref hex_digits(Borrowed to_hex, Borrowed specification) {
  Ref hex = call(to_hex, {specification}, {"keep_alpha"_a = boolean(false)});
  return cut(call_method(hex, "upper", {}), 1, kToEnd);
}

// int("0xFF" + BB + GG + RR, 0): the toolkit's 0xAABBGGRR order.
Ref packed(Borrowed digits) {
  Ref reordered = concat_text({text("0xFF"), cut(digits, -2, kToEnd), cut(digits, 2, -2), cut(digits, 0, 2)});
  return to_int(reordered, 0);
}

}  // namespace

Ref generate_lines_color(Borrowed amount, Borrowed colors) {
  const std::vector<Ref> specifications = chosen_specifications(amount, colors);

  // Every specification is read before any is packed: an unreadable one
  // fails the call before anything else happens.
  Ref to_hex = attr(attr(module_name(module_names::matplotlib), "colors"), "to_hex");
  std::vector<Ref> digits;
  digits.reserve(specifications.size());
  for (size_t index = 0; index < specifications.size(); ++index) {
    Borrowed specification = specifications[index];
    digits.push_back(explained([&] { return hex_digits(to_hex, specification); },
                               [&] {
                                 return "colors[" + std::to_string(index) + "] is " + given(specification) +
                                        ", which matplotlib does not read as a colour: give a name such as 'red', "
                                        "a hex string such as '#ff8800' or an (r, g, b) tuple of numbers from 0 to 1";
                               }));
  }

  Ref result = empty_list();
  for (const Ref& six : digits) list_append(result, packed(six));
  return result;
}

}  // namespace dv::native
