#include "image_display.hpp"

#include <string>

#include "../core/access.hpp"
#include "../core/context.hpp"
#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../toolkit/ui.hpp"
#include "shown_picture.hpp"
#include "window_state.hpp"

namespace dv::figures {
namespace {

using namespace dv::core;

constexpr const char* kImageForm = "a numpy array of shape (height, width, 4) and dtype uint8";

struct ImageSize {
  Ref height, width;
};

// height, width = mat.shape[:2]: an array of fewer than two dimensions is a
// ValueError, as that unpacking raises, before anything has changed.
ImageSize image_size(Borrowed mat) {
  Ref shape = explained(
      [&] { return attr(mat, "shape"); },
      [&] { return "imshow(): mat must be an RGBA image, " + std::string(kImageForm) + "; got " + given(mat); });
  Ref leading = slice(shape, 0, 2);
  const Py_ssize_t count = length(leading);
  if (count < 2) {
    const std::string message = "imshow(): mat must be an RGBA image, " + std::string(kImageForm) +
                                "; got an array of shape " + utf8(repr(shape)) + ", which has no height and width";
    raise_value_error(message.c_str());
  }
  return {item(leading, 0), item(leading, 1)};
}

// The one copy of the pixels on their way to the window: a plain list with one
// int per sample, row-major.
Ref pixel_list(Borrowed mat) { return call_method(call_method(mat, "flatten", {}), "tolist", {}); }

// Hands the pixels over; the list the toolkit was given.
Ref hand_over(Borrowed provider, Borrowed mat, const ImageSize& size) {
  Ref data = pixel_list(mat);
  toolkit::set_bytes_data(provider, data, list_of({size.width, size.height}));
  return data;
}

void build_content(Borrowed window, Borrowed provider) {
  with_context(toolkit::content_frame(window),
               [&] { with_context(toolkit::vertical_stack(), [&] { toolkit::image_with_provider(provider); }); });
}

}  // namespace

void display_image(Borrowed figure, Borrowed mat) {
  const ImageSize size = image_size(mat);
  Ref window = attr(figure, window_state::window);
  if (!toolkit::is_visible(window)) toolkit::make_visible(window);

  Ref provider = attr(figure, window_state::byte_provider);
  if (is_true(provider)) {
    keep_shown_picture(figure, hand_over(provider, mat, size), size.width, size.height);
    return;
  }
  // First display, all or nothing: the provider is stored only once the
  // pixels are in it and the content is built around it, so a failure on the
  // way leaves `_byte_provider` None and the next display starts over here
  // instead of feeding a provider that no widget shows.
  provider = toolkit::byte_image_provider();
  Ref data = hand_over(provider, mat, size);
  build_content(window, provider);
  set_attr(figure, window_state::byte_provider, provider);
  keep_shown_picture(figure, data, size.width, size.height);
}

}  // namespace dv::figures
