// Reference types with the ownership in the type.
//
// `Ref` owns one strong reference and releases it when it goes away;
// `Borrowed` never releases anything. A C API call that returns a new
// reference is wrapped with `steal`, which turns a NULL result (the error
// indicator is set) into a `PythonError`. Nothing outside this file calls
// Py_INCREF / Py_DECREF by hand.
//
// A Ref destroyed while the interpreter ends, on a thread being ended then,
// keeps its reference (interpreter_exit.hpp). `LockedRef` is for the walks
// whose steps run no interpreter code, and skips that check.
#pragma once

#include <utility>

#include "errors.hpp"
#include "interpreter_exit.hpp"
#include "python.hpp"

namespace dv::core {

class Borrowed;

class Ref {
 public:
  Ref() noexcept = default;
  Ref(const Ref& other) noexcept : ptr_(other.ptr_) { Py_XINCREF(ptr_); }
  Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  ~Ref() {
    if (ptr_ != nullptr && may_release_references()) Py_DECREF(ptr_);
  }

  // Takes over a new reference; NULL means the call failed.
  static Ref steal(PyObject* new_reference) {
    if (new_reference == nullptr) throw PythonError();
    return Ref(new_reference);
  }
  // Takes over a reference that may be NULL, as an empty Ref: the pieces of
  // a fetched error indicator, an iterator's end, or a failure the caller
  // clears itself.
  static Ref adopt(PyObject* reference_or_null) noexcept { return Ref(reference_or_null); }
  // Takes a new reference to an object the caller only borrows.
  static Ref borrow(PyObject* object) {
    Py_XINCREF(object);
    return Ref(object);
  }

  PyObject* get() const noexcept { return ptr_; }
  // Hands the reference to the interpreter (a method's result).
  PyObject* release() noexcept { return std::exchange(ptr_, nullptr); }
  explicit operator bool() const noexcept { return ptr_ != nullptr; }

 private:
  explicit Ref(PyObject* ptr) noexcept : ptr_(ptr) {}
  PyObject* ptr_ = nullptr;
};

// An owned reference for a stretch that runs no interpreter code from its
// making to its release (nothing that can run Python code or let the
// interpreter lock go), such as one step of a walk over a deque's samples.
// The thread holds the lock all along, so the interpreter cannot end the
// thread inside that stretch, and the release needs no exit check: the walks
// save a few nanoseconds a sample.
class LockedRef {
 public:
  // Takes over a new reference, which must not be NULL.
  explicit LockedRef(PyObject* new_reference) noexcept : ptr_(new_reference) {}
  LockedRef(const LockedRef&) = delete;
  LockedRef& operator=(const LockedRef&) = delete;
  ~LockedRef() { Py_DECREF(ptr_); }

  PyObject* get() const noexcept { return ptr_; }

 private:
  PyObject* ptr_;
};

// A reference someone else keeps alive for as long as it is used here.
class Borrowed {
 public:
  // Implicit on purpose: a raw object or a Ref is passed wherever a borrowed reference is taken.
  Borrowed(PyObject* object) noexcept : ptr_(object) {}       // NOLINT(google-explicit-constructor)
  Borrowed(const Ref& owner) noexcept : ptr_(owner.get()) {}  // NOLINT(google-explicit-constructor)
  PyObject* get() const noexcept { return ptr_; }
  Ref ref() const { return Ref::borrow(ptr_); }

 private:
  PyObject* ptr_;
};

// A reference the module keeps for as long as it needs it: the default
// argument values made at start-up, a module's classes and namespace
// (bound_names.hpp). It is released only by `reset`, never by a destructor,
// because static destructors run after the interpreter has finalised, when
// touching an object would be a use after free.
class Kept {
 public:
  void reset(Ref value) noexcept {
    Py_XDECREF(ptr_);
    ptr_ = value.release();
  }
  PyObject* get() const noexcept { return ptr_; }
  // implicit on purpose: a kept object is lent like any other
  operator Borrowed() const noexcept { return Borrowed(ptr_); }  // NOLINT(google-explicit-constructor)

 private:
  PyObject* ptr_ = nullptr;
};

}  // namespace dv::core
