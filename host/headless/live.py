"""Serving a running script's windows to a browser, updated as they change.

``python -m headless.run SCRIPT --live [--port N] [--rate R]`` starts a
``LiveView`` before the script runs.  It serves, on 127.0.0.1 only:

- ``GET /``        the page (``live_page.html``): every window as a picture,
                   a status line, the script's traceback when it fails;
- ``GET /events``  the page's channel, Server-Sent Events: ``window`` (one
                   window's latest picture, or that it is hidden), ``status``
                   (running, ended, failed, interrupted) and ``stopped``.

Every other path and every other method gets 404.

Threads and what they share
---------------------------

The script's thread is the only one that changes the toolkit.  Drawing and
sending happen elsewhere and never read the live widget tree, which may be
half-changed at any moment.  They read frozen copies of it (``freeze``:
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
(``headless.live_drawing``) and publishes the PNG pictures it gets back, at
most ``rate`` rounds a second.  Each browser connection has its own sender
thread and its own pending slots, one per window plus one for the status,
latest wins: a slow or stalled browser holds at most one picture per window
and slows nobody else; one that stops reading for ``SEND_TIMEOUT_SECONDS``
is dropped.
"""

from __future__ import annotations

import html
import json
import math
import os
import socket
import subprocess
import sys
import threading
import time
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from typing import Any, Callable, Dict, List, Optional, Tuple
from urllib.parse import urlsplit

import omni.ui
from omni.ui import _tree

from . import live_drawing

HOST = "127.0.0.1"
DEFAULT_RATE = 30.0
PAGE_PATH = "/"
EVENTS_PATH = "/events"
PAGE_FILE = Path(__file__).with_name("live_page.html")
#: A sender writes a comment this often on an idle connection, to notice a browser that left.
KEEP_ALIVE_SECONDS = 15.0
#: A write to a browser that takes longer than this drops that browser.
SEND_TIMEOUT_SECONDS = 30.0

HOST_DIR = Path(__file__).resolve().parents[1]
_TOOLKIT_DIR = os.path.dirname(os.path.abspath(omni.ui.__file__)) + os.sep


# ---------------------------------------------------------------------------
# Frozen copies of the widget tree


# Slots that tie objects together; ``freeze`` rebuilds these between copies.
_LINKS = frozenset({"_children", "_parent", "_provider", "_frame", "_window", "__weakref__", "__dict__"})
# The construction record: not drawn, and it may hold live objects (an
# image widget's provider), so copies leave it empty.
_RECORD = frozenset({"_args", "_kwargs"})
# Counters of calls: they change when the same data is sent again.
_COUNTERS = frozenset({"_calls", "_set_data_calls"})
_SLOT_CACHE: Dict[type, Tuple[str, ...]] = {}
_DRAWN_CACHE: Dict[type, Tuple[str, ...]] = {}


def _state_slots(cls: type) -> Tuple[str, ...]:
    names = _SLOT_CACHE.get(cls)
    if names is None:
        found: List[str] = []
        for klass in cls.__mro__:
            slots = klass.__dict__.get("__slots__", ())
            found += [name for name in ((slots,) if isinstance(slots, str) else slots) if name not in _LINKS]
        names = _SLOT_CACHE[cls] = tuple(found)
    return names


def _drawn_slots(cls: type) -> Tuple[str, ...]:
    names = _DRAWN_CACHE.get(cls)
    if names is None:
        names = _DRAWN_CACHE[cls] = tuple(n for n in _state_slots(cls) if n not in _RECORD and n not in _COUNTERS)
    return names


def _copy_state(original: Any) -> Any:
    """A new object of the same class holding the same state, built without its constructor.

    State values are shared: the toolkit replaces them (a new samples array,
    new pixel bytes, a new text) and never changes one in place.
    """
    cls = type(original)
    twin = cls.__new__(cls)
    for name in _state_slots(cls):
        if name in _RECORD:
            value = () if name == "_args" else {}
        else:
            try:
                value = getattr(original, name)
            except AttributeError:
                continue
        setattr(twin, name, value)
    return twin


def _freeze_widget(widget: Any, parent: Any) -> Any:
    twin = _copy_state(widget)
    twin._parent = parent
    twin._children = [_freeze_widget(child, twin) for child in widget._children]
    if hasattr(type(widget), "_window"):
        twin._window = None  # a frame inside the content; the content frame is tied by ``freeze``
    provider = getattr(widget, "_provider", None)
    if provider is not None:
        twin._provider = _copy_state(provider)
    return twin


