"""Serving a running script's windows to a browser, updated as they change.

``python -m headless.run SCRIPT --live [--port N] [--rate R]`` starts a
``LiveView`` before the script runs.  It serves, on 127.0.0.1 only, to
requests that pass the checks of ``headless.live.access`` (the ``Host``, the
run's secret or its cookie, the ``Origin``; 403 otherwise):

- ``GET /``        the page (``page.html``): every window as a picture,
                   a status line, the script's traceback when it fails;
- ``GET /events``  the page's channel, Server-Sent Events: ``window`` (one
                   window's latest picture, or that it is hidden), ``status``
                   (running, ended, failed, interrupted) and ``stopped``.

Every other path and every other method gets 404.  The runner prints the
page's address with the secret: ``http://127.0.0.1:PORT/?token=...``.

Threads and what they share
---------------------------

The script's thread is the only one that changes the toolkit.  Drawing and
sending happen elsewhere and never read the live widget tree, which may be
half-changed at any moment.  They read frozen copies of it (``headless.freeze``:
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

The script's thread never waits for the view: it shares only the slot's
lock, held for a reference swap, and never touches a socket.

Drawing a window is mostly Python work that would compete with the script
for the interpreter, so the renderer sends the copies of the windows that
changed (it compares ``signature``s) to a drawing process
(``headless.live.drawing``) and publishes the PNG pictures it gets back, at
most ``rate`` rounds a second.  Each browser connection has its own sender
thread and its own pending slots, one per window plus one for the status,
latest wins: a slow or stalled browser holds at most one picture per window
and slows nobody else; one that stops reading for ``SEND_TIMEOUT_SECONDS``
is dropped.

The parts, one module each: ``snapshot`` (the windows at one moment),
``tap`` (the script's side), ``hub`` (pictures and the pages to tell),
``renderer`` (drawing what changed), ``drawing`` (the drawing process) and
``server`` (the loopback server, and ``LiveView``, which ties them together).
"""

from headless import freeze, signature

from .hub import Browser, Hub, PagePictures, sse
from .renderer import DrawingHere, DrawingProcess, Renderer
from .server import DEFAULT_RATE, HOST, LiveView
from .snapshot import Copy, copy_windows
from .tap import Tap

__all__ = [
    "DEFAULT_RATE",
    "HOST",
    "Browser",
    "Copy",
    "DrawingHere",
    "DrawingProcess",
    "Hub",
    "LiveView",
    "PagePictures",
    "Renderer",
    "Tap",
    "copy_windows",
    "freeze",
    "signature",
    "sse",
]
