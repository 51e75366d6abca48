/*
 * Keeps the last displayed picture on its figure and writes it to an image file on request.
 * Displaying stores an array over the raw samples, and saving reads that same attribute back, so
 * nothing is drawn again. Saving first settles the path, the picture, its size and its format,
 * each with its own error, and only then encodes and writes.
 */
#include "shown_picture.hpp"

#include <string>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/errors.hpp"
#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"
#include "picture_file.hpp"
#include "rendered_figure.hpp"
#include "window_state.hpp"

namespace dv::figures {

using namespace dv::core;

namespace {

// "Figure.save(): the window \"Figure: report\""
std::string saving(const char* kind, Borrowed figure) {
  return std::string(kind) + ".save(): the window \"" + window_title(kind, figure) + "\"";
}

// os.fspath(path) of a str or an os.PathLike that names a str.
Ref file_name_of(Borrowed path, const char* kind) {
  Ref os = import_module("os");
  Ref str_type = attr(import_module("builtins"), "str");
  // A bytes path fails both tests; a PathLike whose fspath is bytes passes here but falls through
  // to the same TypeError.
  if (is_instance(path, str_type) || is_instance(path, attr(os, "PathLike"))) {
    Ref name = call(attr(os, "fspath"), {path});
    if (is_instance(name, str_type)) return name;  // not a PathLike of bytes
  }
  const std::string message = std::string(kind) +
                              ".save(): path must be a str or an os.PathLike naming the file to write, such as "
                              "\"chart.png\"; got " +
                              given(path);
  raise_type_error(text(message.c_str()));
}

Ref shown_picture_of(Borrowed figure, const char* kind) {
  // The attribute is missing until the first picture is kept, and that absence is what marks a
  // window that has shown nothing.
  Ref picture = attr_if_present(figure, window_state::shown_picture.text());
  if (picture) return picture;
  const std::string message =
      saving(kind, figure) + " has shown nothing yet: draw a chart or show an image before saving it";
  raise_runtime_error(message.c_str());
}

// No image file holds a picture of no pixels: imsave would leave a file of
// headers behind.
void check_has_pixels(Borrowed figure, Borrowed picture, const char* kind) {
  Ref shape = attr(picture, "shape");
  Ref height = item(shape, 0);
  Ref width = item(shape, 1);
  // One zero side is enough to refuse. The shape holds height first while the message gives width
  // first: shape (0, 5, 4) reads "5 x 0".
  if (!at_most(height, 0) && !at_most(width, 0)) return;
  const std::string message = saving(kind, figure) + " shows a picture of " + utf8(str(width)) + " x " +
                              utf8(str(height)) + " pixels, which no image file can hold";
  raise_value_error(message.c_str());
}

std::string checked_format(Borrowed file_name, const char* kind) {
  // An empty string is how format_for reports a suffix it does not know.
  std::string format = format_for(file_name);
  if (!format.empty()) return format;
  const std::string message = std::string(kind) + ".save(): cannot write " + utf8(repr(file_name)) +
                              ": its suffix names no format save() writes; it writes " + written_formats_text();
  raise_value_error(message.c_str());
}

}  // namespace

void keep_shown_picture(Borrowed figure, Borrowed samples, Borrowed width, Borrowed height) {
  Ref np = module_name(module_names::np);
  // frombuffer copies nothing: the array keeps the samples object alive and is read-only when that
  // is a bytes object.
  Ref flat = call(attr(np, "frombuffer"), {samples}, {"dtype"_a = attr(np, "uint8")});
  // Rows come first: width 2 and height 3 need 24 bytes and give shape (3, 2, 4). Any other length
  // makes reshape raise, and the previous picture stays in place.
  Ref picture = call_method(flat, "reshape", {height, width, integer(4)});
  set_attr(figure, window_state::shown_picture, picture);
}

void save_shown_picture(Borrowed figure, Borrowed path, const char* kind) {
  Ref file_name = file_name_of(path, kind);
  Ref picture = shown_picture_of(figure, kind);
  check_has_pixels(figure, picture, kind);
  const std::string format = checked_format(file_name, kind);
  // Encoding completes before write_replacing is entered, so an error while encoding leaves an
  // existing file untouched.
  write_replacing(file_name, encoded_picture(picture, format));
}

}  // namespace dv::figures