def freeze(window: Any) -> Any:
    """A frozen copy of ``window`` and its tree that the renderer can draw at leisure.

    Every widget keeps its state and place; the construction record
    (``args``, ``kwargs``) is left empty.  A copy can be pickled.

    Only call it while the tree is whole: on the script's thread between
    toolkit calls, or as ``Tap.quiet_copy`` does.
    """
    twin = _copy_state(window)
    frame = _freeze_widget(window._frame, twin)
    frame._window = twin
    twin._frame = frame
    return twin


def signature(window: Any) -> list:
    """Everything a frozen window's picture depends on, as one flat list.

    Two windows with equal signatures draw the same picture; comparing them
    is cheap because unchanged values are the same objects.
    """
    items: list = [window.title, window.width, window.height]

    def walk(widget: Any) -> None:
        cls = type(widget)
        items.append(cls)
        items.append(len(widget._children))
        for name in _drawn_slots(cls):
            items.append(getattr(widget, name, None))
        provider = getattr(widget, "_provider", None)
        if provider is not None:
            items.append(provider._data)
            items.append(provider._size)
        for child in widget._children:
            walk(child)

    walk(window._frame)
    return items


class Copy:
    """The windows at one moment: ``(key, window)`` with ``window`` frozen, or None when hidden."""

    __slots__ = ("version", "windows")

    def __init__(self, version: int, windows: List[Tuple[int, Any]]) -> None:
        self.version = version
        self.windows = windows


def copy_windows(version: int) -> Copy:
    return Copy(
        version,
        [(key, freeze(window) if window.visible else None) for key, window in enumerate(_tree._windows)],
    )


# ---------------------------------------------------------------------------
# The script's side


def _in_toolkit(frame: Any) -> bool:
    while frame is not None:
        if frame.f_code.co_filename.startswith(_TOOLKIT_DIR):
            return True
        frame = frame.f_back
    return False


class Tap:
    """Listens to the toolkit on the script's thread and leaves whole copies for the renderer.

    Register ``tap.listen`` with ``headless.listening`` on the thread that
    runs the script (the thread that creates the tap, or the one that calls
    ``attach_to_this_thread``).  ``request()``, ``take()`` and
    ``quiet_copy()`` are for the renderer's thread.

    ``listen`` runs at every toolkit event, so it does as little as it can:
    it counts the event and, only when the renderer has asked for a copy,
    looks at whether this event leaves the windows whole.
    """

    #: Events after which a window is whole and its data consistent ...
    COMPLETING = frozenset({"set_data", "set_bytes_data", "rebuild", "exit", "create", "set"})
    #: ... except a ``set`` of these, which comes before a plot's new data.
    PARTIAL_SETS = frozenset({"scale_min", "scale_max"})

    def __init__(self, on_copy: Optional[Callable[[], None]] = None) -> None:
        self.failures: List[str] = []
        self._on_copy = on_copy
        self._lock = threading.Lock()
        self._slot: Optional[Copy] = None
        self._copied = -1  # version of the newest copy made, on either road
        self._thread = threading.get_ident()

        version = 0
        wanted = False
        completing, partial, open_containers, window_class = self.COMPLETING, self.PARTIAL_SETS, _tree._open, omni.ui.Window

        def listen(op: str, target: Any, detail: Any) -> None:
            nonlocal version, wanted
            version += 1
            if not wanted or op not in completing or open_containers:
                return
            if op == "set" and detail[0] in partial:
                return
            if op == "create" and type(target) is not window_class:
                return
            wanted = False
            self.copy_now()

        def request() -> None:
            nonlocal wanted
            wanted = True

        def current() -> int:
            return version

        self.listen = listen
        self.request = request
        self._current = current

    @property
    def version(self) -> int:
        """The number of toolkit events seen so far."""
        return self._current()

    def attach_to_this_thread(self) -> None:
        """The calling thread is the one that runs the script."""
        self._thread = threading.get_ident()

    # -- script's thread ------------------------------------------------------

    def copy_now(self) -> None:
        """Copy the windows at once; call on the script's thread with the tree whole."""
        # Runs inside the script's toolkit calls: nothing may escape into it.
        try:
            copy = copy_windows(self.version)
        except Exception as error:
            self.failures.append(f"copying the windows failed: {error!r}")
            return
        with self._lock:
            self._slot = copy
            self._copied = max(self._copied, copy.version)
        if self._on_copy is not None:
            self._on_copy()

    # -- renderer's thread ----------------------------------------------------

    def take(self) -> Optional[Copy]:
        """The copy left since the last take, if any."""
        with self._lock:
            copy, self._slot = self._slot, None
        return copy

    def quiet_copy(self) -> Optional[Copy]:
        """A copy of changes the script's thread has not copied, made from this thread.

        For the renderer once a requested copy did not come for a whole
        frame (the script made no change that completes one).  None when
        nothing is new or the copy could not be proven whole.
        """
        if self.version <= self._copied:
            return None
        return self.consistent_copy()

    def consistent_copy(self) -> Optional[Copy]:
        """Copy the windows from this thread, or None if the script may have changed them meanwhile."""
        version = self.version
        if _tree._open or self._script_in_toolkit():
            return None
        try:
            copy = copy_windows(version)
        except Exception:
            # The tree changed under the copy (a list resized while walked):
            # the copy is dropped like any other torn one.
            return None
        if self.version != version or _tree._open or self._script_in_toolkit():
            return None
        with self._lock:
            self._copied = max(self._copied, version)
        return copy

    def _script_in_toolkit(self) -> bool:
        return _in_toolkit(sys._current_frames().get(self._thread))


