#include "interpreter_exit.hpp"

#include "access.hpp"
#include "errors.hpp"
#include "reference.hpp"

namespace dv::core {

namespace interpreter_exit_detail {

std::atomic<bool> ending{false};

namespace {
// Set on the finalizing thread alone, before `ending` is set.
thread_local bool finalizing_thread = false;
}  // namespace

bool on_finalizing_thread() noexcept { return finalizing_thread; }

namespace {

PyObject* mark_ending(PyObject*, PyObject*) {
  finalizing_thread = true;
  ending.store(true, std::memory_order_release);
  return Ref::borrow(Py_None).release();
}

PyMethodDef mark_ending_entry = {"_data_visualizer_interpreter_ending",
                                 reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(mark_ending)), METH_NOARGS,
                                 nullptr};

bool registered = false;

}  // namespace
}  // namespace interpreter_exit_detail

void watch_interpreter_exit() {
  using namespace interpreter_exit_detail;
  if (registered) return;
  Ref callback = Ref::steal(PyCFunction_NewEx(&mark_ending_entry, nullptr, nullptr));
  call_method(import_module("atexit"), "register", {callback});
  registered = true;
}

}  // namespace dv::core
