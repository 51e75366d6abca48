/*
 * Finishes the construction of a rendered figure, titles its window and picks how its pictures
 * reach the screen. The route is chosen by class name from a small table, so a new kind of figure
 * needs a row there before it can show anything.
 */
#include "rendered_figure.hpp"

#include <array>
#include <cstring>

#include "../core/access.hpp"
#include "../core/context.hpp"
#include "../core/making.hpp"
#include "../toolkit/ui.hpp"
#include "image_display.hpp"
#include "window_base.hpp"
#include "window_state.hpp"

namespace dv::figures {

using namespace dv::core;

void construct_rendered_figure(Borrowed cls, Borrowed figure, const char* prefix, const BoundArguments& arguments) {
  // Runs first because the undo step below reads the window attribute from the figure.
  call_base_constructor(cls, figure, prefix, arguments);
  // A constructor that does not finish (a subclass's property refusing
  // the provider, a Ctrl-C) leaves no window behind it.
  undo_on_error([&] { set_attr(figure, window_state::byte_provider, none()); },
                [&] { toolkit::destroy_window(attr(figure, window_state::window)); });
}

namespace {

void show_through_imshow(Borrowed figure, Borrowed image) { call(attr(figure, "imshow"), {none(), image}); }

struct ShowPath {
  const char* kind;
  void (*show)(Borrowed figure, Borrowed image);
};

constexpr std::array<ShowPath, 2> kShowPaths = {{
    {"Figure", show_through_imshow},
    {"Figure3D", display_image},
}};

}  // namespace

// Names are compared whole, so "Figure" does not match the "Figure3D" row; a kind without a row
// ends in the RuntimeError.
void show_rendered_picture(const char* kind, Borrowed figure, Borrowed image) {
  for (const ShowPath& path : kShowPaths) {
    if (std::strcmp(path.kind, kind) == 0) return path.show(figure, image);
  }
  raise_runtime_error("no show path for this kind of rendered figure");
}

std::string window_title(const char* kind, Borrowed figure) {
  // Kind "Figure" with num 3 gives "Figure: 3".
  return std::string(kind) + ": " + utf8(str(attr(figure, window_state::num)));
}

}  // namespace dv::figures
