// Comparisons, arithmetic and type tests on Python objects.
//
// Naming: a comparison or a test answers a C++ bool, as `if a == b:` uses
// it (equal, not_equal, at_most, is_true, is_*); arithmetic returns the
// object Python's operator returns.
#pragma once

#include <initializer_list>

#include "reference.hpp"

namespace dv::core {

bool is_true(Borrowed obj);                     // bool(obj)
bool equal(Borrowed left, Borrowed right);      // left == right
bool not_equal(Borrowed left, Borrowed right);  // left != right
bool at_most(Borrowed value, long bound);       // value <= bound

Ref add(Borrowed left, Borrowed right);                  // left + right
Ref subtract(Borrowed left, Borrowed right);             // left - right
Ref multiply(Borrowed left, Borrowed right);             // left * right
Ref true_divide(Borrowed left, Borrowed right);          // left / right
Ref concat(Borrowed left, Borrowed right);               // left + right of two sequences
Ref concat_text(std::initializer_list<Borrowed> parts);  // "".join(parts)
Ref rounded(Borrowed number, long digits);               // round(number, digits)

// isinstance(obj, str) and obj == value, without running any __eq__.
bool is_text(Borrowed obj, const char* value);
// type(obj) is cls
bool type_is(Borrowed obj, Borrowed cls);
// isinstance(obj, cls), issubclass(cls, base)
bool is_instance(Borrowed obj, Borrowed cls);
bool is_subclass(Borrowed cls, Borrowed base);
// item in container
bool contains(Borrowed container, Borrowed item);
// isinstance(obj, (int, float)), isinstance(obj, str), without running any
// __instancecheck__
bool is_int_or_float(Borrowed obj);
bool is_str(Borrowed obj);
// isinstance(obj, float), without running any __instancecheck__ (numpy's
// float64 counts)
bool is_float(Borrowed obj);
// Exact type tests: subclasses (bool, numpy scalars) do not count.
bool is_exact_int_or_float(Borrowed obj);
// An exact float, or an exact int of at most 64 bits: float(obj) cannot fail.
bool is_exact_float_or_small_int(Borrowed obj);
bool is_exact_str(Borrowed obj);
bool is_exact_list(Borrowed obj);
// isinstance(obj, tuple), without running any __instancecheck__
bool is_tuple(Borrowed obj);

}  // namespace dv::core
