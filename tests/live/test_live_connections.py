"""The live view's connections: how many it serves, how long a request may take, and a client that leaves."""

from __future__ import annotations

import re
import socket
import struct
import threading
import time

import pytest

from headless.capture import DrawingHere
from headless.live import LiveView, sse
from headless.live import server as live_server

LIMIT = 4
DEADLINE = 0.5


def wait_until(test, timeout: float = 10.0, what: str = "the condition"):
    deadline = time.monotonic() + timeout
    while not test():
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.02)


@pytest.fixture
def serve():
    """Start a live view in this process with small limits; each is stopped at the end."""
    views = []

    def start(max_connections: int = LIMIT, request_seconds: float = DEADLINE) -> LiveView:
        view = LiveView(script="script.py", max_connections=max_connections, request_seconds=request_seconds)
        views.append(view)
        view.start(drawer=DrawingHere())
        return view

    yield start
    for view in views:
        view.stop()
    wait_until(lambda: serving_threads() == 0, what="stop() to end the connections")


@pytest.fixture
def connect():
    """Open a connection to a view; all are closed at the end."""
    opened = []

    def open_connection(view: LiveView) -> socket.socket:
        connection = socket.create_connection(("127.0.0.1", view.port), timeout=10)
        opened.append(connection)
        return connection

    yield open_connection
    for connection in opened:
        connection.close()


def answer(connection: socket.socket, timeout: float = 10.0) -> bytes:
    """Everything the server sends until it closes the connection."""
    connection.settimeout(timeout)
    received = b""
    while True:
        try:
            chunk = connection.recv(65536)
        except ConnectionResetError:
            return received
        if not chunk:
            return received
        received += chunk


def page_request(view: LiveView) -> bytes:
    return f"GET /?token={view.access.token} HTTP/1.1\r\nHost: 127.0.0.1:{view.port}\r\n\r\n".encode()


def serving_threads() -> int:
    return sum(1 for thread in threading.enumerate() if thread.name == live_server.CONNECTION_THREAD)


def open_channels(view: LiveView, connect, count: int) -> list:
    """``count`` event channels with the token, each answered: pages that are open."""
    channels = []
    for _ in range(count):
        channel = connect(view)
        channel.sendall(events_request(view))
        channels.append(channel)
    for channel in channels:
        channel.settimeout(10)
        assert channel.recv(65536).startswith(b"HTTP/1.0 200 OK\r\n")
    return channels


def still_open(connection: socket.socket) -> bool:
    """Whether the server keeps ``connection`` open: what it sent is read until it sends nothing for 0.2 s."""
    connection.settimeout(0.2)
    try:
        while connection.recv(65536):
            pass
    except socket.timeout:
        return True
    return False


def test_connections_beyond_the_limit_of_open_pages_are_answered_busy_and_the_pages_kept(serve, connect):
    view = serve(request_seconds=30.0)
    channels = open_channels(view, connect, LIMIT)
    wait_until(lambda: serving_threads() == LIMIT, what=f"{LIMIT} connections served")
    extra = [connect(view) for _ in range(5 * LIMIT)]
    for connection in extra:
        connection.sendall(page_request(view))
        assert answer(connection).startswith(b"HTTP/1.0 503 Service Unavailable\r\n")
    assert serving_threads() == LIMIT
    for channel in channels:  # each still open, waiting for its next event
        assert still_open(channel), "an open page was dropped"
    for channel in channels:
        channel.close()
    status = sse("status", {"state": "running", "script": "script.py"})

    def channels_ended() -> bool:
        view.hub.publish("status", status)  # a channel notices its page left when a write fails
        return serving_threads() == 0

    wait_until(channels_ended, what="the channels to end")
    # Their places are free again: a page is served.
    page = connect(view)
    page.sendall(page_request(view))
    assert answer(page).startswith(b"HTTP/1.0 200 OK\r\n")


def test_the_default_limit_keeps_the_threads_few_for_many_idle_sockets(serve, connect):
    view = serve(max_connections=live_server.MAX_CONNECTIONS, request_seconds=30.0)
    before = threading.active_count()
    for _ in range(200):
        connect(view)
    wait_until(lambda: serving_threads() == live_server.MAX_CONNECTIONS, what="the limit reached")
    time.sleep(0.2)
    assert threading.active_count() - before == live_server.MAX_CONNECTIONS


