/*
 * Builds the window every figure starts from and tells whether a figure carries a given
 * identifier. The constructor stores the identifier, ppu and figsize on the instance, derives the
 * pixel size from them, and only then makes the window and warns of ignored keywords. The size
 * depends on shared state: remember_picture_classes stores a tuple of classes, and an instance of
 * one of them takes matplotlib's canvas size where truncation could differ from it. Subclass
 * constructors arrive through call_base_constructor, so the tuple has to be set before their
 * figures are made.
 */
#include "window_base.hpp"

#include <cmath>
#include <string>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/classes.hpp"
#include "../core/explained.hpp"
#include "../core/lasting.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../toolkit/ui.hpp"
#include "figure_parameters.hpp"
#include "figure_settings.hpp"
#include "identifier.hpp"
#include "picture_limits.hpp"
#include "render.hpp"
#include "window_state.hpp"

namespace dv::figures {
namespace {

using namespace dv::core;

Signature init_signature(window_base_parameters("AbstactFigure.__init__"));

// Which of figsize and ppu the window size could not be made from.
std::string size_mistake(Borrowed figsize, Borrowed ppu) {
  // Tested before ppu, so when both are wrong the message names figsize alone.
  if (!is_pair_of_finite_reals(figsize))
    return "figsize must be a (width, height) pair of finite numbers, in inches of ppu pixels each, such as "
           "(6.4, 4.8); got " +
           given(figsize);
  if (!is_finite_real(ppu))
    return "ppu must be a finite number of pixels per unit (per inch of figsize), such as 100.0; got " + given(ppu);
  // Neither value is at fault; the empty text lets the error go on as it was raised.
  return {};
}

// Both sides stay Python ints, so a huge product reaches check_window_size whole instead of
// overflowing a C integer.
struct WindowSize {
  Ref width, height;
};

// Whether `side`, a number of pixels, lies a rounding error below a whole
// pixel, where matplotlib's versions differ: some truncate it (5.1 * 100 is
// 509.99999999999994, a canvas 509 wide), newer ones round it up to 510.
bool just_below_a_whole_pixel(Borrowed side) {
  // A product of two ints is exact and needs no rounding test.
  if (!is_float(side)) return false;
  const double pixels = float_value(side);
  const double whole = std::ceil(pixels);
  // 509.99999999999994 has the ceiling 510 and a gap of about 6e-14, so it counts; 510.0 equals
  // its ceiling and 509.5 is 0.5 away, so neither does.
  return pixels > 0 && whole != pixels && whole - pixels < 1e-6;
}

// int() truncates toward zero. A window that shows matplotlib's pictures
// (`canvas_sized`) is the size of the canvas a chart draws on: a side just
// below a whole pixel is taken from a canvas of figsize at ppu, as the
// running matplotlib makes it.
WindowSize window_size(Borrowed figsize, Borrowed ppu, bool canvas_sized) {
  return explained(
      [&] {
        // With figsize (6.25, 2.5) and ppu 33 the products are 206.25 and 82.5, which to_int cuts
        // to 206 by 82.
        Ref width_pixels = multiply(item(figsize, 0), ppu);
        Ref height_pixels = multiply(item(figsize, 1), ppu);
        WindowSize size{to_int(width_pixels), to_int(height_pixels)};
        // One side just below a whole pixel is enough to take both from the canvas. For other
        // sizes truncation stands and no canvas is made.
        if (canvas_sized && (just_below_a_whole_pixel(width_pixels) || just_below_a_whole_pixel(height_pixels))) {
          Ref canvas_size = call_method(canvas_of_size(figsize, ppu).canvas, "get_width_height", {});
          size = WindowSize{item(canvas_size, 0), item(canvas_size, 1)};
        }
        return size;
      },
      [&](const PendingError& error) -> std::string {
        // A script's own figsize or ppu object that raises keeps its error.
        if (raised_in_python_code(error)) return {};
        return size_mistake(figsize, ppu);
      });
}

// Declared ahead because init needs it, while the tuple it reads is defined further down.
bool shows_pictures(Borrowed figure);

Ref init(Borrowed self, const BoundArguments& arguments) {
  Ref num = normalise_identifier(arguments["num"]);
  set_attr(self, window_state::num, num);
  set_attr(self, window_state::ppu, arguments["ppu"]);
  set_attr(self, window_state::figsize, arguments["figsize"]);

  // Read back from the instance, so the size is worked out from what the figure actually holds.
  Ref figsize = attr(self, window_state::figsize);
  Ref ppu = attr(self, window_state::ppu);
  // Has to precede window_size, which may itself create a canvas of this size.
  check_drawable_size(figsize, ppu);
  const WindowSize size = window_size(figsize, ppu, shows_pictures(self));
  check_window_size("window", figsize, ppu, size.width, size.height);

  // concat_text joins text, which is why num was normalised first and the prefix goes through str.
  Ref title = concat_text({str(arguments["prefix"]), text(": "), num});
  set_attr(self, window_state::window, toolkit::window(title, size.width, size.height));
  warn_ignored_keywords(self, arguments.var_keyword());
  return none();
}

Signature is_instance_signature({"AbstactFigure.is_instance", {{"num", none, "_Identifier"}}}, "bool");

Ref is_instance(Borrowed self, const BoundArguments& arguments) {
  Borrowed num = arguments["num"];
  // None is answered before the stored identifier is looked at, so it matches no figure.
  if (equal(num, none_object())) return boolean(false);
  // Identifiers are compared in their stored text form: 3 finds "3", 3.0 does not.
  Ref key = is_exact_int_or_float(num) ? str(num) : num.ref();
  return boolean(equal(attr(self, window_state::num), key));
}

}  // namespace

MethodTable& window_base_methods() {
  static Lasting<MethodTable> methods([] {
    return MethodTable{{
        method<init_signature, init>("__init__",
                                     "Open a figure window, titled \"<prefix>: <identifier>\" and shown at once.\n\n"
                                     "Parameters\n"
                                     "----------\n"
                                     "prefix : str\n"
                                     "    First part of the window title.\n" NUM_PARAMETER_DOC
                                     "figsize : pair of numbers, optional\n"
                                     "    Width and height of the window in units; default {default figsize}.\n"
                                     "ppu : number, optional\n"
                                     "    Pixels per unit; default {default ppu}. The window is\n"
                                     "    int(figsize[0] * ppu) by int(figsize[1] * ppu) pixels; one of more\n"
                                     "    than 16384 pixels on a side or 2**26 in all raises ValueError.\n"
                                     "**kwargs\n"
                                     "    Accepted and ignored, each with a UserWarning naming it.\n"),
        method<is_instance_signature, is_instance>(
            "is_instance",
            "Tell whether this figure carries the identifier ``num``.\n\n"
            "Parameters\n"
            "----------\n"
            "num : int, float or str, optional\n"
            "    The identifier to test. An int or float is compared in its text\n"
            "    form, so 3 and \"3\" name the same figure while 3.0 does not.\n\n"
            "Returns\n"
            "-------\n"
            "bool\n"
            "    False for None; otherwise whether the identifiers are equal.\n"),
    }};
  });
  return *methods;
}

namespace {

// Written only by remember_picture_classes and read only by shows_pictures.
PerModule picture_class_tuple;

// This is_instance is the core class test, found through its argument types; the method of the
// same name above takes BoundArguments.
bool shows_pictures(Borrowed figure) { return is_instance(figure, picture_class_tuple); }

}  // namespace

// A second call replaces the earlier classes instead of adding to them.
void remember_picture_classes(std::initializer_list<Borrowed> classes) { picture_class_tuple.reset(tuple(classes)); }

void call_base_constructor(Borrowed cls, Borrowed self, const char* prefix, const BoundArguments& arguments) {
  Ref fixed = dict_of({"prefix"_a = text(prefix), "num"_a = arguments["num"], "figsize"_a = arguments["figsize"],
                       "ppu"_a = arguments["ppu"]});
  // The lookup starts after cls in the method resolution order. cls must therefore be the class
  // whose constructor is running, not the type of self, or a further subclass would find the same
  // constructor again and recurse.
  Ref base_init = super_attr(cls, self, "__init__");
  // A script's own prefix keyword lands in var_keyword and clashes with the fixed one here, before
  // any base code has run.
  Ref keywords = merge_keywords(base_init, fixed, arguments.var_keyword());
  call(base_init, tuple({}), keywords);
}

}  // namespace dv::figures
