"""What the runner writes: file names, the windows at the end, and snapshots along the way.

Every picture is named after its window's place in creation order (from
01, two digits at least) and its title, lower case, with letters and digits
kept and every other run of characters one dash (accents are dropped, so
"Native figure: café" is ``native-figure-cafe``): ``01-figure-05-01-33-151815``,
``08-native-figure-live``.  A listing shows the pictures in the order the
script made the windows, and no title can name a path outside the folder.
"""

from __future__ import annotations

import re
import unicodedata
from pathlib import Path
from typing import Any, Callable, Dict, List, Optional, Set, Tuple

from omni.ui import _tree

import headless

_NOT_LETTERS_OR_DIGITS = re.compile(r"[^a-z0-9]+")
#: The longest title part of a name, in characters.
TITLE_LIMIT = 80
#: Digits of a snapshot's number (more when a window has more snapshots).
SNAPSHOT_DIGITS = 4


def title_slug(title: str, limit: int = TITLE_LIMIT) -> str:
    """A title as lower-case letters, digits and single dashes (``window`` if nothing is left)."""
    plain = unicodedata.normalize("NFKD", title).encode("ascii", "ignore").decode("ascii").lower()
    slug = _NOT_LETTERS_OR_DIGITS.sub("-", plain).strip("-")
    return slug[:limit].rstrip("-") or "window"


def picture_name(place: int, title: str) -> str:
    """The name (without suffix) of the pictures of the window made ``place``-th (from 1)."""
    return f"{place:02d}-{title_slug(title)}"


def named_windows(visible_only: bool = True) -> List[Tuple[int, Any, str]]:
    """``(key, window, name)`` of the windows to write, in creation order; ``key`` counts from 0."""
    return [
        (key, window, picture_name(key + 1, window.title))
        for key, window in enumerate(headless.windows())
        if window.visible or not visible_only
    ]


def write_windows(out: Path) -> Tuple[List[Path], List[str]]:
    """Write every visible window as ``<name>.png``; return (paths, failures)."""
    written, failures = [], []
    for _, window, name in named_windows():
        path = out / f"{name}.png"
        try:
            headless.save_png(window, path)
            written.append(path)
        except Exception as error:
            failures.append(f"window {window.title!r} could not be written: {error}")
    return written, failures


def window_of(widget: Any) -> Optional[Any]:
    """The window ``widget`` is shown in, or None when it is in none."""
    while widget is not None and widget.kind != "Window":
        widget = widget.parent
    return widget


def window_touched(op: str, target: Any) -> Optional[Any]:
    """The window a toolkit event changes, or None: the window made, built again, shown or hidden;
    the window of a widget made or given new text, range or samples; the window showing a provider
    given new pixels.  Windows made before the last reset count too (a figure a script keeps)."""
    if op == "destroy":
        return None
    if op == "set_bytes_data":
        for window in list(_tree._every_window):
            if any(image.provider is target for image in headless.find(window, "ImageWithProvider")):
                return window
        return None
    if not hasattr(target, "kind") or not hasattr(target, "parent"):
        return None  # a provider made, or anything else outside the tree
    return window_of(target)


class Changes:
    """Counts the changes of each window that a user sees, and tells ``on_change(window)`` of each.

    A change is an image shown (new pixels for a provider the window shows),
    a panel fed or replaced (new samples for every line plot of one overlay:
    the lines of one native panel), or the window's content built again.
    A label's text, a plot's range or a window shown or hidden are parts of
    such a change or no change of their own.  Use it as a toolkit listener.
    """

    def __init__(self, on_change: Callable[[Any], None]) -> None:
        self.on_change = on_change
        self._fed: Dict[Any, Set[Any]] = {}  # overlay container -> its plots fed since its last change

    def __call__(self, op: str, target: Any, detail: Any) -> None:
        if op == "set_data":
            self._plot_fed(target)
        elif op == "set_bytes_data":
            for window in headless.windows():
                if window.visible and any(
                    image.provider is target for image in headless.find(window, "ImageWithProvider")
                ):
                    self.on_change(window)
        elif op == "rebuild":
            self._fed.clear()  # the panels fed so far are gone
            self.on_change(target)

    def _plot_fed(self, plot: Any) -> None:
        overlay = plot.parent
        window = window_of(overlay)
        if window is None:
            return
        fed = self._fed.setdefault(overlay, set())
        fed.add(id(plot))
        if all(id(line) in fed for line in overlay.children if line.kind == "Plot"):
            fed.clear()
            self.on_change(window)


class Snapshots:
    """``--every N``: after every N-th change of a window, that window as ``<name>-<k>.png``, k = 0001, 0002, ..."""

    def __init__(self, out: Path, every: int) -> None:
        self.out = out
        self.every = every
        self.failures: List[str] = []
        self.written: List[Path] = []
        self._changes: Dict[int, int] = {}
        self.listen = Changes(self._changed)

    def failed(self, error: Exception) -> None:
        """The ``on_error`` of ``listen``: reported once the script has ended."""
        self.failures.append(f"taking a snapshot failed: {error!r}")

    def _changed(self, window: Any) -> None:
        count = self._changes[id(window)] = self._changes.get(id(window), 0) + 1
        if count % self.every:
            return
        place = next(key for key, known in enumerate(headless.windows()) if known is window) + 1
        path = self.out / f"{picture_name(place, window.title)}-{count // self.every:0{SNAPSHOT_DIGITS}d}.png"
        try:
            headless.save_png(window, path)
        except Exception as error:
            self.failures.append(f"snapshot of window {window.title!r} failed: {error}")
            return
        if path not in self.written:
            self.written.append(path)
