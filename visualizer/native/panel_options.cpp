/*
 * Fetches a panel's optional attributes straight from its instance dict, singly or as the group a
 * data update needs, and turns numbers and newest samples into label text.
 */
#include "panel_options.hpp"

#include "../core/access.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "panel_state.hpp"

namespace dv::native {

using namespace dv::core;

constexpr long kLabelDigits = 3;

Ref option_of(Borrowed panel, const InternedName& name) {
  static const InternedName dict("__dict__");
  return dict_get(attr(panel, dict), name.object());
}

FeedOptions::FeedOptions(Borrowed panel) {
  static const InternedName dict_name("__dict__");
  Ref dict = attr(panel, dict_name);
  max_points = dict_get(dict, panel_state::max_points.object());
  start_empty = dict_get(dict, panel_state::start_empty.object());
  legend_values = dict_get(dict, panel_state::legend_values.object());
  window = dict_get(dict, panel_state::window.object());
}

Ref label_text(Borrowed number) { return str(rounded(number, kLabelDigits)); }

Ref latest_text(Borrowed buffer) {
  // Index -1 would raise IndexError here, and a panel that starts empty builds its legend before
  // any sample arrives.
  if (length(buffer) == 0) return text("");
  return label_text(item(buffer, -1));
}

}  // namespace dv::native
