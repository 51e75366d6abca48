"""The drawing process: frozen windows in, PNG pictures out.

Drawing a window costs milliseconds of mostly Python work; done in the
runner it would compete with the script for the interpreter.  So the
renderer starts a child process (``python -m
headless.capture.drawing_process``) and talks to it over its standard input
and output, nothing else: each request and each reply is a 4-byte big-endian
length and a pickle.

- request: a list of ``(key, window)``, each window a frozen copy
  (``headless.freeze``);
- reply: a list of ``(key, png_base64, width, height, error)`` in the same
  order, ``error`` a text (and the picture None) when a window could not be
  drawn.

Both ends are the runner's own code on a private pipe.  The process runs at
a lower priority than the runner, ignores Ctrl-C (the runner stops it by
closing its input) and ends at end of input.
"""

from __future__ import annotations

import base64
import io
import pickle
import struct
from typing import IO, Any, List, Optional, Tuple

import headless

#: PNG compression of the pictures (for a browser, or decoded again for a GIF): fast over small.
PNG_LEVEL = 1
_HEADER = struct.Struct(">I")
#: One window drawn: ``(key, png_base64, width, height, error)``, the picture or the error.
Drawn = Tuple[Any, Optional[bytes], int, int, Optional[str]]


def draw(windows: List[Tuple[Any, Any]]) -> List[Drawn]:
    """Draw each ``(key, window)``: ``(key, png_base64, width, height, error)``."""
    results: List[Drawn] = []
    for key, window in windows:
        try:
            picture = headless.render_window(window)
            buffer = io.BytesIO()
            picture.save(buffer, format="PNG", compress_level=PNG_LEVEL)
            results.append((key, base64.b64encode(buffer.getvalue()), picture.width, picture.height, None))
        except Exception as error:
            results.append((key, None, 0, 0, f"{type(error).__name__}: {error}"))
    return results


def write_message(stream: IO[bytes], value: Any) -> None:
    payload = pickle.dumps(value, protocol=pickle.HIGHEST_PROTOCOL)
    stream.write(_HEADER.pack(len(payload)) + payload)
    stream.flush()


def read_message(stream: IO[bytes]) -> Optional[Any]:
    """The next message, or None at the end of the stream."""
    header = _read_exactly(stream, _HEADER.size)
    if header is None:
        return None
    payload = _read_exactly(stream, _HEADER.unpack(header)[0])
    if payload is None:
        raise EOFError("the stream ended inside a message")
    return pickle.loads(payload)


def _read_exactly(stream: IO[bytes], size: int) -> Optional[bytes]:
    chunks: List[bytes] = []
    left = size
    while left:
        chunk = stream.read(left)
        if not chunk:
            if left == size:
                return None
            raise EOFError("the stream ended inside a message")
        chunks.append(chunk)
        left -= len(chunk)
    return b"".join(chunks)