# ---------------------------------------------------------------------------
# Messages, browsers and the hub between them


def sse(event: str, data: Any) -> bytes:
    """One Server-Sent Event: the event name and its data as one line of JSON."""
    return f"event: {event}\ndata: {json.dumps(data, separators=(',', ':'))}\n\n".encode("utf-8")


class Browser:
    """One connected page: its pending messages, one slot per key, latest wins."""

    def __init__(self, connection: Optional[socket.socket] = None) -> None:
        self.connection = connection
        self._cond = threading.Condition()
        self._pending: Dict[Any, bytes] = {}
        self._closed = False
        #: Set once the sender serving this browser has returned.
        self.finished = threading.Event()

    def offer(self, key: Any, message: bytes) -> None:
        with self._cond:
            # A newer message takes the place of an unsent one and goes last.
            self._pending.pop(key, None)
            self._pending[key] = message
            self._cond.notify()

    def close(self) -> None:
        with self._cond:
            self._closed = True
            self._cond.notify()

    def next_batch(self, timeout: float) -> Tuple[List[bytes], bool]:
        """The messages pending (waiting up to ``timeout`` for one), and whether the view closed."""
        with self._cond:
            self._cond.wait_for(lambda: self._pending or self._closed, timeout)
            batch = list(self._pending.values())
            self._pending.clear()
            return batch, self._closed


class Hub:
    """The latest picture of every window and the status, and the browsers to tell."""

    def __init__(self) -> None:
        self._lock = threading.Lock()
        self._latest: Dict[Any, bytes] = {}
        self._browsers: List[Browser] = []
        self._closed = False

    def publish(self, key: Any, message: bytes) -> None:
        with self._lock:
            self._latest.pop(key, None)
            self._latest[key] = message
            browsers = list(self._browsers)
        for browser in browsers:
            browser.offer(key, message)

    def join(self, browser: Browser) -> None:
        """Add a browser and hand it everything it needs to show the current state."""
        with self._lock:
            if self._closed:
                browser.close()
                return
            self._browsers.append(browser)
            current = list(self._latest.items())
        for key, message in current:
            browser.offer(key, message)

    def leave(self, browser: Browser) -> None:
        with self._lock:
            if browser in self._browsers:
                self._browsers.remove(browser)

    def close(self) -> List[Browser]:
        with self._lock:
            self._closed = True
            browsers, self._browsers = self._browsers, []
        for browser in browsers:
            browser.close()
        return browsers


# ---------------------------------------------------------------------------
# Rendering


class DrawingProcess:
    """Draws frozen windows in a child process (``headless.live_drawing``), off the script's interpreter."""

    def __init__(self) -> None:
        paths = [str(HOST_DIR)] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]
        self._process = subprocess.Popen(
            [sys.executable, "-m", "headless.live_drawing"],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            env=dict(os.environ, PYTHONPATH=os.pathsep.join(paths)),
            start_new_session=True,  # a Ctrl-C in the terminal is the runner's to handle
        )

    def draw(self, windows: List[Tuple[int, Any]]) -> List[tuple]:
        live_drawing.write_message(self._process.stdin, windows)
        results = live_drawing.read_message(self._process.stdout)
        if results is None:
            raise EOFError(f"the drawing process ended (status {self._process.wait()})")
        return results

    def close(self) -> None:
        try:
            self._process.stdin.close()
        except OSError:
            pass
        try:
            self._process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        self._process.stdout.close()


