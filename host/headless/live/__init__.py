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

The pictures come from ``headless.capture`` (see there for the threads and
what they share): its tap on the script's thread, its renderer drawing the
windows that changed in a drawing process, at most ``rate`` rounds a
second.  The script's thread never touches a socket.  The renderer
publishes each picture on the hub; each browser connection has its own
sender thread and its own pending slots, one per window plus one for the
status, latest wins: a slow or stalled browser holds at most one picture
per window and slows nobody else; one that stops reading for
``SEND_TIMEOUT_SECONDS`` is dropped.

A connection has a thread while it is served, at most ``MAX_CONNECTIONS``
of them.  When all are taken, a new connection takes the place of the
oldest one whose request has not passed the checks (those that sent nothing
first); only when every place holds an admitted request (an open page) is
it answered 503 and closed at once.  Its first byte must come within
``FIRST_BYTE_SECONDS`` and its request line and headers within
``REQUEST_SECONDS`` of its start, not within a timeout per read, so a client
that idles or trickles bytes gives its thread back.  A refused request's
403 page says which check it failed, and for a missing token where the
address with it is printed.  A client that leaves mid-request is not an error: the
script's terminal shows nothing of it.

The parts, one module each: ``access`` (who may read the view), ``hub``
(pictures and the pages to tell) and ``server`` (the loopback server, and
``LiveView``, which ties the capture and the server together).
"""

from .hub import Browser, Hub, PagePictures, sse
from .server import DEFAULT_RATE, HOST, LiveView

__all__ = [
    "DEFAULT_RATE",
    "HOST",
    "Browser",
    "Hub",
    "LiveView",
    "PagePictures",
    "sse",
]
