"""The loopback server of the live view: the page and its event channel."""

from __future__ import annotations

import html
import io
import math
import socket
import sys
import threading
import time
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from typing import Any, Dict, List, Optional, Tuple
from urllib.parse import urlsplit

from headless.capture import Renderer, Tap, new_drawer

from .access import Access
from .hub import Browser, Hub, PagePictures, sse

HOST = "127.0.0.1"
DEFAULT_RATE = 30.0
PAGE_PATH = "/"
EVENTS_PATH = "/events"
PAGE_FILE = Path(__file__).with_name("page.html")
#: A sender writes a comment this often on an idle connection, to notice a browser that left.
KEEP_ALIVE_SECONDS = 15.0
#: A write to a browser that takes longer than this drops that browser.
SEND_TIMEOUT_SECONDS = 30.0
#: Connections served at once (a page's channel holds one for as long as the page is open); the
#: server answers any more with 503 and closes them.  A tab or two use a few.
MAX_CONNECTIONS = 32
#: A request's line and headers must have arrived this many seconds after it connected, however
#: slowly they trickle in; a browser sends them at once.
REQUEST_SECONDS = 20.0
#: A connection that has sent nothing this many seconds after it connected is dropped (a browser
#: sends its request at once, and opens a new connection for a spare one it held unused).
FIRST_BYTE_SECONDS = 3.0
#: How long a new connection waits for the place of a connection dropped to make room for it.
MAKING_ROOM_SECONDS = 1.0
#: The name of the thread serving a connection.
CONNECTION_THREAD = "headless-live-connection"
#: What a refused request is told (the page's body of a 403), by the check it failed.
NO_TOKEN = (
    "This address carries no token, and this browser no cookie of the view: open the address the runner "
    'printed when it started, with its token, as in "headless.run: live view at http://{host}:{port}/?token=...". '
    "The page takes the token out of its address bar, so a copied address does not carry it"
)
WRONG_TOKEN = (
    "The token in this address is not the one of this run: open the address the runner printed when it "
    "started (each run makes a new token)"
)
OTHER_HOST = "The view answers only requests addressed to 127.0.0.1:{port}, localhost:{port} or [::1]:{port}"
OTHER_ORIGIN = "The event channel serves only the view's own page"
# (http.server puts a full stop after each.)
_BUSY_BODY = b"the live view is serving all the connections it can; try again shortly\n"
BUSY_RESPONSE = (
    b"HTTP/1.0 503 Service Unavailable\r\n"
    b"Content-Type: text/plain; charset=utf-8\r\n"
    b"Content-Length: " + str(len(_BUSY_BODY)).encode("ascii") + b"\r\n"
    b"Retry-After: 1\r\n"
    b"Connection: close\r\n\r\n" + _BUSY_BODY
)


class _Served:
    """What the server knows of a connection it serves: when it came, whether it has sent a byte
    and whether its request passed the checks (it carried the token or the cookie)."""

    def __init__(self, connection: socket.socket) -> None:
        self.connection = connection
        self.opened = time.monotonic()
        self.sent_something = False
        self.admitted = False
        self.dropped = False

    def drop(self) -> None:
        """End the connection; its thread then returns and frees its place."""
        self.dropped = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


class _DeadlineReader(io.RawIOBase):
    """A connection's bytes, each read waiting no longer than until ``deadline``, and the first
    byte no longer than until ``first_byte_deadline``.

    A socket's timeout holds for one read: a client sending a byte now and
    then would keep its connection forever.  Writes keep ``write_timeout``.
    """

    def __init__(self, served: _Served, deadline: float, first_byte_deadline: float, write_timeout: float) -> None:
        super().__init__()
        self._served = served
        self._connection = served.connection
        self._deadline = deadline
        self._first_byte_deadline = min(first_byte_deadline, deadline)
        self._write_timeout = write_timeout

    def readable(self) -> bool:
        return True

    def readinto(self, buffer: Any) -> int:
        deadline = self._deadline if self._served.sent_something else self._first_byte_deadline
        left = deadline - time.monotonic()
        if left <= 0:
            raise socket.timeout("the request did not arrive in time")
        self._connection.settimeout(left)
        try:
            count = self._connection.recv_into(buffer)
        finally:
            self._connection.settimeout(self._write_timeout)
        if count:
            self._served.sent_something = True
        return count


