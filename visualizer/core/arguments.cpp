/*
 * Binds the arguments of a call to a declared signature with Python's own rules and error wording.
 * Both forms of bind take the same path: positional values, the surplus for *args, keywords one by
 * one, and defaults last, after which a slot still empty is reported as missing. Values and
 * defaults share one index, positional parameters first and keyword-only ones after them, and
 * every walk over the parameters must keep to that order. Defaults are made on first need and kept
 * in the signature. The remaining functions render signatures as text and merge keyword dicts.
 */
#include "arguments.hpp"

#include <algorithm>
#include <cstring>

#include "access.hpp"
#include "making.hpp"
#include "operators.hpp"

namespace dv::core {
namespace {

std::string quoted_list(const std::vector<const char*>& names) {
  // Python's wording: 'a', 'a' and 'b', 'a', 'b', and 'c'.
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += (names.size() == 2) ? " and " : (i + 1 == names.size() ? ", and " : ", ");
    text += std::string("'") + names[i] + "'";
  }
  return text;
}

// Compares without making a Python string and without raising. `key` must already be known to be a
// str, so callers check that first.
bool key_is(PyObject* key, const char* name) { return PyUnicode_CompareWithASCIIString(key, name) == 0; }

}  // namespace

// Builds the line from which introspection reads a signature. With x, y=1 and a keyword-only
// z=None, the name f gives "f($self, /, x, y=1, *, z=None)". Defaults appear as their repr, so
// they have to be made first.
std::string Signature::text_signature(const char* name) const {
  make_defaults();
  std::string line = std::string(name) + "($self, /";
  size_t index = 0;
  auto write = [&](const Parameter& parameter) {
    line += std::string(", ") + parameter.name;
    if (defaults_[index].get() != nullptr) line += "=" + utf8(repr(defaults_[index]));
    ++index;
  };
  for (const Parameter& parameter : shape_.positional) write(parameter);
  // A bare star is written only when keyword-only parameters follow and there is no *args, which
  // would already separate them.
  if (shape_.var_positional != nullptr)
    line += std::string(", *") + shape_.var_positional;
  else if (!shape_.keyword_only.empty())
    line += ", *";
  for (const Parameter& parameter : shape_.keyword_only) write(parameter);
  if (shape_.var_keyword != nullptr) line += std::string(", **") + shape_.var_keyword;
  return line + ")";
}

std::string Signature::default_text(std::string_view name) const {
  make_defaults();
  size_t index = 0;
  for (const auto* group : {&shape_.positional, &shape_.keyword_only}) {
    for (const Parameter& parameter : *group) {
      if (name == parameter.name && defaults_[index].get() != nullptr) return utf8(repr(defaults_[index]));
      ++index;
    }
  }
  // Reached for an unknown name and also for a parameter that is required and so has no default to
  // show.
  raise(PyExc_SystemError,
        (std::string(shape_.qualname) + ": no default of a parameter '" + std::string(name) + "'").c_str());
}

void Signature::make_defaults() const {
  if (defaults_made_) return;
  size_t index = 0;
  for (const auto* group : {&shape_.positional, &shape_.keyword_only}) {
    for (const Parameter& parameter : *group) {
      // kept from an attempt that failed at a later one
      if (parameter.make_default != nullptr && defaults_[index].get() == nullptr)
        defaults_[index].reset(parameter.make_default());
      ++index;
    }
  }
  // Set only once the whole walk has succeeded: if making a default throws, the flag stays false
  // and the next call resumes with the slots still empty.
  defaults_made_ = true;
}

// An empty result marks a required parameter. That holds only after make_defaults has run; before
// it, an optional parameter would look required too.
Ref Signature::default_of(size_t index) const {
  if (defaults_[index].get() != nullptr) return Ref::borrow(defaults_[index].get());
  return Ref();
}

void Signature::fail(const std::string& message) const {
  raise(PyExc_TypeError, (std::string(shape_.qualname) + "() " + message).c_str());
}

void Signature::check_positional_count(Py_ssize_t given) const {
  if (shape_.var_positional != nullptr) return;
  const size_t most = shape_.positional.size();
  if (static_cast<size_t>(given) <= most) return;
  size_t required = 0;
  for (const Parameter& parameter : shape_.positional)
    if (parameter.make_default == nullptr) ++required;
  // Python counts self among the positional arguments of a method.
  const size_t low = required + 1, high = most + 1, count = static_cast<size_t>(given) + 1;
  // With one required and one optional parameter and three values given, low is 2, high is 3 and
  // count is 4: "takes from 2 to 3 positional arguments but 4 were given".
  std::string takes =
      (low == high) ? std::to_string(high) : "from " + std::to_string(low) + " to " + std::to_string(high);
  takes += (high == 1 && low == high) ? " positional argument" : " positional arguments";
  fail("takes " + takes + " but " + std::to_string(count) + (count == 1 ? " was given" : " were given"));
}

