/*
 * Performs Python's attribute, item, call, dict and import operations through the C API, taking
 * borrowed handles and returning results as owned references. A failure leaves the Python error
 * set and travels up as PythonError, so callers need not test each step. The lookups that allow
 * absence instead clear the one error that means it and return an empty reference. Calls with
 * several arguments pack them into a tuple, and keywords into a dict, that live until the call
 * returns. Nothing here keeps state of its own.
 */
#include "access.hpp"

#include <cstdint>
#include <type_traits>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace dv::core {

Ref attr(Borrowed obj, const char* name) { return Ref::steal(PyObject_GetAttrString(obj.get(), name)); }
Ref attr(Borrowed obj, const InternedName& name) { return attr(obj, name.object()); }
Ref attr(Borrowed obj, Borrowed name) { return Ref::steal(PyObject_GetAttr(obj.get(), name.get())); }

Ref attr_if_present(Borrowed obj, const char* name) {
  if (PyObject* value = PyObject_GetAttrString(obj.get(), name)) return Ref::steal(value);
  // Only AttributeError counts as absence. A property whose getter raises ValueError, for
  // instance, keeps that error set and it goes on to the caller.
  if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw PythonError();
  // Without the clear, a later PyErr_Occurred() check, such as the one in index_value, would
  // mistake this leftover for a failure of its own.
  PyErr_Clear();
  return Ref();
}

void set_attr(Borrowed obj, const char* name, Borrowed value) {
  check_status(PyObject_SetAttrString(obj.get(), name, value.get()));
}

void set_attr(Borrowed obj, const InternedName& name, Borrowed value) {
  check_status(PyObject_SetAttr(obj.get(), name.object().get(), value.get()));
}

Ref call(Borrowed callable, Borrowed args, Borrowed kwargs) {
  PyObject* keywords = kwargs.get();
  // An empty dict is passed as no keywords at all, so the callable is reached the same way as when
  // `kwargs` is left out.
  if (keywords != nullptr && PyDict_Size(keywords) == 0) keywords = nullptr;
  return Ref::steal(PyObject_Call(callable.get(), args.get(), keywords));
}

Ref call(Borrowed callable, std::initializer_list<Borrowed> args) {
  Ref arguments = tuple(args);
  return Ref::steal(PyObject_Call(callable.get(), arguments.get(), nullptr));
}

Ref call(Borrowed callable, std::initializer_list<Borrowed> args, Keywords keywords) {
  Ref arguments = tuple(args);
  Ref named = dict_of(keywords);
  return call(callable, arguments, named);
}

Ref call_method(Borrowed obj, const char* name, std::initializer_list<Borrowed> args) {
  Ref method = attr(obj, name);
  return call(method, args);
}

Ref call_method(Borrowed obj, const InternedName& name, Borrowed argument) {
  // The trailing nullptr ends the argument list, so `argument` must not be null itself: the method
  // would then be called with no arguments.
  return Ref::steal(PyObject_CallMethodObjArgs(obj.get(), name.object().get(), argument.get(), nullptr));
}

Ref item(Borrowed obj, Borrowed key) { return Ref::steal(PyObject_GetItem(obj.get(), key.get())); }

Ref item(Borrowed obj, Py_ssize_t index) {
  Ref key = Ref::steal(PyLong_FromSsize_t(index));
  return item(obj, key);
}

void set_item(Borrowed obj, Py_ssize_t index, Borrowed value) {
  Ref key = Ref::steal(PyLong_FromSsize_t(index));
  check_status(PyObject_SetItem(obj.get(), key.get(), value.get()));
}

// Uses the sequence protocol, unlike set_item, which goes through an int key: a dict is refused
// here with TypeError even when it holds that integer as a key.
void delete_item(Borrowed obj, Py_ssize_t index) { check_status(PySequence_DelItem(obj.get(), index)); }

Ref slice(Borrowed sequence, Py_ssize_t start, Py_ssize_t stop) {
  return Ref::steal(PySequence_GetSlice(sequence.get(), start, stop));
}

Py_ssize_t sliced_length(Py_ssize_t size, Borrowed stop) {
  // The slice object lets Python itself judge `stop`. For size 10, a stop of -3 unpacks to an end
  // of -3, which is adjusted to 7, so 7 entries are selected; None unpacks to the largest end and
  // is clipped to 10.
  Ref bounds = Ref::steal(PySlice_New(nullptr, stop.get(), nullptr));
  Py_ssize_t start = 0, end = 0, step = 0;
  check_status(PySlice_Unpack(bounds.get(), &start, &end, &step));
  return PySlice_AdjustIndices(size, &start, &end, step);
}

Py_ssize_t index_value(Borrowed obj) {
  const Py_ssize_t value = PyNumber_AsSsize_t(obj.get(), PyExc_OverflowError);
  // -1 is both a valid value and the error mark, so only the error indicator tells them apart.
  if (value == -1 && PyErr_Occurred()) throw PythonError();
  return value;
}

