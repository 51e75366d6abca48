"""The latest picture of every window, and the pages it is sent to."""

from __future__ import annotations

import json
import socket
import threading
from typing import Any, Dict, List, Optional, Tuple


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


class PagePictures:
    """A renderer's sink for the pages: each picture becomes a ``window`` event on the hub."""

    def __init__(self, hub: Hub) -> None:
        self.hub = hub
        self._frames: Dict[int, int] = {}

    def picture(self, key: int, window: Any, png: bytes, width: int, height: int, copy: Any) -> None:
        frame = self._frames[key] = self._frames.get(key, 0) + 1
        about = {"key": key, "visible": True, "title": window.title, "frame": frame, "width": width, "height": height}
        # The picture is base64, which JSON carries as it is: joined, not encoded again.
        head = json.dumps(about, separators=(",", ":"))[:-1].encode("utf-8")
        self.hub.publish(key, b"event: window\ndata: " + head + b',"png":"' + png + b'"}\n\n')

    def hidden(self, key: int, copy: Any) -> None:
        self.hub.publish(key, sse("window", {"key": key, "visible": False}))