void Signature::report_missing(const std::vector<const char*>& names, const char* kind) const {
  const std::string count = std::to_string(names.size());
  fail("missing " + count + " required " + kind + (names.size() == 1 ? " argument: " : " arguments: ") +
       quoted_list(names));
}

BoundArguments Signature::bind(PyObject* args, PyObject* kwargs) const {
  const Py_ssize_t given = PyTuple_Size(args);  // METH_VARARGS: always a tuple
  BoundArguments bound = bind_positional(given, [&](Py_ssize_t i) { return PyTuple_GetItem(args, i); });
  if (shape_.var_positional != nullptr) {
    // With two declared parameters and five values, taken is 2 and the slice holds the last three.
    // With one value, taken is 1 and the slice is an empty tuple, so a declared *args is a tuple
    // in either case.
    const Py_ssize_t taken = std::min<Py_ssize_t>(given, static_cast<Py_ssize_t>(shape_.positional.size()));
    bound.var_positional_ = Ref::steal(PyTuple_GetSlice(args, taken, given));
  }
  if (kwargs != nullptr) {
    Py_ssize_t position = 0;
    PyObject* raw_key = nullptr;
    PyObject* raw_value = nullptr;
    while (PyDict_Next(kwargs, &position, &raw_key, &raw_value)) {
      // Owned at once: the dict may be the caller's own.
      Ref key = Ref::borrow(raw_key);
      Ref value = Ref::borrow(raw_value);
      bind_keyword(bound, key, value);
    }
  }
  fill_defaults(bound);
  return bound;
}

BoundArguments Signature::bind(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) const {
  // The caller's array holds every argument for the whole call.
  BoundArguments bound = bind_positional(nargs, [&](Py_ssize_t i) { return args[i]; });
  if (shape_.var_positional != nullptr) {
    const Py_ssize_t taken = std::min<Py_ssize_t>(nargs, static_cast<Py_ssize_t>(shape_.positional.size()));
    bound.var_positional_ = Ref::steal(PyTuple_New(nargs - taken));
    // PyTuple_SetItem works only while the new tuple has a single owner, and its slots start out
    // null, so all are filled before anything else sees it. With nargs 5 and two declared
    // parameters, args[2] to args[4] go to slots 0 to 2.
    for (Py_ssize_t i = taken; i < nargs; ++i) {
      // PyTuple_SetItem takes over the new reference.
      check_status(PyTuple_SetItem(bound.var_positional_.get(), i - taken, Ref::borrow(args[i]).release()));
    }
  }
  if (kwnames != nullptr) {
    const Py_ssize_t keywords = PyTuple_Size(kwnames);
    // Keyword values follow the positional ones in the same array: for f(1, 2, x=3), nargs is 2
    // and the value of x is args[2].
    for (Py_ssize_t k = 0; k < keywords; ++k) bind_keyword(bound, PyTuple_GetItem(kwnames, k), args[nargs + k]);
  }
  fill_defaults(bound);
  return bound;
}

template <typename Positional>
BoundArguments Signature::bind_positional(Py_ssize_t given, Positional&& positional) const {
  BoundArguments bound;
  // The result keeps a pointer to this signature for its lookups by name, so the signature must
  // outlive it.
  bound.signature_ = this;
  const size_t n_positional = shape_.positional.size();
  bound.values_.resize(n_positional + shape_.keyword_only.size());
  check_positional_count(given);
  // More values than declared parameters get past the count check only when *args is declared; the
  // bind functions collect that surplus.
  const Py_ssize_t taken = std::min<Py_ssize_t>(given, static_cast<Py_ssize_t>(n_positional));
  for (Py_ssize_t i = 0; i < taken; ++i) bound.values_[static_cast<size_t>(i)] = Ref::borrow(positional(i));
  // **kwargs is made only for signatures that declare it.
  if (shape_.var_keyword != nullptr) bound.var_keyword_ = empty_dict();
  return bound;
}

void Signature::bind_keyword(BoundArguments& bound, Borrowed key, Borrowed value) const {
  // Must come before the name comparison, which reads the key as a str; a call such as f(**{1: 2})
  // can bring another type.
  if (!PyUnicode_Check(key.get())) raise(PyExc_TypeError, "keywords must be strings");
  size_t index = 0;
  for (const auto* group : {&shape_.positional, &shape_.keyword_only}) {
    for (const Parameter& parameter : *group) {
      if (key_is(key.get(), parameter.name)) {
        // A filled slot was set by a positional value or an earlier keyword, as in f(1, a=2) where
        // a comes first. This works only because defaults are filled in afterwards; otherwise each
        // optional parameter would look already given.
        if (bound.values_[index]) fail(std::string("got multiple values for argument '") + parameter.name + "'");
        bound.values_[index] = value.ref();
        return;
      }
      ++index;
    }
  }
  if (shape_.var_keyword == nullptr) {
    // The name object itself goes into the message: it may not be encodable.
    PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", shape_.qualname, key.get());
    throw PythonError();
  }
  dict_set(bound.var_keyword_, key, value);
}

