"""Top-level windows."""

from __future__ import annotations

from typing import Any, List

from . import _tree
from ._tree import recorded
from ._containers import Frame
from ._values import boolean, integer, text


def _size(value: Any, what: str) -> int:
    number = integer(value, what)
    if number < 0:
        raise ValueError(f"{what} must be at least 0, not {value!r}")
    return number


class Window(_tree.Constructed):
    """A titled top-level window with one content ``frame``.

    ``title``, ``width`` and ``height`` are fixed at creation; ``visible`` can
    be read and set.  ``with window.frame:`` replaces the content whole.
    Windows are never children of a container, whatever is open when they
    are created.  ``destroy()`` takes the window off the screen and out of
    the window list for good; a second ``destroy()`` does nothing.

    Inspection: ``kind`` ("Window"), ``args``, ``kwargs``, ``parent`` (always
    None) and ``children`` (the content frame).
    """

    __slots__ = ("_title", "_width", "_height", "_visible", "_frame", "_destroyed", "_args", "_kwargs", "__weakref__")
    kind = "Window"

    @recorded
    def __init__(self, title: str, *, width: int = 400, height: int = 300, visible: bool = True) -> None:
        self._title = text(title, "Window: title")
        self._width = _size(width, "Window: width")
        self._height = _size(height, "Window: height")
        self._visible = boolean(visible, "Window: visible")
        self._frame = Frame._of_window(self)
        self._destroyed = False
        _tree._windows.append(self)
        _tree._every_window.add(self)
        _tree.notify("create", self)

    @property
    def title(self) -> str:
        return self._title

    @property
    def width(self) -> int:
        return self._width

    @property
    def height(self) -> int:
        return self._height

    @property
    def visible(self) -> bool:
        return self._visible

    @visible.setter
    def visible(self, value: bool) -> None:
        self._visible = boolean(value, "Window: visible")
        _tree.notify("set", self, ("visible", value))

    @property
    def frame(self) -> Frame:
        return self._frame

    def destroy(self) -> None:
        if self._destroyed:
            return
        self._destroyed = True
        self._visible = False
        if self in _tree._windows:
            _tree._windows.remove(self)
        _tree.notify("destroy", self)

    # Inspection
    @property
    def destroyed(self) -> bool:
        return self._destroyed

    # Inspection, continued (args and kwargs come from Constructed)
    @property
    def parent(self) -> None:
        return None

    @property
    def children(self) -> List[Frame]:
        return [self._frame]

    def __repr__(self) -> str:
        return f"<ui.Window {self._title!r} {self._width}x{self._height} at {id(self):#x}>"
