#include "drawing.hpp"

#include <cstdint>
#include <string>

#include "../core/access.hpp"
#include "../core/context.hpp"
#include "../core/exit_wait.hpp"
#include "../core/lasting.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "pyplot_current.hpp"
#include "refresh.hpp"
#include "render.hpp"
#include "rendered_figure.hpp"
#include "window_state.hpp"

namespace dv::figures {

using namespace dv::core;

namespace {

// A block's own state, in its instance __dict__.
const InternedName block_figure("_figure");
const InternedName block_keep("_keep");
const InternedName block_kind("_kind");
const InternedName block_entry("_entry");
const InternedName block_pyplot("_pyplot");  // what lend_to_pyplot lent, or None

std::string kind_of(Borrowed block) { return utf8(attr(block, block_kind)); }

// How a block stands, in its `_entry`: not open (also before its first
// entry), open and holding the window's lock, counted by the exit wait or
// not (exit_wait.hpp), or entered after the interpreter began to end, when
// it holds nothing and its end draws nothing.
enum class Entry : std::uint8_t { not_open = 0, open_uncounted = 1, open_counted = 2, after_the_end = 3 };

Entry entry_of(Borrowed block) {
  Ref value = attr_if_present(block, block_entry.text());
  return value ? static_cast<Entry>(index_value(value)) : Entry::not_open;
}

void set_entry(Borrowed block, Entry entry) { set_attr(block, block_entry, integer(static_cast<long>(entry))); }

bool is_open(Entry entry) { return entry == Entry::open_uncounted || entry == Entry::open_counted; }

// The window's lock, made by its first block. setdefault on the instance's
// __dict__ makes one lock for the window even when two threads enter its
// first block at once.
Ref window_lock(Borrowed figure) {
  if (Ref lock = attr_if_present(figure, window_state::drawing_lock.text())) return lock;
  Ref made = call(attr(import_module("_thread"), "allocate_lock"), {});
  return call_method(attr(figure, "__dict__"), "setdefault", {window_state::drawing_lock.object(), made});
}

// Whether the block open on `figure`'s window was entered on this thread.
bool open_on_this_thread(Borrowed figure) {
  Ref owner = attr_if_present(figure, window_state::drawing_thread.text());
  return owner && equal(owner, current_thread_id());
}

// Takes the window's lock, waiting for another thread's block to end; a
// block open on this thread is a mistake of the script, not a wait that
// would never end.
void open_block(Borrowed block, Borrowed figure, Borrowed lock) {
  if (is_true(call_method(lock, "acquire", {boolean(false)}))) return;
  if (open_on_this_thread(figure)) {
    const std::string kind = kind_of(block);
    const std::string message = kind + ".drawing(): the window \"" + window_title(kind.c_str(), figure) +
                                "\" has a drawing block open on this thread already; end it before entering another";
    raise_runtime_error(message.c_str());
  }
  call_method(lock, "acquire", {});
}

void close_block(Borrowed figure, Borrowed lock) {
  set_attr(figure, window_state::drawing_thread, none());
  call_method(lock, "release", {});
}

// The end of an open block without a draw: the window's lock released and
// the block's place in the exit wait given back, whatever fails.
void free_window(Borrowed figure, Entry entry) {
  then_always([&] { close_block(figure, attr(figure, window_state::drawing_lock)); },
              [&] {
                if (entry == Entry::open_counted) end_counted_block();
              });
}

// The kept figure, or a fresh one made as a chart call makes its own, which
// the window keeps from now on.
Ref block_figure_of(Borrowed figure, bool keep) {
  if (keep) {
    if (Ref kept = attr_if_present(figure, window_state::drawing_figure.text())) return kept;
  }
  const Canvas fresh = new_canvas(figure);
  set_attr(figure, window_state::drawing_figure, fresh.figure);
  set_attr(figure, window_state::drawing_canvas, fresh.canvas);
  return fresh.figure;
}

// What a block entered after the interpreter began to end hands over: the
// kept figure when asked for, or a fresh one the window does not keep. The
// window and its state are left as they are.
Ref figure_after_the_end(Borrowed figure, bool keep) {
  if (keep) {
    if (Ref kept = attr_if_present(figure, window_state::drawing_figure.text())) return kept;
  }
  return new_canvas(figure).figure;
}

// The kept figure drawn and shown as the figure's render step shows a
// chart. Its size is checked first: the script may have enlarged it.
void show_kept_figure(Borrowed figure, const std::string& kind) {
  const Canvas kept{attr(figure, window_state::drawing_figure), attr(figure, window_state::drawing_canvas)};
  check_canvas_size(kept);
  draw_kept_figure(figure, kept);
  Ref image = drawn_image(kept);
  show_rendered_picture(kind.c_str(), figure, image);
}

// The draw at a block's end, counted by the exit wait as a chart call is;
// after the end began, it draws only where the wait still counts the block.
void draw_at_the_end(Borrowed figure, const std::string& kind, Entry entry) {
  const CountedCall counted(entry == Entry::open_counted ? CountedCall::end_of_counted_block : CountedCall::call);
  if (counted.admitted()) show_kept_figure(figure, kind);
}

Signature enter_signature({"Drawing.__enter__"});

Ref enter(Borrowed self, const BoundArguments&) {
  Ref figure = attr(self, block_figure);
  const bool keep = is_true(attr(self, block_keep));
  Ref lock = window_lock(figure);
  const BlockEntry admitted = enter_block();
  if (admitted == BlockEntry::refused) {
    set_entry(self, Entry::after_the_end);
    return figure_after_the_end(figure, keep);
  }
  const Entry entry = admitted == BlockEntry::counted ? Entry::open_counted : Entry::open_uncounted;
  undo_on_error([&] { open_block(self, figure, lock); },
                [&] {
                  if (entry == Entry::open_counted) end_counted_block();
                });
  Ref handed;
  undo_on_error(
      [&] {
        set_attr(figure, window_state::drawing_thread, current_thread_id());
        handed = block_figure_of(figure, keep);
        set_attr(self, block_pyplot, lend_to_pyplot(handed));
        set_entry(self, entry);
      },
      [&] { free_window(figure, entry); });
  return handed;
}

Signature exit_signature({"Drawing.__exit__", {{"exc_type"}, {"exc_value"}, {"traceback"}}});

// The block that entered ends it, on whichever thread: a generator holding
// the block open may be closed or collected anywhere.
Ref exit(Borrowed self, const BoundArguments& arguments) {
  Ref figure = attr(self, block_figure);
  const std::string kind = kind_of(self);
  const Entry entry = entry_of(self);
  if (entry == Entry::after_the_end) {
    set_entry(self, Entry::not_open);
    return none();
  }
  if (!is_open(entry)) {
    const std::string message = kind + ".drawing(): the window \"" + window_title(kind.c_str(), figure) +
                                "\" has no drawing block opened by this object to end";
    raise_runtime_error(message.c_str());
  }
  const bool failed = arguments["exc_type"].get() != none_object().get();
  then_always(
      [&] {
        set_entry(self, Entry::not_open);
        give_back_to_pyplot(attr(self, block_pyplot));
        if (!failed) draw_at_the_end(figure, kind, entry);
      },
      [&] { free_window(figure, entry); });
  return none();  // an error of the block goes on
}

Signature finalize_signature({"Drawing.__del__"});

// A block dropped while open (entered, never ended) frees its window, so
// that no other block waits for it without end. Nothing is drawn.
Ref finalize(Borrowed self, const BoundArguments&) {
  const Entry entry = entry_of(self);
  if (!is_open(entry)) return none();
  set_entry(self, Entry::not_open);
  then_always([&] { give_back_to_pyplot(attr(self, block_pyplot)); },
              [&] { free_window(attr(self, block_figure), entry); });
  return none();
}

}  // namespace

MethodTable& drawing_methods() {
  static Lasting<MethodTable> methods([] {
    return MethodTable{{
        method<enter_signature, enter>("__enter__",
                                       "Open the block: wait for another thread's block on the window to\n"
                                       "end, then hand over the window's matplotlib figure.\n\n"
                                       "Returns\n"
                                       "-------\n"
                                       "matplotlib.figure.Figure\n"
                                       "    Fresh, or the one the last block left when ``keep`` was given.\n"),
        method<exit_signature, exit>("__exit__",
                                     "End the block: without an error, draw the figure and show it in the\n"
                                     "window; with one, leave the window's picture as it was and let the\n"
                                     "error go on.\n\n"
                                     "Parameters\n"
                                     "----------\n"
                                     "exc_type, exc_value, traceback\n"
                                     "    The error that ended the block, or three times None.\n"),
        method<finalize_signature, finalize>("__del__",
                                             "Free the window of a block that was entered and never ended,\n"
                                             "without drawing.\n"),
    }};
  });
  return *methods;
}

Ref new_drawing(Borrowed figure, Borrowed keep, const char* kind) {
  Ref block = call(drawing_class.made(), {});
  set_attr(block, block_figure, figure);
  set_attr(block, block_keep, keep);
  set_attr(block, block_kind, text(kind));
  return block;
}

}  // namespace dv::figures
