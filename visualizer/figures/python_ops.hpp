// Checked operations the rendered figures need beyond the core's set: an
// attribute looked up by a name object, an optional lookup, exact text
// comparison, the arithmetic of the equal axis ranges and small lists.
// Like the core's, each is the C++ spelling of one line of Python and throws
// PythonError when that line raises.
#pragma once

#include <initializer_list>

#include "../core/reference.hpp"

namespace dv::figures {

using core::Borrowed;
using core::Ref;

// getattr(obj, name) for any name object: a non-str name is the TypeError
// getattr raises for it.
Ref attr_named(Borrowed obj, Borrowed name);
// getattr(obj, name, None), except that only AttributeError means "absent":
// an empty Ref then; any other error goes on.
Ref attr_if_present(Borrowed obj, const char* name);
// isinstance(obj, str) and obj == value, without running any __eq__.
bool is_text(Borrowed obj, const char* value);

Ref add(Borrowed left, Borrowed right);          // left + right
Ref subtract(Borrowed left, Borrowed right);     // left - right
Ref true_divide(Borrowed left, Borrowed right);  // left / right

// [items...]
Ref list_of(std::initializer_list<Borrowed> items);
// seq[start:stop]
Ref slice(Borrowed sequence, Py_ssize_t start, Py_ssize_t stop);

}  // namespace dv::figures
