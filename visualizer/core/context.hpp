// The `with` statement: enter a context manager, run a body, exit it.
//
// As in Python, an error leaving the body is handed to __exit__ (type, value,
// traceback); a true result from __exit__ swallows it, otherwise it goes on.
// Any other C++ exception leaving the body is handed on as the Python error
// the interpreter would be given for it (errors.hpp, as_python_error): the
// toolkit's containers are closed whatever ends the body.
#pragma once

#include "access.hpp"
#include "errors.hpp"
#include "making.hpp"
#include "operators.hpp"

namespace dv::core {

// The error indicator taken out of the interpreter and owned while Python
// code (an __exit__, an undo) runs, then raised again as it was.
class PendingError {
 public:
  // Takes the current error indicator (normalised) out of the interpreter.
  static PendingError fetch();
  // Puts it back, so that a PythonError can be thrown again.
  [[noreturn]] void restore_and_throw();
  // The three pieces as __exit__ takes them: None where a piece is absent.
  Borrowed type() const { return or_none(type_); }
  Borrowed value() const { return or_none(value_); }
  Borrowed traceback() const { return or_none(traceback_); }

 private:
  static Borrowed or_none(const Ref& piece);
  // Each piece owned, or empty where the indicator had none.
  Ref type_, value_, traceback_;
};

template <typename Body>
void with_context(Borrowed manager, Body&& body) {
  Ref exit = attr(manager, "__exit__");
  call_method(manager, "__enter__", {});
  try {
    as_python_error(body);
  } catch (const PythonError&) {
    PendingError error = PendingError::fetch();
    Ref swallowed = call(exit, {error.type(), error.value(), error.traceback()});
    if (is_true(swallowed)) return;
    error.restore_and_throw();
  }
  call(exit, {none_object(), none_object(), none_object()});
}

namespace context_detail {
// Runs `body`; when it raises, runs `undo` and raises the first error again.
// With `exceptions_only`, only an Exception of the body is undone and only
// an Exception of `undo` is dropped: anything else (a Ctrl-C) goes on as it
// is. Without it, every error of the body is undone and every error of
// `undo` dropped.
template <typename Body, typename Undo>
void undo_on_raise(Body&& body, Undo&& undo, bool exceptions_only) {
  try {
    as_python_error(body);
  } catch (const PythonError&) {
    if (exceptions_only && !PyErr_ExceptionMatches(PyExc_Exception)) throw;
    PendingError error = PendingError::fetch();
    try {
      as_python_error(undo);
    } catch (const PythonError&) {
      if (exceptions_only && !PyErr_ExceptionMatches(PyExc_Exception)) throw;
      PyErr_Clear();
    }
    error.restore_and_throw();
  }
}
}  // namespace context_detail

// Runs `body`; when it raises an Exception (not a BaseException such as
// KeyboardInterrupt), runs `undo` and raises the first error again. An
// Exception of `undo` itself is dropped: the first one is what the caller
// must see. A Ctrl-C that meets the undo goes on in its place.
// Other C++ exceptions count as the Python errors they become (as above).
template <typename Body, typename Undo>
void undo_on_exception(Body&& body, Undo&& undo) {
  context_detail::undo_on_raise(body, undo, true);
}

// Runs `body`; when it raises any error, KeyboardInterrupt too, runs `undo`
// and raises the first error again (an error of `undo` is dropped): for an
// undo that must happen whatever stopped the body, such as releasing a lock.
template <typename Body, typename Undo>
void undo_on_error(Body&& body, Undo&& undo) {
  context_detail::undo_on_raise(body, undo, false);
}

// Runs `body`, then `last` whatever ends it, as try/finally does: an error of
// the body goes on after `last` has run (an error of `last` then is dropped);
// without one, an error of `last` is raised. Other C++ exceptions count as
// the Python errors they become (as above).
template <typename Body, typename Last>
void then_always(Body&& body, Last&& last) {
  undo_on_error(body, last);
  last();
}

}  // namespace dv::core
