#include "shown_picture.hpp"

#include <string>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/errors.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"
#include "rendered_figure.hpp"

namespace dv::figures {

using namespace dv::core;

namespace {

// id(figure) -> the picture it shows. Each entry goes with its figure: a
// finalizer made at the figure's first picture removes it.
PerModule pictures;

void forget_with(Borrowed figure, Borrowed key) {
  // weakref.finalize(figure, pictures.pop, key, None), not run at exit
  Ref finalizer =
      call(attr(import_module("weakref"), "finalize"), {figure, attr(pictures.get(), "pop"), key, none_object()});
  set_attr(finalizer, "atexit", boolean(false));
}

// "Figure.save(): the window \"Figure: report\""
std::string saving(const char* kind, Borrowed figure) {
  return std::string(kind) + ".save(): the window \"" + window_title(kind, figure) + "\"";
}

// The samples of a kept picture, (bytes, width, height), as the height x
// width x 4 array of bytes a PNG holds.
Ref rgba_pixels(Borrowed picture) {
  Ref np = module_name(module_names::np);
  Ref flat = call(attr(np, "frombuffer"), {item(picture, 0)}, {"dtype"_a = attr(np, "uint8")});
  return call_method(flat, "reshape", {item(picture, 2), item(picture, 1), integer(4)});
}

}  // namespace

void prepare_shown_pictures() { pictures.reset(empty_dict()); }

void keep_shown_picture(Borrowed figure, Borrowed samples, Borrowed width, Borrowed height) {
  Ref picture = tuple({samples, width, height});
  Ref key = identity(figure);
  // The finalizer first: an entry never outlives its figure, whose id a
  // later figure may get.
  if (!dict_get(pictures.get(), key)) forget_with(figure, key);
  dict_set(pictures.get(), key, picture);
}

void save_shown_picture(Borrowed figure, Borrowed path, const char* kind) {
  Ref picture = dict_get(pictures.get(), identity(figure));
  if (!picture) {
    const std::string message =
        saving(kind, figure) + " has shown nothing yet: draw a chart or show an image before saving it";
    raise_runtime_error(message.c_str());
  }
  Ref pixels = rgba_pixels(picture);
  // The samples as they are, top row first, whatever matplotlib's settings.
  Ref imsave = attr(attr(module_name(module_names::matplotlib), "image"), "imsave");
  call(imsave, {path, pixels}, {"format"_a = text("png"), "origin"_a = text("upper")});
}

}  // namespace dv::figures
