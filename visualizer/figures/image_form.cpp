#include "image_form.hpp"

#include <cstddef>
#include <string>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/byte_samples.hpp"
#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"
#include "picture_limits.hpp"

namespace dv::figures {
namespace {

using namespace dv::core;

constexpr const char* kRgbaForm = "a numpy array of shape (height, width, 4) and dtype uint8";
constexpr const char* kImageForms =
    "imshow(): mat must be an image of dtype uint8 and shape (height, width, 4) for RGBA, (height, width, 3) for "
    "RGB or (height, width) for gray";
constexpr unsigned char kOpaque = 255;

Ref ndarray_type() { return attr(module_name(module_names::np), "ndarray"); }

// Whether numpy makes an array of `value` by the array protocol: an
// ndarray of any class, or an object with __array__ (a tensor),
// __array_interface__ (a PIL image) or __array_struct__, on its class or,
// for the two numpy reads from the instance, on the instance itself.
bool has_array_protocol(Borrowed value) {
  if (is_instance(value, ndarray_type())) return true;
  Ref type = type_of(value);
  for (const char* name : {"__array__", "__array_interface__", "__array_struct__"}) {
    if (attr_if_present(type, name)) return true;
  }
  return static_cast<bool>(attr_if_present(value, "__array_interface__")) ||
         static_cast<bool>(attr_if_present(value, "__array_struct__"));
}

// "an array of shape (480, 640, 3) and dtype uint8", or what was given.
std::string described(Borrowed value) {
  if (!is_instance(value, ndarray_type())) return given(value);
  return "an array of shape " + utf8(repr(attr(value, "shape"))) + " and dtype " + utf8(str(attr(value, "dtype")));
}

// An image given as the window name, and something else as the image:
// imshow(frame, "camera") for imshow("camera", frame).
std::string swapped_hint(Borrowed winname, Borrowed mat) {
  if (winname.get() == nullptr || winname.get() == none_object().get() || has_array_protocol(mat) ||
      !has_array_protocol(winname))
    return {};
  return "; the arguments look swapped: winname is the image, " + described(winname) +
         ". imshow(winname, mat) takes the window's name first, then the image: (height, width, 4) for RGBA, "
         "(height, width, 3) for RGB or (height, width) for gray, of dtype uint8, such as "
         "viz.imshow(\"camera\", frame)";
}

Ref shape_of(Borrowed mat, Borrowed winname) {
  return explained([&] { return attr(mat, "shape"); },
                   [&] {
                     return "imshow(): mat must be an RGBA image, " + std::string(kRgbaForm) + "; got " + given(mat) +
                            swapped_hint(winname, mat);
                   });
}

// height, width = mat.shape[:2]: fewer than two dimensions is a ValueError,
// as that unpacking raises.
void check_height_and_width(Borrowed shape) {
  if (length(slice(shape, 0, 2)) >= 2) return;
  const std::string message = "imshow(): mat must be an RGBA image, " + std::string(kRgbaForm) +
                              "; got an array of shape " + utf8(repr(shape)) + ", which has no height and width";
  raise_value_error(message.c_str());
}

void check_array(Borrowed mat) {
  if (is_instance(mat, ndarray_type())) return;
  const std::string message =
      std::string(kImageForms) + "; got " + given(mat) + ", not a numpy array: np.asarray(mat) makes one";
  raise_value_error(message.c_str());
}

void check_size(Borrowed shape, Borrowed height, Borrowed width) {
  if (fits_a_window(width, height)) return;
  const std::string message = "imshow(): mat of shape " + utf8(repr(shape)) + " is a picture of " + utf8(str(width)) +
                              " x " + utf8(str(height)) + " pixels, more than a window can show (" +
                              picture_limits_text() + ")";
  raise_value_error(message.c_str());
}

// The layout of a uint8 array of `dimensions` dimensions with `channels`
// samples per pixel; false when it is none of the three.
bool layout_of(Py_ssize_t dimensions, Py_ssize_t channels, PixelLayout& layout) {
  if (dimensions == 2) {
    layout = PixelLayout::gray;
    return true;
  }
  if (dimensions != 3 || (channels != 3 && channels != 4)) return false;
  layout = channels == 4 ? PixelLayout::rgba : PixelLayout::rgb;
  return true;
}

// The part of an array that is an image: itself, or one of its parts
// (none when no part of it is).
struct ImagePart {
  std::string expression;  // "mat", "mat[:, :, :4]", ...
  std::string named;       // "its first four channels"
};

ImagePart image_part(Py_ssize_t dimensions, Py_ssize_t channels) {
  if (dimensions == 2 || (dimensions == 3 && (channels == 3 || channels == 4))) return {"mat", ""};
  if (dimensions > 3) return {"mat[0]", "the first image of the stack"};
  if (channels > 4) return {"mat[:, :, :4]", "its first four channels"};
  if (channels > 0) return {"mat[:, :, 0]", "its first channel as gray"};
  return {};
}

// "; (mat * 255).astype(np.uint8) makes it one (values from 0 to 1)"
std::string conversion(Borrowed dtype, const ImagePart& part) {
  if (part.expression.empty()) return {};
  const std::string kind = utf8(str(attr(dtype, "kind")));
  const std::string name = utf8(str(attr(dtype, "name")));
  std::string line;
  std::string samples;
  if (name == "uint8") {
    line = part.expression;
  } else if (kind == "f") {
    line = "(" + part.expression + " * 255).astype(np.uint8)";
    samples = "values from 0 to 1";
  } else if (name == "uint16") {
    line = "(" + part.expression + " >> 8).astype(np.uint8)";
    samples = "16-bit samples";
  } else if (kind == "b") {
    line = "(" + part.expression + " * 255).astype(np.uint8)";
    samples = "False as 0, True as 255";
  } else {
    line = part.expression + ".astype(np.uint8)";
    samples = "values from 0 to 255";
  }
  const std::string separator = part.named.empty() || samples.empty() ? "" : ", ";
  return "; " + line + " makes it one (" + part.named + separator + samples + ")";
}

PixelLayout checked_layout(Borrowed mat, Borrowed shape) {
  const Py_ssize_t dimensions = length(shape);
  const Py_ssize_t channels = dimensions > 2 ? index_value(item(shape, 2)) : 0;
  Ref dtype = attr(mat, "dtype");
  PixelLayout layout = PixelLayout::rgba;
  if (equal(dtype, attr(module_name(module_names::np), "uint8")) && layout_of(dimensions, channels, layout))
    return layout;
  const std::string message = std::string(kImageForms) + "; got an array of shape " + utf8(repr(shape)) +
                              " and dtype " + utf8(str(dtype)) + conversion(dtype, image_part(dimensions, channels));
  raise_value_error(message.c_str());
}

// Every pixel of `source` (SamplesPerPixel samples each) as four RGBA samples.
template <std::size_t SamplesPerPixel, typename Expand>
Ref expanded(const ByteView& source, Expand&& expand) {
  const std::size_t pixels = source.size / SamplesPerPixel;
  return bytes_filled(pixels * 4, [&](unsigned char* out) {
    const unsigned char* in = source.data;
    for (std::size_t pixel = 0; pixel < pixels; ++pixel, in += SamplesPerPixel, out += 4) expand(in, out);
  });
}

// Shape, dtype and samples all come from one array of numpy's own class
// that no one else holds: a subclass's `shape` or `dtype`, or another
// thread reshaping the array given, cannot make them disagree.
Ref private_array(Borrowed mat) {
  Ref array = call_method(module_name(module_names::np), "asarray", {mat});
  return call(attr(ndarray_type(), "view"), {array});
}

}  // namespace

Image checked_image(Borrowed mat, Borrowed winname) {
  if (!has_array_protocol(mat)) {
    // Today's refusals, in their order: no shape, no height and width,
    // no array.
    Ref shape = shape_of(mat, winname);
    check_height_and_width(shape);
    check_array(mat);
  }
  Ref array = private_array(mat);
  Ref shape = attr(array, "shape");
  check_height_and_width(shape);
  Ref height = item(shape, 0);
  Ref width = item(shape, 1);
  check_size(shape, height, width);
  const PixelLayout layout = checked_layout(array, shape);
  return {array, height, width, layout};
}

Ref rgba_bytes(const Image& image) {
  // numpy's own copy in row-major order, whatever the strides (a camera
  // frame's mat[:, :, ::-1] among them).
  Ref samples = call(attr(ndarray_type(), "tobytes"), {image.mat});
  if (image.layout == PixelLayout::rgba) return samples;
  const ByteView source = view_of(samples);
  if (image.layout == PixelLayout::rgb) {
    return expanded<3>(source, [](const unsigned char* in, unsigned char* out) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = kOpaque;
    });
  }
  return expanded<1>(source, [](const unsigned char* in, unsigned char* out) {
    out[0] = out[1] = out[2] = in[0];
    out[3] = kOpaque;
  });
}

}  // namespace dv::figures
