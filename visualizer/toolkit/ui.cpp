/*
 * Turns typed C++ calls into Python calls on the toolkit. Most widgets are made through create,
 * which packs positional and keyword arguments and then calls the element found by name; line_plot
 * packs its own, since its number of samples varies. Functions that return nothing discard the new
 * widget, so the caller has no handle for changing it later. The setters at the end work on
 * widgets already made, through attribute names interned once.
 */
#include "ui.hpp"

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"

namespace dv::toolkit {
namespace {

using namespace dv::core;

Ref ui_element(const char* name) { return attr(module_name(module_names::ui), name); }

// ui.<element>(*args, **keywords): the arguments are made before the
// element is looked up.
Ref create(const char* element, std::initializer_list<Borrowed> args = {}, Keywords keywords = {}) {
  Ref arguments = tuple(args);
  Ref named = dict_of(keywords);
  return call(ui_element(element), arguments, named);
}

// Two lookups in a row: "Type" and "LINE" read ui.Type and then its LINE.
Ref enumeration(const char* type_name, const char* member) { return attr(ui_element(type_name), member); }

// The widget attributes updated at frame rate, interned once.
const InternedName kText("text");
const InternedName kScaleMin("scale_min");
const InternedName kScaleMax("scale_max");
const InternedName kSetData("set_data");

}  // namespace

Ref window(Borrowed title, Borrowed width, Borrowed height) {
  return create("Window", {title}, {"width"_a = width, "height"_a = height, "visible"_a = boolean(true)});
}

Ref content_frame(Borrowed window) { return attr(window, "frame"); }

// Reads the window's own attribute each time; no copy is kept here that could go stale.
bool is_visible(Borrowed window) { return is_true(attr(window, "visible")); }

void make_visible(Borrowed window) { set_attr(window, "visible", boolean(true)); }

void destroy_window(Borrowed window) { call_method(window, "destroy", {}); }

Ref vertical_stack() { return create("VStack"); }

Ref vertical_stack_of_height(long height) { return create("VStack", {}, {"height"_a = integer(height)}); }

Ref overlay_stack() { return create("ZStack"); }

Ref horizontal_stack() { return create("HStack"); }

Ref frame(Borrowed width, Borrowed height, Borrowed style) {
  return create(
      "Frame", {},
      {"width"_a = width, "height"_a = height, "opaque_for_mouse_events"_a = boolean(true), "style"_a = style});
}

void spacer(long height) { create("Spacer", {}, {"height"_a = integer(height)}); }

Ref label(Borrowed text_value, const char* alignment) {
  // `alignment` must name a member of ui.Alignment. It is resolved while the arguments are built,
  // so a wrong name fails before any label is made.
  return create("Label", {text_value}, {"width"_a = integer(0), "alignment"_a = enumeration("Alignment", alignment)});
}

void rectangle(Borrowed style) { create("Rectangle", {}, {"style"_a = style}); }

void sized_rectangle(long width, long height, Borrowed style) {
  create("Rectangle", {}, {"width"_a = integer(width), "height"_a = integer(height), "style"_a = style});
}

Ref line_plot(Borrowed lower, Borrowed upper, Borrowed samples, Borrowed width, Borrowed height, Borrowed style) {
  Ref head = tuple({enumeration("Type", "LINE"), lower, upper});
  Ref tail = as_tuple(samples);
  // Each sample becomes a positional argument of its own after the three fixed ones: bounds 0 and
  // 5 with samples [1, 2] give (LINE, 0, 5, 1, 2).
  Ref arguments = concat(head, tail);
  Ref keywords = dict_of({"width"_a = width, "height"_a = height, "style"_a = style});
  return call(ui_element("Plot"), arguments, keywords);
}

Ref percent(long value) { return create("Percent", {integer(value)}); }

Ref byte_image_provider() { return create("ByteImageProvider"); }

void set_bytes_data(Borrowed provider, Borrowed data, Borrowed size) {
  call_method(provider, "set_bytes_data", {data, size});
}

void image_with_provider(Borrowed provider) { create("ImageWithProvider", {provider}); }

void set_text(Borrowed label_widget, Borrowed text_value) { set_attr(label_widget, kText, text_value); }

// Two separate assignments, lower bound first: if the second fails, the plot keeps the new lower
// bound with its old upper one.
void set_scale(Borrowed plot, Borrowed lower, Borrowed upper) {
  set_attr(plot, kScaleMin, lower);
  set_attr(plot, kScaleMax, upper);
}

void set_samples(Borrowed plot, Borrowed samples) {
  Ref set_data = attr(plot, kSetData);
  // The tuple is the whole argument list, not a single argument, so three samples make a call with
  // three arguments.
  call(set_data, as_tuple(samples));
}

}  // namespace dv::toolkit
