// The module is built for the stable ABI of CPython with the GIL. A
// free-threaded CPython (3.13t and later) lays out the head of every object
// differently: each reference count and type this module reads or writes
// would be at the wrong place. Its import is refused before anything else
// runs, with an ImportError that says why.
#pragma once

namespace dv::core {

// Whether the importing interpreter lays out objects as this module does;
// when it does not, sets an ImportError naming free-threaded Python and
// returns false. Touches no reference count.
bool object_layout_matches();

}  // namespace dv::core
