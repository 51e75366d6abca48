// The exit wait: what the end of the interpreter does to the chart calls,
// image calls and drawing blocks in progress on other threads.
//
// A daemon thread ended while matplotlib draws (its renderer, its font code)
// takes the process down, with or without this module. So when the
// interpreter starts to end, the wait holds it, with the interpreter lock
// released and for a few seconds at most, until the calls and blocks in
// progress on other threads have finished; a call or block that another
// thread begins after that draws nothing.
//
// The end begins at the first of two moments. The interpreter's own end of
// its threads: a thread of the module's (started by the first call or block
// on a thread other than the main one) joins the main thread, then the
// other non-daemon threads, and waits; the interpreter joins it in turn
// before its atexit callbacks, and nothing a script does to those callbacks
// removes it. Or the atexit callback the start-up registers, for hosts that
// run the callbacks themselves before the process ends. The thread that
// ends the interpreter (the main thread, or the one running the atexit
// callbacks) goes on drawing: no one ends it.
#pragma once

#include <cstdint>

namespace dv::core {

// Held for the whole of a chart or image call; the outermost one on a
// thread is counted by the wait.
class CountedCall {
 public:
  enum Kind : std::uint8_t {
    call,
    // The draw at the end of a block the wait counts: admitted until the
    // wait is over, the block's place in the count standing for it.
    end_of_counted_block,
  };
  explicit CountedCall(Kind kind = call);
  ~CountedCall();
  CountedCall(const CountedCall&) = delete;
  CountedCall& operator=(const CountedCall&) = delete;

  // False when the end has begun and the call began on a thread other than
  // the ending one: the call returns without drawing. A call inside one that
  // was admitted is admitted too.
  bool admitted() const noexcept { return admitted_; }

 private:
  bool admitted_ = false;
};

// How a drawing block entered: refused (the end has begun and this is not
// the ending thread: the block draws nothing), counted by the wait until it
// ends, which may be on another thread, or uncounted (entered on the ending
// thread, which no one ends: a block it leaves open does not hold up the end).
enum class BlockEntry : std::uint8_t { refused, counted, uncounted };
BlockEntry enter_block();
// Gives back a counted block's place in the count.
void end_counted_block() noexcept;

// Start-up: notes the main thread and registers the atexit callback (once
// per process; later imports find it done).
void prepare_exit_wait();

}  // namespace dv::core
