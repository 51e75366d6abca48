// Classes built at start-up from tables.
//
// A class is made the way a class statement makes it: `type(name, bases,
// namespace)`, so it is an ordinary class (its instances have a __dict__ and
// scripts may derive from it). Each C++ method is then attached as a method
// descriptor, so it binds to instances like a Python function does.
//
// A method is declared once, in its class's table: its name, its Signature
// and its C++ body, and the prose of its docstring. The docstring's
// signature line ("name($self, /, ...)", which inspect.signature reads) is
// written from the Signature when the table is first attached.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "arguments.hpp"
#include "bound_names.hpp"
#include "calling_convention.hpp"
#include "errors.hpp"
#include "reference.hpp"

namespace dv::core {

// The C++ body of a method: the receiver and its bound arguments.
using MethodBody = Ref (*)(Borrowed self, const BoundArguments& arguments);

// The function the interpreter calls: binds the arguments by `Shape`, runs
// `Body`, and is the one place where C++ errors become Python errors. Not
// noexcept: a thread ended while inside must unwind through it (errors.hpp).
template <Signature& Shape, MethodBody Body>
PyObject* method_boundary(PyObject* self, PyObject* args, PyObject* kwargs) {
  return guarded([&] {
    const ModuleScope module = ModuleScope::of_instance(self);
    return Body(self, Shape.bind(args, kwargs));
  });
}

// The same in the vectorcall convention (calling_convention.hpp): the
// arguments are bound by position from the caller's own array.
template <Signature& Shape, MethodBody Body>
PyObject* fast_method_boundary(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&] {
    const ModuleScope module = ModuleScope::of_instance(self);
    return Body(self, Shape.bind(args, nargs, kwnames));
  });
}

// `guarded` for a body with no result, as a module's exec slot reports it:
// 0, or -1 with the indicator set.
template <typename Body>
int guarded_status(Body&& body) {
  PyObject* done = guarded([&] {
    body();
    return Ref::borrow(Py_None);
  });
  if (done == nullptr) return -1;
  Ref::steal(done);  // None, released at once
  return 0;
}

// One method of a class table, with its function in both conventions: the
// table attaches the one the running interpreter's stable ABI offers.
struct Method {
  const char* name;
  PyCFunctionWithKeywords function;
  FastFunction fast_function;
  const Signature* signature;
  // The docstring after its signature line; nullptr for a method that has a
  // signature and no docstring (__doc__ is None). "{default NAME}" in it is
  // written as the default of the parameter NAME.
  const char* prose;
};

// The method `name` whose calls `Shape` binds and `Body` answers.
template <Signature& Shape, MethodBody Body>
Method method(const char* name, const char* prose = nullptr) {
  return {name, method_boundary<Shape, Body>, fast_method_boundary<Shape, Body>, &Shape, prose};
}

// One method per entry of a table of names, all with the signature `Shape`
// and no docstring: `Generator::name(i)` is the i-th method's name and
// `Generator::body<i>` its body. The shortcut methods are made this way.
template <Signature& Shape, typename Generator, std::size_t... I>
std::vector<Method> generated_methods(std::index_sequence<I...>) {
  return {method<Shape, &Generator::template body<I>>(Generator::name(I))...};
}

class ClassDefinition;

// A class's methods, in the order they become class attributes; its class
// names the function that makes the table (once, kept for the life of the
// process: see Lasting), and attaches them when it is made. The method
// entries and docstrings are made once, at the first `add_to`, and kept as
// long: the descriptors point into them. The entries take the vectorcall
// convention where the running interpreter has it.
class MethodTable {
 public:
  // The class's own methods, then those generated from a table of names.
  explicit MethodTable(std::vector<Method> methods, std::vector<Method> generated = {});
  MethodTable(const MethodTable&) = delete;
  MethodTable& operator=(const MethodTable&) = delete;

 private:
  friend class ClassDefinition;
  // Attaches every method to `cls` as a method descriptor.
  void add_to(Borrowed cls);

  std::vector<Method> methods_;
  std::vector<std::string> docs_;
  std::vector<PyMethodDef> entries_;
};

// A class of the module, declared once in its header, where the start-up
// finds it, with the function, in the class's file, that gives its method
// table. Every module object's start-up makes its own class from it, and a
// method that calls super() reads the class its module made. A constant
// until then: nothing runs to make one as the library loads.
class ClassDefinition {
 public:
  using Methods = MethodTable& (*)();

  // `qualname` is the class's __qualname__ ("NativeFigure.NativePlot"); its
  // last part is the class's name. `doc` is its __doc__, or nullptr for none.
  constexpr ClassDefinition(const char* qualname, Methods methods, const char* doc = nullptr)
      : qualname_(qualname), name_(last_part(qualname)), doc_(doc), methods_(methods) {}
  ClassDefinition(const ClassDefinition&) = delete;
  ClassDefinition& operator=(const ClassDefinition&) = delete;

  // type(name, bases, namespace) with __module__ "_data_visualizer" and the
  // __qualname__, `extra` (a dict, or empty) added to the namespace, then
  // every method attached. The class is recorded as the starting module's.
  Ref create(std::initializer_list<Borrowed> bases, Borrowed extra = nullptr);

  // The class the start-up of the module in effect made from this definition.
  Borrowed made() const { return made_; }
  const char* name() const { return name_; }
  const char* qualname() const { return qualname_; }
  const char* doc() const { return doc_; }
  // The methods its table declares, in order; reading them runs no Python.
  const std::vector<Method>& declared_methods() const { return methods_().methods_; }

 private:
  // The text after the last dot; the whole text when it has none.
  static constexpr const char* last_part(const char* qualname) {
    const char* part = qualname;
    for (const char* at = qualname; *at != '\0'; ++at)
      if (*at == '.') part = at + 1;
    return part;
  }

  const char* qualname_;
  const char* name_;
  const char* doc_;
  Methods methods_;
  PerModule made_;
};

// super(cls, self).name: the next class's attribute in self's MRO.
Ref super_attr(Borrowed cls, Borrowed self, const char* name);

}  // namespace dv::core
