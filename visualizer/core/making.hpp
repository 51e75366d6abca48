// Making Python objects: from C++ values, from other objects (str, repr,
// int, tuple, a dict copy), and dicts of named values written in one
// expression, as a keyword argument list is: dict_of({"width"_a = w}).
#pragma once

#include <initializer_list>
#include <string>

#include "reference.hpp"

namespace dv::core {

// One named value: `"name"_a = value`, for a keyword argument or a dict entry.
// The value is borrowed: it lives at least as long as the expression that
// uses the keyword.
struct Keyword {
  const char* name;
  Borrowed value;
};

struct KeywordName {
  const char* name;
  // "name"_a = value builds a keyword argument; it assigns nothing
  Keyword operator=(Borrowed value) const { return {name, value}; }  // NOLINT(misc-unconventional-assign-operator)
};

inline namespace literals {
constexpr KeywordName operator""_a(const char* name, std::size_t) { return {name}; }
}  // namespace literals

using Keywords = std::initializer_list<Keyword>;

Ref none();
// None itself, borrowed: for a comparison or an argument, no reference taken.
inline Borrowed none_object() { return Borrowed(Py_None); }
Ref boolean(bool value);
Ref integer(long value);
Ref unsigned_integer(unsigned long value);
Ref floating(double value);
Ref text(const char* value);
Ref pair(double first, double second);  // (first, second) of floats

Ref tuple(std::initializer_list<Borrowed> items);    // (items...)
Ref list_of(std::initializer_list<Borrowed> items);  // [items...]
Ref empty_list();
Ref empty_dict();
Ref dict_of(Keywords entries);  // {"name": value, ...} in the order given
Ref dict_copy(Borrowed dict);   // dict(d)

Ref str(Borrowed obj);                       // str(obj)
Ref repr(Borrowed obj);                      // repr(obj)
Ref to_int(Borrowed obj);                    // int(obj)
Ref to_float(Borrowed obj);                  // float(obj)
double float_value(Borrowed number);         // float(number) as a C double
Ref to_int(Borrowed text_value, long base);  // int(text, base), with the interpreter's own int
Ref as_tuple(Borrowed iterable);             // tuple(iterable)
double as_double(Borrowed number);           // float(number), as a C double

// The text of a str object as UTF-8 (a surrogate is the UnicodeEncodeError).
std::string utf8(Borrowed text_object);
// The text of a str as UTF-8; empty for anything else and for a str that has
// no UTF-8 form (a lone surrogate). Only a MemoryError (or a worse one) goes on.
std::string utf8_or_empty(Borrowed obj);

// AttributeError(message), made and not raised.
Ref attribute_error(Borrowed message);

}  // namespace dv::core
