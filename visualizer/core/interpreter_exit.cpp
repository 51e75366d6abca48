#include "interpreter_exit.hpp"

namespace dv::core::interpreter_exit_detail {
namespace {
// Set on the thread ending the interpreter, at its first entry after the end began.
thread_local bool entered_after_the_end_began = false;
}  // namespace

bool entered_while_ending() noexcept { return entered_after_the_end_began; }

void mark_entered_while_ending() noexcept { entered_after_the_end_began = true; }

}  // namespace dv::core::interpreter_exit_detail
