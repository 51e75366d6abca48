#include "image_display.hpp"

#include "../core/access.hpp"
#include "../core/byte_samples.hpp"
#include "../core/context.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../toolkit/ui.hpp"
#include "shown_picture.hpp"
#include "window_state.hpp"

namespace dv::figures {
namespace {

using namespace dv::core;

void build_content(Borrowed window, Borrowed provider) {
  with_context(toolkit::content_frame(window),
               [&] { with_context(toolkit::vertical_stack(), [&] { toolkit::image_with_provider(provider); }); });
}

}  // namespace

// The list is the one the toolkit takes, equal to numpy's
// mat.flatten().tolist() for an RGBA image, made from the samples as bytes
// (byte_samples.hpp): about three quarters of tolist's cost on 3.11.
Ref hand_over(Borrowed provider, const Image& image) {
  Ref samples = rgba_bytes(image);
  toolkit::set_bytes_data(provider, list_of_samples(samples), list_of({image.width, image.height}));
  return samples;
}

void display_image(Borrowed figure, Borrowed mat) {
  const Image image = checked_image(mat);
  Ref window = attr(figure, window_state::window);
  if (!toolkit::is_visible(window)) toolkit::make_visible(window);

  Ref provider = attr(figure, window_state::byte_provider);
  if (is_true(provider)) {
    keep_shown_picture(figure, hand_over(provider, image), image.width, image.height);
    return;
  }
  // First display, all or nothing: the provider is stored only once the
  // pixels are in it and the content is built around it, so a failure on the
  // way leaves `_byte_provider` None and the next display starts over here
  // instead of feeding a provider that no widget shows.
  provider = toolkit::byte_image_provider();
  Ref samples = hand_over(provider, image);
  build_content(window, provider);
  set_attr(figure, window_state::byte_provider, provider);
  keep_shown_picture(figure, samples, image.width, image.height);
}

}  // namespace dv::figures
