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

// The pixels of a kept picture, (list, shape, dtype), as a height x width x
// 4 array of bytes: what a PNG holds, and nothing else is written.
Ref rgba_pixels(Borrowed picture, Borrowed figure, const char* kind) {
  Ref np = module_name(module_names::np);
  Ref shape = item(picture, 1);
  Ref dtype = item(picture, 2);
  const bool rgba = length(shape) == 3 && equal(item(shape, 2), integer(4)) && equal(dtype, attr(np, "uint8"));
  if (!rgba) {
    const std::string message = saving(kind, figure) + " shows an image of shape " + utf8(repr(shape)) + " and dtype " +
                                utf8(str(dtype)) +
                                ", not an RGBA image (height, width, 4) of uint8, which is what a PNG file holds";
    raise_value_error(message.c_str());
  }
  Ref flat = call(attr(np, "array"), {item(picture, 0)}, {"dtype"_a = dtype});
  return call_method(flat, "reshape", {shape});
}

}  // namespace

void prepare_shown_pictures() { pictures.reset(empty_dict()); }

void keep_shown_picture(Borrowed figure, Borrowed mat, Borrowed data) {
  const bool array = is_instance(mat, attr(module_name(module_names::np), "ndarray"));
  Ref picture = array ? tuple({data, attr(mat, "shape"), attr(mat, "dtype")}) : none();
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
  if (picture.get() == none_object().get()) {
    const std::string message = saving(kind, figure) + " shows an image that is not a numpy array";
    raise_value_error(message.c_str());
  }
  Ref pixels = rgba_pixels(picture, figure, kind);
  // The samples as they are, top row first, whatever matplotlib's settings.
  Ref imsave = attr(attr(module_name(module_names::matplotlib), "image"), "imsave");
  call(imsave, {path, pixels}, {"format"_a = text("png"), "origin"_a = text("upper")});
}

}  // namespace dv::figures
