"""The windows at one moment, frozen, for drawing away from the script's thread."""

from __future__ import annotations

import time
from typing import Any, List, Tuple

import headless


class Copy:
    """The windows at one moment: ``(key, window)`` with ``window`` frozen, or None when hidden.

    ``key`` is the window's place in creation order; ``version`` the number
    of toolkit events seen when it was taken, ``taken`` its ``time.monotonic()``.
    """

    __slots__ = ("version", "windows", "taken")

    def __init__(self, version: int, windows: List[Tuple[int, Any]], taken: float) -> None:
        self.version = version
        self.windows = windows
        self.taken = taken


def copy_windows(version: int) -> Copy:
    """Freeze every visible window; only call while the tree is whole."""
    return Copy(
        version,
        [(key, headless.freeze(window) if window.visible else None) for key, window in enumerate(headless.windows())],
        time.monotonic(),
    )
