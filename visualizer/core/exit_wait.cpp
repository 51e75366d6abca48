#include "exit_wait.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "access.hpp"
#include "errors.hpp"
#include "lasting.hpp"
#include "operators.hpp"
#include "reference.hpp"

namespace dv::core {
namespace {

constexpr std::chrono::seconds kLongestWait{3};

// Made on first use and never destroyed (lasting.hpp).
std::mutex& exit_wait_lock() {
  static Lasting<std::mutex> lock;
  return *lock;
}
std::condition_variable& progress_ended() {
  static Lasting<std::condition_variable> ended;
  return *ended;
}

enum class Phase : std::uint8_t { accepting, waiting, over };

// Under exit_wait_lock: the counted calls and blocks in progress, how far
// the end has come, and the thread that ends the interpreter (the main
// thread until the atexit callbacks run on another).
int in_progress = 0;
Phase phase = Phase::accepting;
unsigned long ending_thread = 0;

// Per thread: how deep inside admitted calls it is, and whether it has
// made sure that the end of the interpreter is watched.
thread_local int depth = 0;
thread_local bool watch_checked = false;

// Under the interpreter lock: whether the watching thread was started.
bool watch_started = false;

bool on_the_ending_thread() noexcept {
  const std::lock_guard<std::mutex> held(exit_wait_lock());
  return this_thread_ident() == ending_thread;
}

// The end begins: calls and blocks from now on are refused on other
// threads; this waits, without the interpreter lock, until those in
// progress besides `own` have finished or the longest wait is over. Once
// over, a later beginning (the atexit callback after the watching thread)
// returns at once.
void begin_the_end(unsigned long ending, int own) {
  {
    const std::lock_guard<std::mutex> held(exit_wait_lock());
    if (phase == Phase::over) return;
    phase = Phase::waiting;
    ending_thread = ending;
  }
  PyThreadState* const saved = PyEval_SaveThread();
  {
    std::unique_lock<std::mutex> held(exit_wait_lock());
    progress_ended().wait_for(held, kLongestWait, [own] { return in_progress <= own; });
    phase = Phase::over;
  }
  PyEval_RestoreThread(saved);
}

PyObject* wait_from_atexit(PyObject*, PyObject*) {
  return guarded([] {
    begin_the_end(this_thread_ident(), depth > 0 ? 1 : 0);
    return Ref::borrow(Py_None);
  });
}

// The interpreter's end of its threads joins every non-daemon thread, and
// the other non-daemon threads may still draw (and start more): the end
// begins once none is left.
void join_the_other_threads(Borrowed threading, Borrowed main) {
  Ref current = call_method(threading, "current_thread", {});
  while (Ref other = first_of(call_method(threading, "enumerate", {}), [&](Borrowed thread) {
           return thread.get() != current.get() && thread.get() != main.get() && !is_true(attr(thread, "daemon"));
         })) {
    call_method(other, "join", {});
  }
}

// The body of the watching thread: the main thread stops at the start of
// the interpreter's end (before its atexit callbacks), which this thread,
// non-daemon, then holds up until the calls in progress have finished.
PyObject* watch_for_the_end(PyObject*, PyObject*) {
  return guarded([] {
    Ref threading = import_module("threading");
    Ref main = call_method(threading, "main_thread", {});
    call_method(main, "join", {});
    join_the_other_threads(threading, main);
    const unsigned long ending = PyLong_AsUnsignedLong(attr(main, "ident").get());
    if (PyErr_Occurred()) throw PythonError();
    begin_the_end(ending, 0);
    return Ref::borrow(Py_None);
  });
}

void start_watching() {
  static PyMethodDef entry = {"_data_visualizer_watch_for_the_end",
                              reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(watch_for_the_end)),
                              METH_NOARGS, nullptr};
  Ref target = Ref::steal(PyCFunction_NewEx(&entry, nullptr, nullptr));
  Ref thread = call(attr(import_module("threading"), "Thread"), {},
                    {"target"_a = target, "name"_a = text("_data_visualizer exit wait"), "daemon"_a = boolean(false)});
  call_method(thread, "start", {});
}

// On a thread other than the ending one, at its first counted call or
// block: the first such thread of the process starts the watching thread.
// A start that fails (a thread cannot be made now) leaves the atexit
// callback to begin the end, and the call goes on.
void watch_from_this_thread() {
  if (watch_checked) return;
  watch_checked = true;
  if (watch_started || on_the_ending_thread()) return;
  watch_started = true;
  try {
    start_watching();
  } catch (const PythonError&) {
    PyErr_Clear();
  }
}

void leave_progress() noexcept {
  {
    const std::lock_guard<std::mutex> held(exit_wait_lock());
    --in_progress;
  }
  progress_ended().notify_all();
}

bool registered = false;

}  // namespace

CountedCall::CountedCall(Kind kind) {
  if (depth == 0) {
    watch_from_this_thread();
    const std::lock_guard<std::mutex> held(exit_wait_lock());
    const bool open = phase == Phase::accepting || (kind == end_of_counted_block && phase == Phase::waiting);
    if (!open && this_thread_ident() != ending_thread) return;
    ++in_progress;
  }
  ++depth;
  admitted_ = true;
}

CountedCall::~CountedCall() {
  if (!admitted_ || --depth > 0) return;
  leave_progress();
}

BlockEntry enter_block() {
  if (on_the_ending_thread()) return BlockEntry::uncounted;
  watch_from_this_thread();
  const std::lock_guard<std::mutex> held(exit_wait_lock());
  if (phase != Phase::accepting && depth == 0) return BlockEntry::refused;
  ++in_progress;
  return BlockEntry::counted;
}

void end_counted_block() noexcept { leave_progress(); }

void prepare_exit_wait() {
  if (registered) return;
  Ref main = call_method(import_module("threading"), "main_thread", {});
  const unsigned long main_ident = PyLong_AsUnsignedLong(attr(main, "ident").get());
  if (PyErr_Occurred()) throw PythonError();
  static PyMethodDef entry = {"_data_visualizer_exit_wait",
                              reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(wait_from_atexit)),
                              METH_NOARGS, nullptr};
  Ref callback = Ref::steal(PyCFunction_NewEx(&entry, nullptr, nullptr));
  call_method(import_module("atexit"), "register", {callback});
  {
    const std::lock_guard<std::mutex> held(exit_wait_lock());
    ending_thread = main_ident;
  }
  registered = true;
}

}  // namespace dv::core
