"""Layout containers: vertical, horizontal and overlay stacks, and frames."""

from __future__ import annotations

from types import TracebackType
from typing import Any, Dict, Optional, Type

from . import _tree
from ._style import style as check_style
from ._tree import Container, constructor
from ._values import boolean, length


class VStack(Container):
    """Children one below the other, in creation order."""

    __slots__ = ("_width", "_height")
    kind = "VStack"

    @constructor
    def __init__(self, *, width: Any = None, height: Any = None) -> None:
        self._width = None if width is None else length(width, "VStack: width")
        self._height = None if height is None else length(height, "VStack: height")


class HStack(Container):
    """Children side by side, left to right in creation order."""

    __slots__ = ("_width", "_height")
    kind = "HStack"

    @constructor
    def __init__(self, *, width: Any = None, height: Any = None) -> None:
        self._width = None if width is None else length(width, "HStack: width")
        self._height = None if height is None else length(height, "HStack: height")


class ZStack(Container):
    """Children over one another in one area, the first created lowest."""

    __slots__ = ("_width", "_height")
    kind = "ZStack"

    @constructor
    def __init__(self, *, width: Any = None, height: Any = None) -> None:
        self._width = None if width is None else length(width, "ZStack: width")
        self._height = None if height is None else length(height, "ZStack: height")


class Frame(Container):
    """A single-child container that sizes and clips its content.

    Opening a frame as a context replaces its content whole: the children it
    had are detached (their ``parent`` becomes None) and what is built inside
    becomes the new content.  This is how a window's content is rebuilt.

    A frame is meant to hold one child.  If more than one is created inside,
    all are kept in ``children`` (so a test can see the mistake) and the frame
    shows the last one only, as a single-child frame does when each new child
    takes the place of the one before.
    """

    __slots__ = ("_width", "_height", "_opaque", "_style", "_window")
    kind = "Frame"

    @constructor
    def __init__(
        self,
        *,
        width: Any = None,
        height: Any = None,
        opaque_for_mouse_events: bool = False,
        style: Optional[Dict[str, Any]] = None,
    ) -> None:
        self._width = None if width is None else length(width, "Frame: width")
        self._height = None if height is None else length(height, "Frame: height")
        self._opaque = boolean(opaque_for_mouse_events, "Frame: opaque_for_mouse_events")
        self._style = check_style(style, "Frame: style")
        self._window: Optional[Any] = None  # a window's content frame is tied to it by _of_window

    @classmethod
    def _of_window(cls, window: Any) -> "Frame":
        """The content frame of ``window``: not created by a script, parent is the window."""
        frame = cls.__new__(cls)
        frame._width = frame._height = None
        frame._opaque = False
        frame._style = None
        frame._window = window
        frame._setup_record((), {}, window)
        return frame

    @property
    def shown_child(self) -> Optional[Any]:
        """The child the frame shows: the last one created inside it."""
        return self._children[-1] if self._children else None

    def __enter__(self) -> Frame:
        self._detach_children()
        super().__enter__()
        return self

    def __exit__(
        self, exc_type: Optional[Type[BaseException]], exc: Optional[BaseException], tb: Optional[TracebackType]
    ) -> None:
        super().__exit__(exc_type, exc, tb)
        if self._window is not None:
            _tree.notify("rebuild", self._window)
