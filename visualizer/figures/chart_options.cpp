#include "chart_options.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "../core/access.hpp"
#include "../core/attempts.hpp"
#include "../core/bound_names.hpp"
#include "../core/explained.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"

namespace dv::figures {

using namespace dv::core;

namespace {

const InternedName kList("list");
const InternedName kTuple("tuple");
const InternedName kValueError("ValueError");
const InternedName kTypeError("TypeError");
const InternedName kOverflowError("OverflowError");

bool is_bool(Borrowed value) { return type_is(value, type_of(boolean(true))); }
bool is_list_or_tuple(Borrowed value) {
  return is_instance(value, builtin(kList)) || is_instance(value, builtin(kTuple));
}

[[noreturn]] void refuse(const ChartOption& option, const char* expected, Borrowed value) {
  raise_type_error(text((std::string(option.name) + " must be " + expected + ", got " + given(value)).c_str()));
}

[[noreturn]] void refuse_value(const ChartOption& option, const std::string& what) {
  raise_value_error((std::string(option.name) + " " + what).c_str());
}

// The chart methods' own keywords among the option names, by the function
// each chart method is: read with inspect.signature the first time a chart
// is given an option, then kept for the module's life.
PerModule own_keywords_by_chart;
PerModule function_type;  // types.FunctionType: what is decided once

bool takes_keyword(Borrowed parameters, const char* name) {
  Ref parameter = call_method(parameters, "get", {text(name)});
  if (parameter.get() == none_object().get()) return false;
  Ref kinds = attr(import_module("inspect"), "Parameter");
  Ref kind = attr(parameter, "kind");
  return equal(kind, attr(kinds, "POSITIONAL_OR_KEYWORD")) || equal(kind, attr(kinds, "KEYWORD_ONLY"));
}

// The option names `chart` takes as keywords of its own, as the keys of a
// dict; none when it has no signature to read (the call itself then says
// what is wrong with it).
Ref read_own_keywords(Borrowed chart) {
  Ref inspect = import_module("inspect");
  Ref unreadable = tuple({builtin(kValueError), builtin(kTypeError)});
  Ref signature = call_unless(attr(inspect, "signature"), {chart}, unreadable);
  Ref own = dict_of({});
  if (signature) {
    Ref parameters = attr(signature, "parameters");
    for (const ChartOption& option : chart_options) {
      if (takes_keyword(parameters, option.name)) dict_set(own, option.name, boolean(true));
    }
  }
  return own;
}

// The same, decided once per function: a bound method of the axes is
// decided by its function, so every axes of a class shares the answer, and
// a method rebound on the class is a new function, decided anew.
Ref own_keywords(Borrowed chart) {
  Ref function = attr_if_present(chart, "__func__");
  Borrowed key = function ? Borrowed(function) : chart;
  if (!is_instance(key, function_type)) return read_own_keywords(chart);
  Borrowed known = own_keywords_by_chart;
  Ref own = dict_get(known, key);
  if (!own) {
    own = read_own_keywords(chart);
    dict_set(known, key, own);
  }
  return own;
}

void check_text(const ChartOption& option, Borrowed value) {
  if (!is_str(value)) refuse(option, "a str", value);
}

void check_grid(const ChartOption& option, Borrowed value) {
  if (!is_bool(value)) refuse(option, "True or False", value);
}

constexpr const char* kLegendExpected = "True, a location such as \"upper right\" or a list of labels (str)";

void check_legend(const ChartOption& option, Borrowed value) {
  if (is_bool(value)) return;
  if (is_str(value)) {
    // matplotlib's own table of the location names, where it has one
    Ref legend_class = attr(import_module("matplotlib.legend"), "Legend");
    Ref codes = attr_if_present(legend_class, "codes");
    if (codes && !is_true(call_method(codes, "__contains__", {value}))) {
      std::string names;
      for_each(codes, [&](Borrowed name) { names += (names.empty() ? "" : ", ") + utf8(repr(name)); });
      refuse_value(option, "location must be one of " + names + "; got " + utf8(repr(value)));
    }
    return;
  }
  if (!is_list_or_tuple(value)) refuse(option, kLegendExpected, value);
  for_each(value, [&](Borrowed label) {
    if (!is_str(label)) refuse(option, kLegendExpected, value);
  });
}

constexpr const char* kLimitsExpected = "a (low, high) pair of numbers, dates or None";

bool is_limit(Borrowed entry) {
  if (entry.get() == none_object().get()) return true;
  if (is_instance(entry, attr(import_module("numbers"), "Real"))) return true;
  if (is_instance(entry, attr(import_module("datetime"), "date"))) return true;
  return is_instance(entry, attr(module_name(module_names::np), "datetime64"));
}

enum class LimitFit : std::uint8_t { fine, not_finite, not_a_number_of_numpy };

// How matplotlib will take a limit: it checks every number and numpy date
// with numpy's isfinite, which refuses what numpy holds as no number of its
// own (an int beyond 64 bits, a Fraction) and is false for inf, nan and NaT.
LimitFit fit_of(Borrowed entry) {
  if (entry.get() == none_object().get()) return LimitFit::fine;
  if (is_instance(entry, attr(import_module("datetime"), "date"))) return LimitFit::fine;
  Ref refused = tuple({builtin(kTypeError), builtin(kOverflowError)});
  Ref finite = call_unless(attr(module_name(module_names::np), "isfinite"), {entry}, refused);
  if (!finite) return LimitFit::not_a_number_of_numpy;
  return is_true(finite) ? LimitFit::fine : LimitFit::not_finite;
}

// The (low, high) tuple of a tuple, a list or a one-dimensional array of two.
Ref checked_limits(const ChartOption& option, Borrowed value) {
  const bool array = is_instance(value, attr(module_name(module_names::np), "ndarray"));
  if (array ? !equal(attr(value, "ndim"), integer(1)) : !is_list_or_tuple(value)) {
    refuse(option, kLimitsExpected, value);
  }
  Ref entries = as_tuple(value);
  if (length(entries) != 2) {
    refuse_value(option, std::string("must be ") + kLimitsExpected + ", got " + given(value) + " of length " +
                             std::to_string(length(entries)));
  }
  for_each(entries, [&](Borrowed entry) {
    if (!is_limit(entry)) refuse(option, kLimitsExpected, value);
  });
  for_each(entries, [&](Borrowed entry) {
    switch (fit_of(entry)) {
      case LimitFit::fine:
        break;
      case LimitFit::not_finite:
        refuse_value(option, "must have finite limits, got " + given(value));
      case LimitFit::not_a_number_of_numpy:
        refuse_value(option,
                     "must have limits that numpy holds as numbers (a float, or an int of at most 64 "
                     "bits), got " +
                         given(value));
    }
  });
  return entries;
}

constexpr const char* kViewExpected =
    "an (elevation, azimuth) or (elevation, azimuth, roll) sequence of angles in degrees (numbers or None)";

bool is_angle(Borrowed entry) {
  if (entry.get() == none_object().get()) return true;
  return is_instance(entry, attr(import_module("numbers"), "Real"));
}

bool is_finite_angle(Borrowed entry) {
  if (entry.get() == none_object().get()) return true;
  Ref refused = tuple({Borrowed(PyExc_TypeError), Borrowed(PyExc_OverflowError)});
  Ref finite = call_unless(attr(module_name(module_names::np), "isfinite"), {entry}, refused);
  return finite && is_true(finite);
}

// Whether the running matplotlib's 3D axes take a roll angle (3.6 and newer).
bool view_takes_roll() {
  Ref inspect = import_module("inspect");
  Ref view_init = attr(module_name(module_names::axes3d), "view_init");
  Ref parameters = attr(call(attr(inspect, "signature"), {view_init}), "parameters");
  return is_true(call_method(parameters, "__contains__", {text("roll")}));
}

// The (elevation, azimuth[, roll]) tuple view_init is called with.
Ref checked_view(const ChartOption& option, Borrowed value) {
  if (!is_list_or_tuple(value)) refuse(option, kViewExpected, value);
  Ref angles = as_tuple(value);
  const Py_ssize_t count = length(angles);
  if (count != 2 && count != 3) {
    refuse_value(option, std::string("must be ") + kViewExpected + ", got " + given(value) + " of length " +
                             std::to_string(count));
  }
  for_each(angles, [&](Borrowed angle) {
    if (!is_angle(angle)) refuse(option, kViewExpected, value);
  });
  for_each(angles, [&](Borrowed angle) {
    if (!is_finite_angle(angle)) refuse_value(option, "must have finite angles, got " + given(value));
  });
  if (count == 3 && !view_takes_roll()) {
    Ref version = attr(module_name(module_names::matplotlib), "__version__");
    refuse_value(option, "has a roll angle, which the 3D axes of matplotlib take from 3.6 on (this is matplotlib " +
                             utf8(str(version)) + "); give (elevation, azimuth), got " + given(value));
  }
  return angles;
}

// The value as it is applied; an empty Ref for a value that does nothing.
Ref checked(const ChartOption& option, Borrowed value) {
  if (value.get() == none_object().get()) return Ref();
  switch (option.kind) {
    case OptionKind::title:
    case OptionKind::text:
      check_text(option, value);
      break;
    case OptionKind::grid:
      check_grid(option, value);
      break;
    case OptionKind::legend:
      check_legend(option, value);
      if (is_bool(value) && !is_true(value)) return Ref();
      break;
    case OptionKind::limits:
      return checked_limits(option, value);
    case OptionKind::view:
      return checked_view(option, value);
  }
  return value.ref();
}

}  // namespace

void prepare_chart_options() {
  own_keywords_by_chart.reset(dict_of({}));
  function_type.reset(attr(import_module("types"), "FunctionType"));
}

bool ChartOptions::any_given(Borrowed keywords, ChartAxes axes_kind) {
  if (length(keywords) == 0) return false;
  for (const ChartOption& option : chart_options) {
    if (option.three_d_only && axes_kind != ChartAxes::three_d) continue;
    if (dict_contains(keywords, option.name)) return true;
  }
  return false;
}

namespace {

// The innermost CheckedOptions alive on this thread.
thread_local const CheckedOptions* innermost_checked = nullptr;

}  // namespace

CheckedOptions::CheckedOptions(Borrowed keywords, Borrowed chart, ChartAxes axes_kind)
    : checked_(ChartOptions::taken(dict_copy(keywords), chart, axes_kind, true)), outer_(innermost_checked) {
  innermost_checked = this;
}

CheckedOptions::~CheckedOptions() { innermost_checked = outer_; }

const Ref* CheckedOptions::checked_value(const ChartOption& option, Borrowed given) {
  for (const CheckedOptions* checked = innermost_checked; checked != nullptr; checked = checked->outer_) {
    for (const ChartOptions::Given& entry : checked->checked_.given_) {
      if (entry.option == &option && entry.given.get() == given.get()) return &entry.value;
    }
  }
  return nullptr;
}

ChartOptions ChartOptions::take(Borrowed keywords, Borrowed chart, ChartAxes axes_kind) {
  return taken(keywords, chart, axes_kind, false);
}

ChartOptions ChartOptions::taken(Borrowed keywords, Borrowed chart, ChartAxes axes_kind, bool all) {
  ChartOptions result;
  result.axes_kind_ = axes_kind;
  if (length(keywords) == 0) return result;
  Ref own;
  for (const ChartOption& option : chart_options) {
    if (option.three_d_only && axes_kind != ChartAxes::three_d) continue;
    if (!dict_contains(keywords, option.name)) continue;
    if (!own) own = own_keywords(chart);
    if (dict_contains(own, option.name)) continue;
    Ref given = dict_pop(keywords, option.name);
    const Ref* known = CheckedOptions::checked_value(option, given);
    Ref value = known != nullptr ? *known : checked(option, given);
    if (value || all) result.given_.push_back({&option, std::move(given), std::move(value)});
  }
  return result;
}

void ChartOptions::apply(Borrowed axes) const {
  for (const Given& given : given_) {
    if (given.option->kind == OptionKind::title && axes_kind_ == ChartAxes::three_d) {
      // 3D axes fill the whole figure: their own title would sit above the
      // canvas, out of sight. The figure's title is where it shows.
      call_method(attr(axes, "figure"), "suptitle", {given.value});
      continue;
    }
    Ref method = attr(axes, given.option->method);
    switch (given.option->kind) {
      case OptionKind::limits:
      case OptionKind::view:
        call(method, given.value);  // set_xlim(low, high), view_init(elev, azim[, roll])
        break;
      case OptionKind::legend:
        if (is_bool(given.value)) {
          call(method, std::initializer_list<Borrowed>{});
        } else if (is_str(given.value)) {
          call(method, {}, {"loc"_a = given.value});
        } else {
          call(method, {given.value});
        }
        break;
      default:
        call(method, {given.value});
    }
  }
}

}  // namespace dv::figures
