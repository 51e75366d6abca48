// What the collector cannot free by itself: after a full collection, the
// states of freed module objects that nothing uses any more
// (bound_names.hpp). Both ends of the collection: at its start the state's
// classes go with this collection, at its end what this collection freed
// (an old instance in a cycle, say) no longer holds them.
#pragma once

namespace dv::core {

// Start-up: adds the hook to gc.callbacks (once per process; later imports
// find it there).
void watch_full_collections();

}  // namespace dv::core