class _Handler(BaseHTTPRequestHandler):
    server_version = "headless-live"
    timeout = SEND_TIMEOUT_SECONDS
    view: "LiveView"  # set on the per-view subclass
    request_seconds = REQUEST_SECONDS  # set on the per-view subclass

    server: "_Server"

    def setup(self) -> None:
        super().setup()
        self._served = self.server.served(self.connection)
        deadline = self._served.opened + self.request_seconds
        first_byte_deadline = self._served.opened + FIRST_BYTE_SECONDS
        self.rfile.close()  # the socket's own reader, with a timeout per read
        reader = _DeadlineReader(self._served, deadline, first_byte_deadline, SEND_TIMEOUT_SECONDS)
        self.rfile = io.BufferedReader(reader)

    def do_GET(self) -> None:  # noqa: N802 (the name http.server dispatches to)
        address = urlsplit(self.path)
        brought_token = self._admitted(address.query)
        if brought_token is None:
            return
        if address.path == PAGE_PATH:
            self._send_page(set_cookie=brought_token)
        elif address.path == EVENTS_PATH:
            if not self.view.access.origin_allowed(self.headers.get("Origin"), self.headers["Host"]):
                self._refuse(OTHER_ORIGIN)
            else:
                self._stream()
        else:
            self._not_found()

    def _admitted(self, query: str) -> Optional[bool]:
        """Refuse a request that fails the checks (None); else whether it brought the token."""
        access = self.view.access
        if not access.host_allowed(self.headers.get("Host")):
            self._refuse(OTHER_HOST.format(port=access.port))
            return None
        token = access.token_in(query)
        if token is False:
            self._refuse(WRONG_TOKEN)
            return None
        if token is None and not access.cookie_in(self.headers):
            self._refuse(NO_TOKEN.format(host=HOST, port=access.port))
            return None
        # A request of someone who may read the view: its connection is never dropped to make room.
        self._served.admitted = True
        return bool(token)

    def _refuse(self, why: str) -> None:
        # The explanation replaces http.server's own ("authorization will not help"), which says
        # nothing of where the address with its token is.
        self.send_error(HTTPStatus.FORBIDDEN, explain=why)

    def _not_found(self) -> None:
        self.send_error(HTTPStatus.NOT_FOUND)

    def _other_method(self) -> None:
        # Every other method is a request for something that is not served.
        if self._admitted(urlsplit(self.path).query) is not None:
            self._not_found()

    do_HEAD = do_POST = do_PUT = do_DELETE = do_PATCH = do_OPTIONS = _other_method

    def _send_page(self, set_cookie: bool) -> None:
        body = self.view.page
        self.send_response(HTTPStatus.OK)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.send_header("Referrer-Policy", "no-referrer")
        if set_cookie:
            self.send_header("Set-Cookie", self.view.access.set_cookie())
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
    """One thread per connection, at most ``max_connections`` of them; a dropped connection is no error.

    When every place is taken, a new connection gets the place of the oldest one whose request has
    not passed the checks (those that have sent nothing first): so connections that never send a
    request, or never a good one, cannot keep a page with the token or the cookie out.  Only when
    every place is held by such a page is a new connection answered 503.
    """

    daemon_threads = True  # what ThreadingHTTPServer's own methods read; the threads are started here
    # Connections that come faster than they are accepted wait in the
    # listening socket's queue; past its end the system drops them and the
    # client tries again a second later.
    request_queue_size = 128

    def __init__(self, address: Tuple[str, int], handler: Any, max_connections: int) -> None:
        self._slots = threading.BoundedSemaphore(max_connections)
        self._lock = threading.Lock()
        self._served: Dict[socket.socket, _Served] = {}
        super().__init__(address, handler)

    def served(self, connection: socket.socket) -> _Served:
        with self._lock:
            return self._served[connection]

    def process_request(self, request: Any, client_address: Any) -> None:
        if not self._slots.acquire(blocking=False) and not self._make_room():
            _turn_away(request)
            self.shutdown_request(request)
            return
        thread = threading.Thread(
            target=self._serve_connection, args=(request, client_address), name=CONNECTION_THREAD, daemon=True
        )
        with self._lock:
            self._served[request] = _Served(request)
        try:
            thread.start()
        except BaseException:
            self._done(request)  # no thread started to do it
            raise

    def _make_room(self) -> bool:
        """Drop the oldest connection not admitted and take its place; False when there is none."""
        with self._lock:
            candidates = [served for served in self._served.values() if not served.admitted and not served.dropped]
            if not candidates:
                return False
            victim = min(candidates, key=lambda served: (served.sent_something, served.opened))
            victim.drop()
        return self._slots.acquire(timeout=MAKING_ROOM_SECONDS)

    def _serve_connection(self, request: Any, client_address: Any) -> None:
        try:
            self.process_request_thread(request, client_address)
        finally:
            self._done(request)

    def _done(self, request: Any) -> None:
        with self._lock:
            self._served.pop(request, None)
        self._slots.release()

    def cut_connections(self) -> None:
        """End every connection still served (its thread then returns): a request still arriving, a page being sent."""
        with self._lock:
            served = list(self._served)
        for connection in served:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def handle_error(self, request: Any, client_address: Any) -> None:
        if isinstance(sys.exc_info()[1], (ConnectionError, socket.timeout)):
            return  # the client closed the connection, or stalled: nobody is left to tell
        with self._lock:
            served = self._served.get(request)
        if served is not None and served.dropped:
            return  # dropped to make room for another
        super().handle_error(request, client_address)