class DrawingHere:
    """Draws in this process: the fallback when no drawing process can run."""

    def draw(self, windows: List[Tuple[int, Any]]) -> List[tuple]:
        return live_drawing.draw(windows)

    def close(self) -> None:
        pass


class Renderer(threading.Thread):
    """Draws the windows whose copies changed and publishes their pictures, at most ``rate`` rounds a second.

    Each round it asks the tap for a copy and waits up to one frame for it;
    when none comes (the script made no change that completes one) it makes
    a quiet copy itself.
    """

    def __init__(self, tap: Tap, hub: Hub, rate: float, drawer: Any = None) -> None:
        super().__init__(name="headless-live-renderer", daemon=True)
        self.tap = tap
        self.hub = hub
        self.interval = 1.0 / rate
        self.failures: List[str] = []
        self.drawer = drawer if drawer is not None else DrawingHere()
        self._wake = threading.Event()
        self._halt = threading.Event()
        self._done = threading.Condition()
        self._rendered_version = -1
        self._signatures: Dict[int, Any] = {}
        self._frames: Dict[int, int] = {}

    def wake(self) -> None:
        self._wake.set()

    def stop(self) -> None:
        self._halt.set()
        self._wake.set()
        self.join(timeout=10)
        self.drawer.close()

    def wait_for(self, version: int, timeout: float) -> bool:
        """Wait until a copy of ``version`` or later has been drawn and published."""
        with self._done:
            return self._done.wait_for(lambda: self._rendered_version >= version, timeout)

    def run(self) -> None:
        last_round = -math.inf
        while not self._halt.is_set():
            early = last_round + self.interval - time.monotonic()
            if early > 0 and self._halt.wait(early):
                break
            self.tap.request()
            self._wake.wait(self.interval)
            self._wake.clear()
            if self._halt.is_set():
                break
            copy = self.tap.take() or self.tap.quiet_copy()
            if copy is None:
                continue
            try:
                self.show(copy)
            except Exception as error:  # reported at the end of the run; the view goes on
                self._fail(f"drawing the windows failed: {error!r}")
            last_round = time.monotonic()

    def show(self, copy: Copy) -> None:
        changed = []
        for key, window in copy.windows:
            if window is None:
                if self._signatures.get(key, ()) is not None:
                    self._signatures[key] = None
                    self.hub.publish(key, sse("window", {"key": key, "visible": False}))
                continue
            mark = signature(window)
            if mark != self._signatures.get(key):
                changed.append((key, window, mark))
        try:
            if changed:
                for (key, window, mark), result in zip(changed, self._draw([(k, w) for k, w, _ in changed])):
                    self._publish(key, window, mark, result)
        finally:
            with self._done:
                self._rendered_version = max(self._rendered_version, copy.version)
                self._done.notify_all()

    def _draw(self, windows: List[Tuple[int, Any]]) -> List[tuple]:
        try:
            return self.drawer.draw(windows)
        except (OSError, EOFError) as error:
            if isinstance(self.drawer, DrawingHere):
                raise
            self.failures.append(f"the drawing process failed ({error}); drawing in the runner from now on")
            self.drawer.close()
            self.drawer = DrawingHere()
            return self.drawer.draw(windows)

    def _fail(self, message: str) -> None:
        if message not in self.failures:
            self.failures.append(message)

    def _publish(self, key: int, window: Any, mark: list, result: tuple) -> None:
        _, png, width, height, error = result
        if error is not None:
            self._fail(f"window {window.title!r} could not be drawn: {error}")
            return
        self._signatures[key] = mark
        frame = self._frames[key] = self._frames.get(key, 0) + 1
        about = {"key": key, "visible": True, "title": window.title, "frame": frame, "width": width, "height": height}
        # The picture is base64, which JSON carries as it is: joined, not encoded again.
        head = json.dumps(about, separators=(",", ":"))[:-1].encode("utf-8")
        self.hub.publish(key, b"event: window\ndata: " + head + b',"png":"' + png + b'"}\n\n')


# ---------------------------------------------------------------------------
# Serving


