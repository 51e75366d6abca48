#include "drawing_calls.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "access.hpp"
#include "errors.hpp"
#include "lasting.hpp"
#include "reference.hpp"

namespace dv::core {
namespace {

constexpr std::chrono::seconds kLongestWait{3};

// Made on first use and never destroyed (lasting.hpp).
std::mutex& drawing_lock() {
  static Lasting<std::mutex> lock;
  return *lock;
}
std::condition_variable& drawing_finished() {
  static Lasting<std::condition_variable> finished;
  return *finished;
}
// Under drawing_lock: the threads inside an admitted call, and whether the
// interpreter has started to end.
int drawing_threads = 0;
bool closed = false;

// Per thread: how deep inside admitted calls it is, and whether it is the
// thread that closed drawing.
thread_local int depth = 0;
thread_local bool closed_here = false;

// Until no thread but this one is inside a call, or the longest wait is over.
// Runs without the interpreter lock.
void wait_for_other_threads() noexcept {
  const int own = depth > 0 ? 1 : 0;
  std::unique_lock<std::mutex> held(drawing_lock());
  drawing_finished().wait_for(held, kLongestWait, [own] { return drawing_threads <= own; });
}

PyObject* close_drawing(PyObject*, PyObject*) {
  return guarded([] {
    {
      const std::lock_guard<std::mutex> held(drawing_lock());
      closed = true;
    }
    closed_here = true;
    PyThreadState* const saved = PyEval_SaveThread();
    wait_for_other_threads();
    PyEval_RestoreThread(saved);
    return Ref::borrow(Py_None);
  });
}

bool registered = false;

}  // namespace

DrawingCall::DrawingCall() {
  if (depth == 0) {
    const std::lock_guard<std::mutex> held(drawing_lock());
    if (closed && !closed_here) return;
    ++drawing_threads;
  }
  ++depth;
  admitted_ = true;
}

DrawingCall::~DrawingCall() {
  if (!admitted_ || --depth > 0) return;
  {
    const std::lock_guard<std::mutex> held(drawing_lock());
    --drawing_threads;
  }
  drawing_finished().notify_all();
}

void finish_drawing_at_exit() {
  if (registered) return;
  static PyMethodDef entry = {"_data_visualizer_finish_drawing",
                              reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(close_drawing)), METH_NOARGS,
                              nullptr};
  Ref callback = Ref::steal(PyCFunction_NewEx(&entry, nullptr, nullptr));
  call_method(import_module("atexit"), "register", {callback});
  registered = true;
}

}  // namespace dv::core
