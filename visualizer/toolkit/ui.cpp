#include "ui.hpp"

#include "../core/module_names.hpp"
#include "../core/names.hpp"
#include "../core/objects.hpp"

namespace dv::toolkit {
namespace {

using namespace dv::core;

Ref ui_element(const char* name) { return attr(module_name("ui"), name); }

Ref create(const char* element, Borrowed args, Borrowed kwargs = nullptr) {
  return call(ui_element(element), args, kwargs);
}

Ref no_arguments() { return tuple({}); }

Ref enumeration(const char* type_name, const char* member) { return attr(ui_element(type_name), member); }

// The widget attributes updated at frame rate, interned once.
const Name kText("text");
const Name kScaleMin("scale_min");
const Name kScaleMax("scale_max");
const Name kSetData("set_data");

}  // namespace

Ref window(Borrowed title, Borrowed width, Borrowed height) {
  Ref keywords = empty_dict();
  set_item(keywords, "width", width);
  set_item(keywords, "height", height);
  set_item(keywords, "visible", boolean(true));
  return create("Window", tuple({title}), keywords);
}

Ref content_frame(Borrowed window) { return attr(window, "frame"); }

bool is_visible(Borrowed window) { return is_true(attr(window, "visible")); }

void make_visible(Borrowed window) { set_attr(window, "visible", boolean(true)); }

Ref vertical_stack() { return create("VStack", no_arguments()); }

Ref vertical_stack_of_height(long height) {
  Ref keywords = empty_dict();
  set_item(keywords, "height", integer(height));
  return create("VStack", no_arguments(), keywords);
}

Ref overlay_stack() { return create("ZStack", no_arguments()); }

Ref frame(Borrowed width, Borrowed height, Borrowed style) {
  Ref keywords = empty_dict();
  set_item(keywords, "width", width);
  set_item(keywords, "height", height);
  set_item(keywords, "opaque_for_mouse_events", boolean(true));
  set_item(keywords, "style", style);
  return create("Frame", no_arguments(), keywords);
}

void spacer(long height) {
  Ref keywords = empty_dict();
  set_item(keywords, "height", integer(height));
  create("Spacer", no_arguments(), keywords);
}

Ref label(Borrowed text_value, const char* alignment) {
  Ref keywords = empty_dict();
  set_item(keywords, "width", integer(0));
  set_item(keywords, "alignment", enumeration("Alignment", alignment));
  return create("Label", tuple({text_value}), keywords);
}

void rectangle(Borrowed style) {
  Ref keywords = empty_dict();
  set_item(keywords, "style", style);
  create("Rectangle", no_arguments(), keywords);
}

Ref line_plot(Borrowed lower, Borrowed upper, Borrowed samples, Borrowed width, Borrowed height, Borrowed style) {
  Ref head = tuple({enumeration("Type", "LINE"), lower, upper});
  Ref tail = as_tuple(samples);
  Ref arguments = Ref::steal(PySequence_Concat(head.get(), tail.get()));
  Ref keywords = empty_dict();
  set_item(keywords, "width", width);
  set_item(keywords, "height", height);
  set_item(keywords, "style", style);
  return create("Plot", arguments, keywords);
}

Ref percent(long value) { return create("Percent", tuple({integer(value)})); }

Ref byte_image_provider() { return create("ByteImageProvider", no_arguments()); }

void set_bytes_data(Borrowed provider, Borrowed data, Borrowed size) {
  call_method(provider, "set_bytes_data", {data, size});
}

void image_with_provider(Borrowed provider) { create("ImageWithProvider", tuple({provider})); }

void set_text(Borrowed label_widget, Borrowed text_value) { set_attr(label_widget, kText, text_value); }

void set_scale(Borrowed plot, Borrowed lower, Borrowed upper) {
  set_attr(plot, kScaleMin, lower);
  set_attr(plot, kScaleMax, upper);
}

void set_samples(Borrowed plot, Borrowed samples) {
  Ref set_data = attr(plot, kSetData);
  call(set_data, as_tuple(samples));
}

}  // namespace dv::toolkit
