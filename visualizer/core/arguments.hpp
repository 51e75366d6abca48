// Argument binding with Python's own rules and Python's own error wording.
//
// A `Signature` describes one method as Python would write it, for example
//   AbstactFigure.__init__(self, prefix, num=None, figsize=(6.4, 4.8), ppu=100.0, **kwargs)
// It is the one source of the method's parameters: the binding of every call,
// the signature line of its docstring and the parameters of the type stub
// (tools/write_stub.py reads each parameter's type from this source) all come
// from it. A signature is a constant, complete before any code of the library
// runs, so no order of initialisation can matter; its default values are made
// the first time one is needed (by then the interpreter runs the module's
// start-up or a call), once in the process, and the very same objects are
// used by every call.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "reference.hpp"

namespace dv::core {

// Makes a parameter's default value; nullptr marks a required parameter.
using DefaultFactory = Ref (*)();

struct Parameter {
  const char* name = nullptr;
  DefaultFactory make_default = nullptr;
  // The parameter's type as the type stub writes it ("int | None"); every
  // parameter of a method the stub shows has one. *args and **kwargs are Any.
  const char* type = nullptr;
};

// The parameters of one kind, in order, held in place: a list made in a
// constant expression, so that a signature needs no code run to exist.
class ParameterList {
 public:
  static constexpr std::size_t kCapacity = 12;

  constexpr ParameterList() = default;
  constexpr ParameterList(std::initializer_list<Parameter> parameters) {
    for (const Parameter& parameter : parameters) push_back(parameter);
  }
  // Past the capacity it throws, which in a constant expression is a
  // compile error: raise kCapacity then.
  constexpr void push_back(const Parameter& parameter) {
    if (count_ == kCapacity) throw std::length_error("more parameters than a ParameterList holds");
    items_[count_++] = parameter;
  }
  constexpr const Parameter* begin() const { return items_; }
  constexpr const Parameter* end() const { return items_ + count_; }
  constexpr std::size_t size() const { return count_; }
  constexpr bool empty() const { return count_ == 0; }
  constexpr const Parameter& operator[](std::size_t index) const { return items_[index]; }

 private:
  Parameter items_[kCapacity] = {};
  std::size_t count_ = 0;
};

struct SignatureShape {
  const char* qualname = nullptr;        // "Figure.imshow": used in error messages
  ParameterList positional = {};         // positional-or-keyword, after self
  const char* var_positional = nullptr;  // name of *args, if any
  ParameterList keyword_only = {};       // after *args
  const char* var_keyword = nullptr;     // name of **kwargs, if any
};

class BoundArguments;

// The values bound to a signature's named parameters, in order. The usual
// few are held in place, so binding a call allocates nothing in C++.
class BoundValues {
 public:
  void resize(std::size_t count) {
    count_ = count;
    if (count > kHeldInPlace) spilled_.resize(count);
  }
  std::size_t size() const { return count_; }
  Ref& operator[](std::size_t index) { return count_ > kHeldInPlace ? spilled_[index] : in_place_[index]; }
  const Ref& operator[](std::size_t index) const { return count_ > kHeldInPlace ? spilled_[index] : in_place_[index]; }

 private:
  static constexpr std::size_t kHeldInPlace = 8;
  std::array<Ref, kHeldInPlace> in_place_;
  std::vector<Ref> spilled_;
  std::size_t count_ = 0;
};

class Signature {
 public:
  // `returns`: what the method returns, as the type stub writes it ("bool");
  // nullptr for __init__ and the chart shortcuts, which return None.
  explicit constexpr Signature(SignatureShape shape, const char* returns = nullptr)
      : shape_(shape), returns_(returns) {}
  Signature(const Signature&) = delete;
  Signature& operator=(const Signature&) = delete;

  // The interpreter's signature line for a method called `name`:
  //   name($self, /, num=None, figsize=(6.4, 4.8), ppu=100.0, **kwargs)
  // with each default written as its repr().
  std::string text_signature(const char* name) const;

  // repr() of the default of the parameter `name`, as the signature line
  // writes it; SystemError when no parameter of that name has a default.
  std::string default_text(std::string_view name) const;

  // Binds a call's arguments (self excluded) as Python binds them: a tuple
  // and a dict (or NULL), or, in the vectorcall convention, the caller's
  // array of `nargs` positional values followed by one value per name of
  // `kwnames` (a tuple, or NULL). Both raise the same errors.
  BoundArguments bind(PyObject* args, PyObject* kwargs) const;
  BoundArguments bind(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) const;

  const SignatureShape& shape() const { return shape_; }
  const char* returns() const { return returns_; }

 private:
  // The default values, made at the first need; a second module object
  // shares them.
  void make_defaults() const;
  [[noreturn]] void fail(const std::string& message) const;
  void check_positional_count(Py_ssize_t given) const;
  // The first steps and the last of both binds: the positional values
  // (`positional(i)` is the i-th, borrowed), one keyword, then the defaults
  // and the error naming every parameter still missing.
  template <typename Positional>
  BoundArguments bind_positional(Py_ssize_t given, Positional&& positional) const;
  void bind_keyword(BoundArguments& bound, Borrowed key, Borrowed value) const;
  void fill_defaults(BoundArguments& bound) const;
  void report_missing(const std::vector<const char*>& names, const char* kind) const;
  Ref default_of(size_t index) const;
  friend class BoundArguments;

  SignatureShape shape_;
  const char* returns_;
  // One per positional then keyword-only parameter; empty for a required one.
  mutable Kept defaults_[2 * ParameterList::kCapacity] = {};
  mutable bool defaults_made_ = false;
};

class BoundArguments {
 public:
  // The value bound to a named parameter (positional or keyword-only).
  Borrowed operator[](const char* name) const;
  // Whether the parameter `name` holds its default object, as it does when
  // the call left it out (or passed that very object).
  bool is_default(const char* name) const;
  // *args as a tuple and **kwargs as a new dict; empty handles when the
  // signature declares neither.
  Borrowed var_positional() const { return var_positional_; }
  Borrowed var_keyword() const { return var_keyword_; }

 private:
  friend class Signature;
  const Signature* signature_ = nullptr;
  BoundValues values_;
  Ref var_positional_;
  Ref var_keyword_;
};

// Builds keyword arguments for a call and adds `extra` (a dict of the caller's
// further keywords) the way `f(name=value, **extra)` does: a name given twice
// is the TypeError Python raises, naming `callee`.
Ref merge_keywords(Borrowed callee, Borrowed fixed, Borrowed extra);

// Python's text for a callable in call errors: "module.Qualname.method()".
std::string function_text(Borrowed callable);

}  // namespace dv::core
