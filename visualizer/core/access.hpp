// Attributes, items and calls: each the C++ spelling of one line of Python,
// throwing PythonError when the line raises.
//
// Naming: an operation any object supports is named after the Python it
// does (attr, set_attr, item, set_item, call); one that needs a concrete
// type carries the type's name first (dict_set, dict_pop, list_append).
// Attribute names come as C strings or as interned names (interned_names.hpp)
// for the lookups made at frame rate.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "interned_names.hpp"
#include "making.hpp"
#include "reference.hpp"

namespace dv::core {

// obj.name; getattr(obj, name) for a name object (a non-str name is
// getattr's own TypeError)
Ref attr(Borrowed obj, const char* name);
Ref attr(Borrowed obj, const InternedName& name);
Ref attr(Borrowed obj, Borrowed name);
// getattr(obj, name, <absent>), where only AttributeError means absent: an
// empty Ref then; any other error goes on.
Ref attr_if_present(Borrowed obj, const char* name);
// obj.name = value
void set_attr(Borrowed obj, const char* name, Borrowed value);
void set_attr(Borrowed obj, const InternedName& name, Borrowed value);

// callable(*args, **kwargs) with a tuple and a dict; `kwargs` may be empty.
Ref call(Borrowed callable, Borrowed args, Borrowed kwargs = nullptr);
// callable(a, b, ...)
Ref call(Borrowed callable, std::initializer_list<Borrowed> args);
// callable(a, b, ..., name=value, ...), the keywords in the order given
Ref call(Borrowed callable, std::initializer_list<Borrowed> args, Keywords keywords);
// obj.name(a, b, ...)
Ref call_method(Borrowed obj, const char* name, std::initializer_list<Borrowed> args);
Ref call_method(Borrowed obj, const InternedName& name, Borrowed argument);  // obj.name(argument)

// obj[key], obj[index], obj[key] = value, obj[index] = value, del obj[index]
Ref item(Borrowed obj, Borrowed key);
Ref item(Borrowed obj, Py_ssize_t index);
void set_item(Borrowed obj, Py_ssize_t index, Borrowed value);
void delete_item(Borrowed obj, Py_ssize_t index);
// seq[start:stop], with Python's meaning of negative bounds
Ref slice(Borrowed sequence, Py_ssize_t start, Py_ssize_t stop);
// len(range(size)[:stop]): how many of `size` entries seq[:stop] selects
// (stop an index object or None); anything else is the TypeError of a bad
// slice index.
Py_ssize_t sliced_length(Py_ssize_t size, Borrowed stop);

// operator.index(obj) as a count; one beyond Py_ssize_t is an OverflowError
Py_ssize_t index_value(Borrowed obj);
// len(obj) as a count, and as the int object len() returns
Py_ssize_t length(Borrowed obj);
Ref length_object(Borrowed obj);
// len(range(stop)): how often `for i in range(stop)` runs (0 for a negative
// stop); a non-integer is range()'s own TypeError.
Py_ssize_t range_length(Borrowed stop);

// Dict and list operations
void dict_set(Borrowed dict, const char* key, Borrowed value);
void dict_set(Borrowed dict, Borrowed key, Borrowed value);
bool dict_contains(Borrowed dict, const char* key);
Ref dict_pop(Borrowed dict, const char* key);  // del d[key], returning the value
void dict_update(Borrowed dict, Borrowed other);
// dict.get(key): the value, or an empty Ref when the key is absent.
Ref dict_get(Borrowed dict, Borrowed key);
void list_append(Borrowed list, Borrowed element);

// import name; the module, or an empty Ref when importing it raises
// ImportError (or its ModuleNotFoundError): any other error goes on.
Ref import_module(const char* name);
Ref import_if_present(const char* name);
// builtins.<name> of the running code, as a name in a function body finds it.
Ref builtin(const InternedName& name);
// type(obj)
Ref type_of(Borrowed obj);
// threading.get_ident(): the running thread's identifier, as a number and
// as the int object.
unsigned long this_thread_ident() noexcept;
Ref current_thread_id();
// Writes `line` and a newline to sys.stdout, as the interpreter's own
// messages are written.
void print_line(const char* line);

// iter(obj)
Ref iterator_of(Borrowed iterable);

// The first element of `iterable` for which `test(element)` holds, or an
// empty Ref; the walk stops there, as a for loop that returns does.
template <typename Test>
Ref first_of(Borrowed iterable, Test&& test) {
  if (PyList_CheckExact(iterable.get())) {
    // A list's own iterator, without making it: the next index while the
    // list (owned here, as the iterator would own it) is longer, its size
    // read afresh at each step, since the test may change it.
    Ref list = iterable.ref();
    for (Py_ssize_t index = 0; index < PyList_Size(list.get()); ++index) {
      Ref element = Ref::borrow(PyList_GetItem(list.get(), index));
      if (test(Borrowed(element))) return element;
    }
    return Ref();
  }
  Ref iterator = Ref::steal(PyObject_GetIter(iterable.get()));
  while (PyObject* next = PyIter_Next(iterator.get())) {
    Ref element = Ref::steal(next);
    if (test(Borrowed(element))) return element;
  }
  if (PyErr_Occurred()) throw PythonError();
  return Ref();
}

// Iterates any iterable, calling `visit(Borrowed item)` per element.
template <typename Visit>
void for_each(Borrowed iterable, Visit&& visit) {
  first_of(iterable, [&](Borrowed element) {
    visit(element);
    return false;
  });
}

}  // namespace dv::core
