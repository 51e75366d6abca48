"""Capturing a running script's windows as pictures, off the script's thread.

Used by the live view (``headless.live``, pictures for a browser) and by
``--animate`` (``headless.animation``, the frames of a GIF).  Either one
gives a ``Renderer`` a sink for the pictures; everything up to the pictures
is here.

Threads and what they share
---------------------------

The script's thread is the only one that changes the toolkit.  Drawing
happens elsewhere and never reads the live widget tree, which may be
half-changed at any moment.  It reads frozen copies of it (``headless.freeze``:
every widget copied with its current state and its own children list,
sharing only values the toolkit replaces and never changes in place), each
taken at a moment the tree is whole.  Two roads lead to such a copy:

1. On the script's thread (``Tap.listen``, a toolkit listener).  Every event
   bumps the tap's version.  Once per frame the renderer asks for a copy
   (``Tap.request``); the next event that completes a change (a plot's data,
   a provider's pixels, a label's text, a window shown, added or rebuilt;
   not a plot's bounds, which come before its data) with no container open
   copies every visible window into a one-place slot, latest wins, and
   wakes the renderer.  An event comes at the end of the toolkit call that
   made the change, so the tree is whole there.  A busy script pays one
   copy per frame and, per event, a counter and a test.
2. On the renderer's thread (``Tap.quiet_copy``), for the last changes
   before the script goes quiet (sleeps, computes, waits): when a requested
   copy has not come within a frame and the version moved since the last
   copy, the renderer copies the windows itself, as the reader of a
   sequence lock: only when no container is open and the script's thread is
   not inside the toolkit (no frame of the ``omni.ui`` package on its
   stack), and it keeps the copy only if afterwards the version is the same
   and the script's thread is still outside the toolkit.  A change that
   began during the copy has either finished (the version moved) or is
   still under way (its toolkit frame is on the stack): either way the copy
   is dropped and the next frame tries again.

The script's thread never waits for the pictures: it shares only the slot's
lock, held for a reference swap.

Drawing a window is mostly Python work that would compete with the script
for the interpreter, so the renderer sends the copies of the windows that
changed (it compares ``signature``s) to a drawing process
(``headless.capture.drawing``) and hands the PNG pictures it gets back to
its sink.

The parts, one module each: ``snapshot`` (the windows at one moment),
``tap`` (the script's side), ``renderer`` (drawing what changed) and
``drawing`` (the drawing process and its messages).
"""

from .renderer import DrawingHere, DrawingProcess, Renderer, new_drawer
from .snapshot import Copy, copy_windows
from .tap import Tap

__all__ = [
    "Copy",
    "DrawingHere",
    "DrawingProcess",
    "Renderer",
    "Tap",
    "copy_windows",
    "new_drawer",
]