Py_ssize_t length(Borrowed obj) {
  const Py_ssize_t size = PyObject_Size(obj.get());
  if (size < 0) throw PythonError();
  return size;
}

Ref length_object(Borrowed obj) { return Ref::steal(PyLong_FromSsize_t(length(obj))); }

Py_ssize_t range_length(Borrowed stop) {
  Ref index = Ref::steal(PyNumber_Index(stop.get()));
  const Py_ssize_t count = PyLong_AsSsize_t(index.get());
  if (count == -1 && PyErr_Occurred()) throw PythonError();
  // A genuine -1 arrives here with no error set and, like every negative stop, counts as 0 rounds.
  return count < 0 ? 0 : count;
}

void dict_set(Borrowed dict, const char* key, Borrowed value) {
  check_status(PyDict_SetItemString(dict.get(), key, value.get()));
}

void dict_set(Borrowed dict, Borrowed key, Borrowed value) {
  check_status(PyDict_SetItem(dict.get(), key.get(), value.get()));
}

bool dict_contains(Borrowed dict, const char* key) {
  Ref name = text(key);
  return check_status(PyDict_Contains(dict.get(), name.get())) == 1;
}

Ref dict_pop(Borrowed dict, const char* key) {
  Ref name = text(key);
  PyObject* value = PyDict_GetItemWithError(dict.get(), name.get());
  if (value == nullptr) {
    // A null without an error means the key is absent, and KeyError is raised for it; an error
    // already set by the lookup itself is kept.
    if (!PyErr_Occurred()) PyErr_SetObject(PyExc_KeyError, name.get());
    throw PythonError();
  }
  // The lookup only lends the value. It must be owned before the deletion drops the dict's
  // reference, which may be the last one.
  Ref kept = Ref::borrow(value);
  check_status(PyDict_DelItem(dict.get(), name.get()));
  return kept;
}

void dict_update(Borrowed dict, Borrowed other) { check_status(PyDict_Update(dict.get(), other.get())); }

Ref dict_get(Borrowed dict, Borrowed key) {
  PyObject* value = PyDict_GetItemWithError(dict.get(), key.get());
  // Null with an error set means the key could not be hashed or compared, which must not pass for
  // an absent key.
  if (value == nullptr && PyErr_Occurred()) throw PythonError();
  return Ref::borrow(value);
}

void list_append(Borrowed list, Borrowed element) { check_status(PyList_Append(list.get(), element.get())); }

Ref import_module(const char* name) { return Ref::steal(PyImport_ImportModule(name)); }

Ref import_if_present(const char* name) {
  if (PyObject* module = PyImport_ImportModule(name)) return Ref::steal(module);
  // This also covers a module that exists but fails with ImportError while importing something
  // else.
  if (!PyErr_ExceptionMatches(PyExc_ImportError)) throw PythonError();
  PyErr_Clear();
  return Ref();
}

Ref builtin(const InternedName& name) {
  PyObject* found = PyDict_GetItemWithError(PyEval_GetBuiltins(), name.object().get());
  if (found == nullptr) {
    if (!PyErr_Occurred()) PyErr_Format(PyExc_NameError, "name '%s' is not defined", name.text());
    throw PythonError();
  }
  return Ref::borrow(found);
}

Ref iterator_of(Borrowed iterable) { return Ref::steal(PyObject_GetIter(iterable.get())); }

Ref type_of(Borrowed obj) { return Ref::borrow(reinterpret_cast<PyObject*>(Py_TYPE(obj.get()))); }

#if !defined(_WIN32)
namespace {
// pthread_t is an integer on Linux and a pointer on macOS; the interpreter
// casts either to unsigned long.
template <typename Thread>
unsigned long as_ident(Thread thread) noexcept {
  // The test is made at compile time because only the matching cast compiles: static_cast cannot
  // turn a pointer into an integer.
  if constexpr (std::is_pointer_v<Thread>) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(thread));
  } else {
    return static_cast<unsigned long>(thread);
  }
}
}  // namespace
#endif

// The interpreter's own thread identifier is the system's: the thread id on
// Windows, pthread_self() elsewhere, as an unsigned long. Read here rather
// than through the interpreter, whose function for it the stable ABI's
// python3.dll of Windows 3.8 and 3.9 does not export.
unsigned long this_thread_ident() noexcept {
#if defined(_WIN32)
  return GetCurrentThreadId();
#else
  return as_ident(pthread_self());
#endif
}

Ref current_thread_id() { return Ref::steal(PyLong_FromUnsignedLong(this_thread_ident())); }

// The line is passed as data, not as the format, so percent signs in it are printed as they are.
void print_line(const char* line) { PySys_WriteStdout("%s\n", line); }

}  // namespace dv::core
