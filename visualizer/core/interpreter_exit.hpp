// What a thread may still do with Python objects while the interpreter ends.
//
// At exit CPython ends each daemon thread with pthread_exit when the thread
// next asks for the interpreter lock, often deep inside Python code that one
// of our calls runs. That unwind runs the destructors of our C++ frames on a
// thread that holds no lock and has no thread state, while the finalizing
// thread collects and frees: releasing a reference there corrupts the
// collector or trips the interpreter's own checks.
//
// The interpreter itself tells when that can happen: Py_IsInitialized()
// turns false as it begins to end the daemon threads (after the atexit
// callbacks), and nothing a script does turns it back. From then on only the
// thread ending the interpreter can hold the lock, and it runs code of ours
// only through an entry from the interpreter (a method, an import), which
// marks it. So a reference is released while the interpreter is initialised,
// and after that on a marked thread; any other thread is being unwound, and
// its few references are left to the ending process.
#pragma once

#include "python.hpp"

namespace dv::core {

namespace interpreter_exit_detail {
bool entered_while_ending() noexcept;
void mark_entered_while_ending() noexcept;
}  // namespace interpreter_exit_detail

// Whether this thread may release a reference now.
inline bool may_release_references() noexcept {
  return Py_IsInitialized() != 0 || interpreter_exit_detail::entered_while_ending();
}

// Every entry from the interpreter calls it first: the thread it runs on
// holds the interpreter lock.
inline void note_entry_from_interpreter() noexcept {
  if (Py_IsInitialized() == 0) interpreter_exit_detail::mark_entered_while_ending();
}

}  // namespace dv::core