void Signature::fill_defaults(BoundArguments& bound) const {
  make_defaults();
  const size_t n_positional = shape_.positional.size();
  std::vector<const char*> missing_positional, missing_keyword_only;
  for (size_t index = 0; index < bound.values_.size(); ++index) {
    if (bound.values_[index]) continue;
    bound.values_[index] = default_of(index);
    // Still empty after the default was tried means the parameter is required and was not passed.
    if (bound.values_[index]) continue;
    if (index < n_positional)
      missing_positional.push_back(shape_.positional[index].name);
    else
      missing_keyword_only.push_back(shape_.keyword_only[index - n_positional].name);
  }
  // Names are collected in full so that one message lists them all. Missing positional parameters
  // are reported first, and that throw hides any missing keyword-only ones.
  if (!missing_positional.empty()) report_missing(missing_positional, "positional");
  if (!missing_keyword_only.empty()) report_missing(missing_keyword_only, "keyword-only");
}

Borrowed BoundArguments::operator[](const char* name) const {
  const SignatureShape& shape = signature_->shape();
  size_t index = 0;
  for (const auto* group : {&shape.positional, &shape.keyword_only}) {
    for (const Parameter& parameter : *group) {
      // Usually the very literal of the signature (one file holds both).
      if (parameter.name == name || std::strcmp(parameter.name, name) == 0) return values_[index];
      ++index;
    }
  }
  // An unknown name here is a mistake in the C++ code asking for it, not in the Python call, hence
  // SystemError rather than TypeError.
  raise(PyExc_SystemError, "internal error: unknown parameter name");
}

bool BoundArguments::is_default(const char* name) const {
  const SignatureShape& shape = signature_->shape();
  size_t index = 0;
  for (const auto* group : {&shape.positional, &shape.keyword_only}) {
    for (const Parameter& parameter : *group) {
      // Compares identity, not equality: passing None explicitly where the default is None counts
      // as the default, while an equal but distinct object does not. A required parameter has no
      // default object, so its bound value never matches.
      if (parameter.name == name || std::strcmp(parameter.name, name) == 0)
        return values_[index].get() == signature_->defaults_[index].get();
      ++index;
    }
  }
  raise(PyExc_SystemError, "internal error: unknown parameter name");
}

std::string function_text(Borrowed callable) {
  // Mirrors how the interpreter names a callable in call errors.
  Ref qualified = Ref::adopt(PyObject_GetAttrString(callable.get(), "__qualname__"));
  if (!qualified || !PyUnicode_Check(qualified.get())) {
    // The failed lookup leaves its error set, and it has to be gone before str() runs more Python
    // code.
    PyErr_Clear();
    return utf8(str(callable)) + "()";
  }
  std::string result = utf8(qualified.get()) + "()";
  PyObject* module = PyObject_GetAttrString(callable.get(), "__module__");
  if (module == nullptr) {
    PyErr_Clear();
    return result;
  }
  Ref module_name = Ref::steal(module);
  // A function dumps in module json becomes "json.dumps()", while a builtin such as len stays
  // "len()".
  if (PyUnicode_Check(module_name.get()) && !key_is(module_name.get(), "builtins"))
    result = utf8(module_name.get()) + "." + result;
  return result;
}

Ref merge_keywords(Borrowed callee, Borrowed fixed, Borrowed extra) {
  // Works on a copy, so the caller's `fixed` dict stays unchanged, also when a duplicate stops the
  // merge halfway.
  Ref merged = dict_copy(fixed);
  Py_ssize_t position = 0;
  PyObject* raw_key = nullptr;
  PyObject* raw_value = nullptr;
  while (PyDict_Next(extra.get(), &position, &raw_key, &raw_value)) {
    Ref key = Ref::borrow(raw_key);
    Ref value = Ref::borrow(raw_value);
    // A name present in both dicts is refused, as in f(**a, **b), instead of letting the later
    // value win silently.
    if (check_status(PyDict_Contains(merged.get(), key.get())) == 1) {
      PyErr_Format(PyExc_TypeError, "%s got multiple values for keyword argument '%U'", function_text(callee).c_str(),
                   key.get());
      throw PythonError();
    }
    dict_set(merged, key, value);
  }
  return merged;
}

}  // namespace dv::core
