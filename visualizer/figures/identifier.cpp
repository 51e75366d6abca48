/*
 * Turns the identifier a caller passes for a figure into text, with the current time of day
 * standing in for None.
 */
#include "identifier.hpp"

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"

namespace dv::figures {

using namespace dv::core;

Ref time_of_day_text() {
  Ref datetime_class = attr(module_name(module_names::datetime), "datetime");
  Ref now = call_method(datetime_class, "today", {});
  return str(call_method(now, "time", {}));
}

Ref normalise_identifier(Borrowed num) {
  if (equal(num, none_object())) return time_of_day_text();
  // The type must match exactly: True is a bool, a subclass of int, so it falls through to the
  // exception.
  if (is_exact_int_or_float(num)) return str(num);
  if (is_exact_str(num)) return num.ref();
  Ref type_text = str(type_of(num));
  Ref message = concat_text({text("Invalid identifier type for the figure: "), type_text});
  raise_exception(message);
}

}  // namespace dv::figures
