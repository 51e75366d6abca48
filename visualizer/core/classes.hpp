// Classes built at start-up from tables.
//
// A class is made the way a class statement makes it: `type(name, bases,
// namespace)`, so it is an ordinary class (its instances have a __dict__ and
// scripts may derive from it). Each C++ method is then attached as a method
// descriptor from a static PyMethodDef, so it binds to instances like a
// Python function does.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "arguments.hpp"
#include "errors.hpp"
#include "module_names.hpp"
#include "reference.hpp"

namespace dv::core {

// The C++ body of a method: the receiver and its bound arguments.
using MethodBody = Ref (*)(Borrowed self, const BoundArguments& arguments);

// The function the interpreter calls: binds the arguments by `Shape`, runs
// `Body`, and is the one place where C++ errors become Python errors. Not
// noexcept: a thread ended while inside must unwind through it (errors.hpp).
template <Signature& Shape, MethodBody Body>
PyObject* method_boundary(PyObject* self, PyObject* args, PyObject* kwargs) {
  const ModuleScope module = ModuleScope::of_instance(self);
  return guarded([&] { return Body(self, Shape.bind(args, kwargs)); });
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

// A method table entry for a function made by `method_boundary`. `doc` may
// start with the interpreter's signature line ("name($self, ...)\n--\n\n").
PyMethodDef method_entry(const char* name, PyCFunctionWithKeywords function, const char* doc);

// type(name, bases, namespace) with __module__ "_data_visualizer" and the
// given __qualname__; `extra` (a dict, or empty) adds names to the namespace.
// The class is recorded as one of the starting module's.
Ref create_class(const char* name, const char* qualname, std::initializer_list<Borrowed> bases,
                 Borrowed extra = nullptr);

// Attaches each entry of `table` (static storage: descriptors point into it).
void add_methods(Borrowed cls, PyMethodDef* table, std::size_t count);

template <std::size_t N>
void add_methods(Borrowed cls, PyMethodDef (&table)[N]) {
  add_methods(cls, table, N);
}

// super(cls, self).name: the next class's attribute in self's MRO.
Ref super_attr(Borrowed cls, Borrowed self, const char* name);

}  // namespace dv::core
