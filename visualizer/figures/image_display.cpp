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

// The frame built again with nothing in it.
void empty_content(Borrowed window) {
  with_context(toolkit::content_frame(window), [] {});
}

}  // namespace

// The list is the one the toolkit takes, equal to numpy's
// mat.flatten().tolist() for an RGBA image, made from the samples as bytes
// (byte_samples.hpp): about three quarters of tolist's cost on 3.11.
void hand_over(Borrowed provider, Borrowed samples, const Image& image) {
  toolkit::set_bytes_data(provider, list_of_samples(samples), list_of({image.width, image.height}));
}

Ref hand_over(Borrowed provider, const Image& image) {
  Ref samples = rgba_bytes(image);
  hand_over(provider, samples, image);
  return samples;
}

void display_image(Borrowed figure, Borrowed mat) { show_image(figure, checked_image(mat)); }

void show_image(Borrowed figure, const Image& image) {
  // The samples are copied before any Python code runs (the toolkit's, a
  // property's), during which another thread could resize the array.
  Ref samples = rgba_bytes(image);
  Ref window = attr(figure, window_state::window);
  if (!toolkit::is_visible(window)) toolkit::make_visible(window);

  Ref provider = attr(figure, window_state::byte_provider);
  if (is_true(provider)) {
    hand_over(provider, samples, image);
    keep_shown_picture(figure, samples, image.width, image.height);
    return;
  }
  // First display, all or nothing, whatever stops it (a Ctrl-C too): the
  // window shows the picture, keeps it for save() and feeds its provider
  // from then on, or it shows nothing, keeps nothing and `_byte_provider`
  // stays None, so that the next display starts over here instead of
  // feeding a provider that no widget shows.
  provider = toolkit::byte_image_provider();
  bool built = false, stored = false;
  undo_on_error(
      [&] {
        hand_over(provider, samples, image);
        built = true;
        build_content(window, provider);
        stored = true;
        set_attr(figure, window_state::byte_provider, provider);
        keep_shown_picture(figure, samples, image.width, image.height);
      },
      [&] {
        then_always(
            [&] {
              if (built) empty_content(window);
            },
            [&] {
              if (stored) set_attr(figure, window_state::byte_provider, none());
            });
      });
}

}  // namespace dv::figures
