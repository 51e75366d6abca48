#include "line_colors.hpp"

#include <vector>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"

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
  return sliced_length(static_cast<Py_ssize_t>(kLineColorNames.size()), amount);
}

std::vector<Ref> chosen_specifications(Borrowed amount, Borrowed colors) {
  std::vector<Ref> chosen;
  if (is_true(colors)) {
    for_each(colors, [&](Borrowed specification) { chosen.push_back(specification.ref()); });
    return chosen;
  }
  const Py_ssize_t count = names_selected(amount);
  for (Py_ssize_t index = 0; index < count; ++index) chosen.push_back(text(kLineColorNames[index]));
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
  Ref to_hex = attr(attr(module_name("matplotlib"), "colors"), "to_hex");
  std::vector<Ref> digits;
  digits.reserve(specifications.size());
  for (const Ref& specification : specifications) digits.push_back(hex_digits(to_hex, specification));

  Ref result = empty_list();
  for (const Ref& six : digits) list_append(result, packed(six));
  return result;
}

}  // namespace dv::native
