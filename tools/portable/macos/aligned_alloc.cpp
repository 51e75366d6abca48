// aligned_alloc for the macOS releases before 10.15, which lack it. zig's
// libc++abi allocates every thrown exception with aligned_alloc, and its
// libc++ the aligned operator new: linked into a bundle for macOS 10.13 they
// would import a name that is a null pointer there. Defined here, hidden,
// their calls bind to this definition when the bundle is linked, and it uses
// posix_memalign, which every macOS has.
#include <cstddef>

extern "C" {

int posix_memalign(void** memory, std::size_t alignment, std::size_t size);

__attribute__((visibility("hidden"))) void* aligned_alloc(std::size_t alignment, std::size_t size) {
  // posix_memalign takes no alignment below a pointer's, aligned_alloc does
  if (alignment < sizeof(void*)) alignment = sizeof(void*);
  void* memory = nullptr;
  return posix_memalign(&memory, alignment, size) == 0 ? memory : nullptr;
}
}