def _turn_away(connection: socket.socket) -> None:
    """Answer 503 on a connection over the limit, without waiting for it."""
    try:
        connection.setblocking(False)
        # What the client sent is read first: closing with unread bytes
        # resets the connection, and the client would see no answer.
        connection.recv(65536)
    except OSError:
        pass
    try:
        connection.send(BUSY_RESPONSE)  # a new connection's buffer takes it whole
    except OSError:
        pass


class LiveView:
    """The live view of one run: the tap, the renderer and the loopback server.

    Constructing it binds the port; ``start()`` starts drawing and serving;
    register ``tap.listen`` as a toolkit listener on the script's thread;
    once the script ended, ``show_last()`` and ``announce(...)``; ``stop()`` to end
    everything (browsers told, connections closed, threads and the drawing
    process ended).  ``max_connections`` and ``request_seconds`` bound the
    connections served at once and the time a request may take to arrive.
    """

    def __init__(
        self,
        port: int = 0,
        rate: float = DEFAULT_RATE,
        script: str = "script",
        *,
        max_connections: int = MAX_CONNECTIONS,
        request_seconds: float = REQUEST_SECONDS,
    ) -> None:
        if not rate > 0 or not math.isfinite(rate):
            raise ValueError(f"the rate must be a positive number of renders per second, not {rate!r}")
        if max_connections < 1:
            raise ValueError(f"max_connections must be at least 1, not {max_connections!r}")
        if not request_seconds > 0 or not math.isfinite(request_seconds):
            raise ValueError(f"request_seconds must be a positive number of seconds, not {request_seconds!r}")
        self.script = script
        self.hub = Hub()
        self.tap = Tap(on_copy=self._copied)
        self._rate = rate
        self.renderer: Optional[Renderer] = None
        template = PAGE_FILE.read_text(encoding="utf-8")
        self.page = template.replace("{{script}}", html.escape(script)).encode("utf-8")
        handler = type("LiveHandler", (_Handler,), {"view": self, "request_seconds": request_seconds})
        self._server = _Server((HOST, port), handler, max_connections)
        self.access = Access(self.port)
        self._serving: Optional[threading.Thread] = None
        self._stopped = False

    @property
    def port(self) -> int:
        return self._server.server_address[1]

    @property
    def url(self) -> str:
        """The page's address, with the run's secret: what the user opens."""
        return f"http://{HOST}:{self.port}/?token={self.access.token}"

    def _copied(self) -> None:
        if self.renderer is not None:
            self.renderer.wake()

    def start(self, drawer: Any = None) -> "LiveView":
        """Start drawing (in a drawing process unless ``drawer`` says otherwise) and serving."""
        if drawer is None:
            drawer = new_drawer(self.tap.failures, "drawing in the runner")
        self.renderer = Renderer(self.tap, PagePictures(self.hub), self._rate, drawer, name="headless-live-renderer")
        self.hub.publish("status", sse("status", {"state": "running", "script": self.script}))
        self.renderer.start()
        self._serving = threading.Thread(
            target=self._server.serve_forever, kwargs={"poll_interval": 0.1}, name="headless-live-server", daemon=True
        )
        self._serving.start()
        return self

    def show_last(self) -> None:
        """Show the windows as the script left them; call on the script's thread once it is done."""
        try:
            self.tap.copy_now()
        except Exception as error:
            self.tap.failed(error)
        if self.renderer is not None:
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
        self._server.cut_connections()
        self._server.server_close()
        if self.renderer is not None:
            self.renderer.stop()
