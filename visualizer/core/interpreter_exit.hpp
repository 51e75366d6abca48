// What a thread may still do with Python objects while the interpreter ends.
//
// At exit CPython ends each daemon thread with pthread_exit when the thread
// next asks for the interpreter lock, often deep inside Python code that one
// of our calls runs. That unwind runs the destructors of our C++ frames on a
// thread that holds no lock and has no thread state, while the finalizing
// thread collects and frees: releasing a reference there corrupts the
// collector or trips the interpreter's own checks. So once the interpreter
// has begun to end, references held by any thread but the finalizing one are
// left unreleased. Leaking those few is correct: the process is ending.
//
// The moment is taken from an atexit callback: CPython runs those on the
// finalizing thread after joining the non-daemon threads and before it ends
// the daemon ones.
#pragma once

#include <atomic>

namespace dv::core {

namespace interpreter_exit_detail {
extern std::atomic<bool> ending;
bool on_finalizing_thread() noexcept;
}  // namespace interpreter_exit_detail

// Whether this thread may release a reference: always, until the
// interpreter begins to end; from then on only on the thread ending it.
inline bool may_release_references() noexcept {
  return !interpreter_exit_detail::ending.load(std::memory_order_relaxed) ||
         interpreter_exit_detail::on_finalizing_thread();
}

// Whether the interpreter has begun to end (any thread).
inline bool interpreter_is_ending() noexcept { return interpreter_exit_detail::ending.load(std::memory_order_relaxed); }

// Start-up: registers the atexit callback that marks the beginning of the
// end (once per process; later imports find it registered).
void watch_interpreter_exit();

}  // namespace dv::core
