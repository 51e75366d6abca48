/*
 * Checks the settings a figure is given: sizes that cannot be drawn raise ValueError, while
 * settings without effect only cause a warning. The three functions keep no state and can be
 * called in any order.
 */
#include "figure_settings.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "../core/access.hpp"
#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../core/warnings.hpp"

namespace dv::figures {
namespace {

using namespace dv::core;

// Keywords other libraries' figures take, and what this figure calls them.
struct KeywordHint {
  // A view, so that comparing it with a name compares the characters and not the pointers.
  std::string_view given;
  const char* ours;
};

// Names match exactly, including case.
constexpr KeywordHint kKeywordHints[] = {
    {"dpi", "ppu"},
    {"fig_size", "figsize"},
    {"size", "figsize"},
};

// Returns null when there is no hint.
const char* our_name_for(std::string_view given) {
  for (const KeywordHint& hint : kKeywordHints)
    if (hint.given == given) return hint.ours;
  return nullptr;
}

// The length is asked only of a tuple or a plain list.
bool is_sequence_of_two(Borrowed value) { return is_tuple(value) || is_exact_list(value) ? length(value) == 2 : false; }

}  // namespace

// Rejects only finite numbers that are zero or negative; a text or NaN passes here. `ppu` comes
// first, so it is named when both are wrong.
void check_drawable_size(Borrowed figsize, Borrowed ppu) {
  if (is_finite_real(ppu) && at_most(ppu, 0)) {
    raise_value_error(
        ("ppu must be a positive number of pixels per unit (per inch of figsize), such as 100.0; got " + given(ppu))
            .c_str());
  }
  // Only the plain pairs: a script's own sequence is read when the size is.
  if (!is_sequence_of_two(figsize) || !is_pair_of_finite_reals(figsize)) return;
  // One bad side is enough: (6.4, 0) raises.
  if (at_most(item(figsize, 0), 0) || at_most(item(figsize, 1), 0)) {
    raise_value_error(
        ("figsize must be a (width, height) pair of positive numbers, in inches of ppu pixels each, such as (6.4, "
         "4.8); got " +
         given(figsize))
            .c_str());
  }
}

void warn_ignored_keywords(Borrowed figure, Borrowed keywords) {
  if (keywords.get() == nullptr || length(keywords) == 0) return;
  const std::string owner = utf8(attr(type_of(figure), "__name__"));
  std::vector<Ref> names;
  // Names are copied first, since `str`, `repr` and warnings can run script code that might change
  // the dict during iteration.
  for_each(keywords, [&](Borrowed name) { names.push_back(name.ref()); });
  for (const Ref& name : names) {
    const std::string name_text = utf8(str(name));
    const std::string value_text = utf8(repr(item(keywords, name)));
    // For dpi=200 on a `Figure` the text starts "Figure(): dpi=200" and ends "did you mean
    // ppu=200?".
    std::string message = owner;
    message += "(): " + name_text;
    message += "=" + value_text;
    message += " is accepted and ignored: a figure takes num, figsize and ppu, and no other setting";
    if (const char* ours = our_name_for(name_text))
      message += std::string("; did you mean ") + ours + "=" + value_text + "?";
    warn_user(message);
  }
}

void warn_unused_aspect(Borrowed aspect) {
  // None, "equal" and "auto" pass silently.
  if (aspect.get() == none_object().get() || is_text(aspect, "equal") || is_text(aspect, "auto")) return;
  warn_user("aspect=" + utf8(repr(aspect)) +
            " is ignored and the chart is drawn without it: the one aspect understood is aspect=\"equal\" "
            "(lower case), which gives both axes the same scale");
}

}  // namespace dv::figures
