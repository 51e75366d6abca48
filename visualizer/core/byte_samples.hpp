// Byte strings and the lists of small ints made from them: the pixels on
// their way from an array to the toolkit.
#pragma once

#include <cstddef>

#include "reference.hpp"

namespace dv::core {

// The samples of a bytes object, read in place.
struct ByteView {
  const unsigned char* data;
  std::size_t size;
};
ByteView view_of(Borrowed bytes);

// A new bytes object of `size` bytes, filled by `fill(unsigned char*)`
// before anything else can see it.
template <typename Fill>
Ref bytes_filled(std::size_t size, Fill&& fill);

// list(bytes): one int 0..255 per byte. CPython fills the list from the
// bytes object's own iterator into storage sized once from its length, the
// cheapest list of ints the limited API makes: at 1920x1080 a list from
// PyList_New filled by PyList_SetItem costs a third more on 3.11 (its
// storage is cleared first, and each store reads the slot it replaces), and
// array.tolist and memoryview.tolist cost more on 3.10 and later.
Ref list_of_samples(Borrowed bytes);

// What bytes_filled needs of the C API, kept out of the template.
Ref uninitialised_bytes(std::size_t size);
unsigned char* writable_samples(Borrowed fresh_bytes);

template <typename Fill>
Ref bytes_filled(std::size_t size, Fill&& fill) {
  Ref result = uninitialised_bytes(size);
  fill(writable_samples(result));
  return result;
}

}  // namespace dv::core
