// The figure identifier: what a caller may pass (int, float, str or None),
// the text form every figure stores, and the time-of-day default.
#pragma once

#include "../core/reference.hpp"

namespace dv::figures {

using core::Borrowed;
using core::Ref;

// str(datetime.datetime.today().time()): "HH:MM:SS.ffffff", or "HH:MM:SS"
// when the microsecond is zero.
Ref time_of_day_text();

// The stored form of `num`: the time-of-day text for a None-equal value,
// str() of an exact int or float, an exact str unchanged; anything else
// raises Exception("Invalid identifier type for the figure: <class '...'>").
Ref normalise_identifier(Borrowed num);

}  // namespace dv::figures
