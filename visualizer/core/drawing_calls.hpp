// Chart and image calls, and what the end of the interpreter does to them.
//
// A daemon thread ended while matplotlib draws (its renderer, its font code)
// takes the process down, with or without this module. So when the
// interpreter starts to end (its atexit callbacks run), the thread ending it
// waits, with the interpreter lock released and for a few seconds at most,
// until the chart and image calls in progress on other threads have finished;
// a call that another thread begins after that returns without drawing.
#pragma once

namespace dv::core {

// Held for the whole of a chart or image call.
class DrawingCall {
 public:
  DrawingCall();
  ~DrawingCall();
  DrawingCall(const DrawingCall&) = delete;
  DrawingCall& operator=(const DrawingCall&) = delete;

  // False when the interpreter has started to end and the call began on a
  // thread other than the one ending it: the call returns without drawing. A
  // call inside one that was admitted is admitted too.
  bool admitted() const noexcept { return admitted_; }

 private:
  bool admitted_ = false;
};

// Start-up: registers the atexit callback that waits for the calls in
// progress (once per process; later imports find it registered).
void finish_drawing_at_exit();

}  // namespace dv::core