class _Handler(BaseHTTPRequestHandler):
    server_version = "headless-live"
    timeout = SEND_TIMEOUT_SECONDS
    view: "LiveView"  # set on the per-view subclass

    def do_GET(self) -> None:  # noqa: N802 (the name http.server dispatches to)
        path = urlsplit(self.path).path
        if path == PAGE_PATH:
            self._send_page()
        elif path == EVENTS_PATH:
            self._stream()
        else:
            self._not_found()

    def _not_found(self) -> None:
        self.send_error(HTTPStatus.NOT_FOUND)

    # Every other method is a request for something that is not served.
    do_HEAD = do_POST = do_PUT = do_DELETE = do_PATCH = do_OPTIONS = _not_found

    def _send_page(self) -> None:
        body = self.view.page
        self.send_response(HTTPStatus.OK)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def _stream(self) -> None:
        self.send_response(HTTPStatus.OK)
        self.send_header("Content-Type", "text/event-stream")
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        browser = Browser(self.connection)
        hub = self.view.hub
        try:
            self.wfile.write(b"retry: 1000\n\n")
            hub.join(browser)
            while True:
                batch, closed = browser.next_batch(KEEP_ALIVE_SECONDS)
                if batch:
                    self.wfile.write(b"".join(batch))
                elif not closed:
                    self.wfile.write(b": keep-alive\n\n")
                if closed:
                    self.wfile.write(sse("stopped", {}))
                    break
        except OSError:
            pass  # the browser went away, or was too slow: it is dropped
        finally:
            hub.leave(browser)
            browser.finished.set()

    def log_message(self, format: str, *args: Any) -> None:
        pass  # the script's terminal is not the place for a request log


class _Server(ThreadingHTTPServer):
    daemon_threads = True


class LiveView:
    """The live view of one run: the tap, the renderer and the loopback server.

    Constructing it binds the port; ``start()`` starts drawing and serving;
    register ``tap.listen`` as a toolkit listener on the script's thread;
    once the script ended, ``show_last()`` and ``announce(...)``; ``stop()`` to end
    everything (browsers told, connections closed, threads and the drawing
    process ended).
    """

    def __init__(self, port: int = 0, rate: float = DEFAULT_RATE, script: str = "script") -> None:
        if not rate > 0 or not math.isfinite(rate):
            raise ValueError(f"the rate must be a positive number of renders per second, not {rate!r}")
        self.script = script
        self.hub = Hub()
        self.tap = Tap(on_copy=self._copied)
        self._rate = rate
        self.renderer: Optional[Renderer] = None
        template = PAGE_FILE.read_text(encoding="utf-8")
        self.page = template.replace("{{script}}", html.escape(script)).encode("utf-8")
        handler = type("LiveHandler", (_Handler,), {"view": self})
        self._server = _Server((HOST, port), handler)
        self._serving: Optional[threading.Thread] = None
        self._stopped = False

    @property
    def port(self) -> int:
        return self._server.server_address[1]

    @property
    def url(self) -> str:
        return f"http://{HOST}:{self.port}/"

    def _copied(self) -> None:
        if self.renderer is not None:
            self.renderer.wake()

    def start(self, drawer: Any = None) -> "LiveView":
        """Start drawing (in a drawing process unless ``drawer`` says otherwise) and serving."""
        if drawer is None:
            try:
                drawer = DrawingProcess()
            except OSError as error:
                self.tap.failures.append(f"no drawing process ({error}); drawing in the runner")
                drawer = DrawingHere()
        self.renderer = Renderer(self.tap, self.hub, self._rate, drawer)
        self.hub.publish("status", sse("status", {"state": "running", "script": self.script}))
        self.renderer.start()
        self._serving = threading.Thread(
            target=self._server.serve_forever, kwargs={"poll_interval": 0.1}, name="headless-live-server", daemon=True
        )
        self._serving.start()
        return self

    def show_last(self) -> None:
        """Show the windows as the script left them; call on the script's thread once it is done."""
        self.tap.copy_now()
        self.renderer.wake()
        self.renderer.wait_for(self.tap.version, timeout=30)

    def announce(self, state: str, status: int, traceback_text: Optional[str] = None) -> None:
        """Tell the pages how the run ended: ``state`` is ended, failed or interrupted."""
        status_message = {"state": state, "script": self.script, "status": status}
        if traceback_text:
            status_message["traceback"] = traceback_text
        self.hub.publish("status", sse("status", status_message))

    @property
    def failures(self) -> List[str]:
        return self.tap.failures + (self.renderer.failures if self.renderer is not None else [])

    def stop(self) -> None:
        if self._stopped:
            return
        self._stopped = True
        browsers = self.hub.close()
        # Give the senders a moment to say "stopped", then cut off any that
        # are stuck writing to a browser that stopped reading.
        deadline = time.monotonic() + 1.0
        for browser in browsers:
            browser.finished.wait(max(0.0, deadline - time.monotonic()))
        for browser in browsers:
            if not browser.finished.is_set() and browser.connection is not None:
                try:
                    browser.connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
        self._server.shutdown()
        self._server.server_close()
        if self.renderer is not None:
            self.renderer.stop()