def request_line_then_trickle(view: LiveView) -> list:
    return [f"GET /?token={view.access.token} HTTP/1.1\r\n".encode()] + [b"X"] * 100


@pytest.mark.parametrize(
    "pieces",
    [
        pytest.param(lambda view: [], id="nothing sent"),
        pytest.param(lambda view: [bytes([byte]) for byte in page_request(view)], id="the request a byte at a time"),
        pytest.param(request_line_then_trickle, id="a header a byte at a time"),
    ],
)
def test_a_request_that_has_not_arrived_by_the_deadline_is_dropped(serve, connect, pieces):
    view = serve()
    connection = connect(view)
    connection.settimeout(0.05)
    started = time.monotonic()
    closed = False
    # A piece every 0.1 s, for far longer than the deadline: each read is quick.
    for piece in pieces(view) or [b""] * 100:
        try:
            connection.sendall(piece)
            closed = connection.recv(65536) == b""
        except socket.timeout:
            pass
        except OSError:
            closed = True
        if closed:
            break
        time.sleep(0.05)
    else:
        closed = answer(connection, timeout=DEADLINE * 4) == b""
    assert closed, f"the connection is still open after {time.monotonic() - started:.1f} s"
    wait_until(lambda: serving_threads() == 0, what="the connection's thread to end")


def test_a_request_sent_in_pieces_within_the_deadline_is_served(serve, connect):
    view = serve(request_seconds=5.0)
    connection = connect(view)
    request = page_request(view)
    for start in range(0, len(request), 10):
        connection.sendall(request[start : start + 10])
        time.sleep(0.01)
    assert answer(connection).startswith(b"HTTP/1.0 200 OK\r\n")


def events_request(view: LiveView) -> bytes:
    return f"GET /events?token={view.access.token} HTTP/1.1\r\nHost: 127.0.0.1:{view.port}\r\n\r\n".encode()


@pytest.mark.parametrize(
    "sent",
    [
        pytest.param(lambda view: b"G", id="part of a request line"),
        pytest.param(lambda view: b"GET / HTTP/1.1\r\n", id="a request line, no headers"),
        pytest.param(lambda view: f"GET / HTTP/1.1\r\nHost: 127.0.0.1:{view.port}\r\n".encode(), id="half the headers"),
        pytest.param(page_request, id="the page, not read"),
        pytest.param(events_request, id="the channel, not read"),
        pytest.param(lambda view: b"GET /" + b"x" * 70000 + b" HTTP/1.1\r\n", id="a request line too long"),
    ],
)
@pytest.mark.parametrize("reset", [False, True], ids=["closed", "reset"])
def test_a_client_that_leaves_mid_request_leaves_the_terminal_quiet(serve, capfd, sent, reset):
    view = serve(max_connections=64)
    for _ in range(20):
        connection = socket.create_connection(("127.0.0.1", view.port), timeout=10)
        connection.sendall(sent(view))
        if reset:
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        connection.close()
    # A channel notices its page left when it next writes: at the latest when the view stops.
    view.stop()
    wait_until(lambda: serving_threads() == 0, what="the connections to end")
    out, err = capfd.readouterr()
    assert (out, err) == ("", "")


def test_a_fault_in_serving_a_request_is_still_reported(serve, connect, capfd, monkeypatch):
    def broken(handler, set_cookie):
        raise RuntimeError("the page could not be made")

    monkeypatch.setattr(live_server._Handler, "_send_page", broken)
    view = serve()
    connection = connect(view)
    connection.sendall(page_request(view))
    answer(connection)
    wait_until(lambda: serving_threads() == 0, what="the connection to end")
    err = capfd.readouterr().err
    assert "during processing of request from ('127.0.0.1', " in err  # "occurred", or "happened" before 3.8
    assert "RuntimeError: the page could not be made" in err


@pytest.mark.parametrize(
    "options, message",
    [
        ({"max_connections": 0}, "max_connections must be at least 1, not 0"),
        ({"request_seconds": 0}, "request_seconds must be a positive number of seconds, not 0"),
        ({"request_seconds": float("inf")}, "request_seconds must be a positive number of seconds, not inf"),
    ],
)
def test_bad_limits_are_refused(options, message):
    with pytest.raises(ValueError, match=re.escape(message) + "$"):
        LiveView(**options)


def refusal(view: LiveView, connect, path: str, host: str = "127.0.0.1:{port}", headers: str = "") -> bytes:
    connection = connect(view)
    host = host.format(port=view.port)
    connection.sendall(f"GET {path} HTTP/1.1\r\nHost: {host}\r\n{headers}\r\n".encode())
    return answer(connection)


NO_TOKEN = (
    "This address carries no token, and this browser no cookie of the view: open the address "
    "the runner printed when it started, with its token, as in "
    '"headless.run: live view at http://127.0.0.1:{port}/?token=...". The page takes the '
    "token out of its address bar, so a copied address does not carry it.</p>"
)


@pytest.mark.parametrize(
    "path, host, headers, explained",
    [
        ("/", "127.0.0.1:{port}", "", NO_TOKEN),
        ("/events", "localhost:{port}", "", NO_TOKEN),
        (
            "/?token=not-it",
            "127.0.0.1:{port}",
            "",
            "The token in this address is not the one of this run: open the address the runner printed "
            "when it started (each run makes a new token).</p>",
        ),
        (
            "/?token={token}",
            "attacker.example:{port}",
            "",
            "The view answers only requests addressed to 127.0.0.1:{port}, localhost:{port} or [::1]:{port}.</p>",
        ),
        (
            "/events?token={token}",
            "127.0.0.1:{port}",
            "Origin: http://attacker.example\r\n",
            "The event channel serves only the view's own page.</p>",
        ),
    ],
)
def test_a_refusal_says_why_and_where_the_address_with_its_token_is(serve, connect, path, host, headers, explained):
    view = serve()
    received = refusal(view, connect, path.format(token=view.access.token), host, headers)
    assert received.startswith(b"HTTP/1.0 403 Forbidden\r\n")
    body = received.split(b"\r\n\r\n", 1)[1].decode()
    assert explained.format(port=view.port) in body
    assert "authorization will not help" not in body
    assert view.access.token not in received.decode()


class IdleConnections:
    """``count`` connections that send nothing, each opened again as soon as the view drops it."""

    def __init__(self, view: LiveView, count: int) -> None:
        self.view = view
        self.dropped = 0
        self._stop = threading.Event()
        self._threads = [threading.Thread(target=self._hold, daemon=True) for _ in range(count)]
        for thread in self._threads:
            thread.start()

    def _hold(self) -> None:
        while not self._stop.is_set():
            try:
                connection = socket.create_connection(("127.0.0.1", self.view.port), timeout=10)
            except OSError:
                continue
            with connection:
                connection.settimeout(0.05)
                while not self._stop.is_set():
                    try:
                        if connection.recv(65536) == b"":
                            break
                    except socket.timeout:
                        continue
                    except OSError:
                        break
                self.dropped += 1

    def stop(self) -> None:
        self._stop.set()
        for thread in self._threads:
            thread.join()


def test_idle_connections_reopened_when_dropped_leave_room_for_pages_with_the_token(serve, connect):
    view = serve(max_connections=live_server.MAX_CONNECTIONS, request_seconds=30.0)
    idle = IdleConnections(view, live_server.MAX_CONNECTIONS)
    try:
        wait_until(lambda: serving_threads() == live_server.MAX_CONNECTIONS, what="every place taken")
        answers = []
        for _ in range(20):
            page = connect(view)
            page.sendall(page_request(view))
            answers.append(answer(page).split(b"\r\n", 1)[0])
            page.close()
        assert answers == [b"HTTP/1.0 200 OK"] * 20
        cookie = f"Cookie: headless-live-{view.port}={view.access.token}\r\n"
        assert refusal(view, connect, "/", headers=cookie).startswith(b"HTTP/1.0 200 OK\r\n")
    finally:
        idle.stop()


def test_a_connection_that_sends_nothing_is_dropped_after_a_short_first_byte_deadline(serve, connect):
    view = serve(request_seconds=30.0)
    connection = connect(view)
    started = time.monotonic()
    assert answer(connection, timeout=20) == b""
    assert time.monotonic() - started < live_server.FIRST_BYTE_SECONDS + 2
