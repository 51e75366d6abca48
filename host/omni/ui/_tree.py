"""The widget tree: the stack of open containers, parenting, and the record.

Every widget created while a container is open as a context becomes that
container's child, in creation order; one created while no container is open
has no parent.  Leaving a context always makes the previous container current
again, also when an exception passes, and never swallows the exception.

Each widget records what it was built from (``kind``, ``args``, ``kwargs``)
and where it sits (``parent``, ``children``).  These inspection names never
collide with the toolkit names scripts use (``text``, ``visible``,
``scale_min``, ``scale_max``, ``frame``, ``set_data``, ``set_bytes_data``).

Nothing here keeps a log that grows with time: the tree holds what is shown,
the window list holds the windows created since the last reset, and toolkit
events reach only the listeners registered at that moment.

A listener runs inside the toolkit call that made the change, so nothing it
raises may escape into that call (a script's ``label.text = ...`` must not
fail because a snapshot could not be drawn): ``notify`` hands the error to
the listener's own ``on_error`` and goes on with the next listener.  Only
errors that are not ``Exception``s (Ctrl-C) pass through.
"""

from __future__ import annotations

import functools
import sys
import traceback
import weakref
from types import TracebackType
from typing import Any, Callable, Dict, List, Optional, Tuple, Type

# Containers currently open as contexts, innermost last.
_open: List["Container"] = []
# Windows created since the last reset, in creation order.
_windows: List[Any] = []
# Every window not yet collected, reset or not: a window made before a reset
# can still be changed (a figure a script keeps) and must be found then.
_every_window: "weakref.WeakSet[Any]" = weakref.WeakSet()
Listener = Callable[[str, Any, Any], None]
ErrorHandler = Callable[[Exception], None]
# ``(listener, on_error)``: ``listener(op, target, detail)`` is told about
# every toolkit event, ``on_error(error)`` about what it raised.
_listeners: List[Tuple[Listener, ErrorHandler]] = []


def unraisable(error: Exception) -> None:
    """The default ``on_error``: Python's hook for errors nobody can be handed (pytest reports them)."""
    hook = getattr(sys, "unraisablehook", None)
    if hook is None:  # before Python 3.8
        traceback.print_exception(type(error), error, error.__traceback__, file=sys.stderr)
        return
    hook(_Unraisable(type(error), error, error.__traceback__, "a toolkit listener failed", None))


class _Unraisable:
    """What ``sys.unraisablehook`` expects: the fields of ``sys.UnraisableHookArgs``."""

    __slots__ = ("exc_type", "exc_value", "exc_traceback", "err_msg", "object")

    def __init__(self, exc_type: type, exc_value: Exception, exc_traceback: Any, err_msg: str, obj: Any) -> None:
        self.exc_type, self.exc_value, self.exc_traceback = exc_type, exc_value, exc_traceback
        self.err_msg, self.object = err_msg, obj


def notify(op: str, target: Any, detail: Any = None) -> None:
    """Tell every listener about an event; what one raises goes to its ``on_error``, never to the caller."""
    for listener, on_error in tuple(_listeners):
        try:
            listener(op, target, detail)
        except Exception as error:
            try:
                on_error(error)
            except Exception as second:
                unraisable(second)


def current_container() -> Optional["Container"]:
    return _open[-1] if _open else None


class Constructed:
    """The record of a construction, shared by widgets and windows; the
    subclass holds `_args` and `_kwargs` in its slots."""

    __slots__ = ()
    _args: Tuple[Any, ...]
    _kwargs: Dict[str, Any]

    @property
    def args(self) -> Tuple[Any, ...]:
        """Positional constructor arguments, exactly as passed."""
        return self._args

    @property
    def kwargs(self) -> Dict[str, Any]:
        """Keyword constructor arguments, exactly as passed (a copy of the dict)."""
        return dict(self._kwargs)


class Widget(Constructed):
    """Base of every widget: the record of its construction and its place."""

    __slots__ = ("_args", "_kwargs", "_parent", "_children", "__weakref__")
    kind = "Widget"
    _parent: Optional[Any]
    _children: List[Widget]

    @property
    def parent(self) -> Optional[Any]:
        return self._parent

    @property
    def children(self) -> List[Widget]:
        """Current children in creation order (a new list each time)."""
        return list(self._children)

    def _setup_record(self, args: Tuple[Any, ...], kwargs: Dict[str, Any], parent: Optional[Any]) -> None:
        self._args = args
        self._kwargs = kwargs
        self._parent = parent
        self._children = []

    def __repr__(self) -> str:
        return f"<ui.{self.kind} at {id(self):#x}>"


def constructor(init: Callable[..., None]) -> Callable[..., None]:
    """Wrap a widget's ``__init__``: check and build first, then record and attach.

    A construction that fails leaves nothing in the tree.
    """

    @functools.wraps(init)
    def __init__(self: Widget, *args: Any, **kwargs: Any) -> None:
        init(self, *args, **kwargs)
        parent = current_container()
        self._setup_record(args, kwargs, parent)
        if parent is not None:
            parent._children.append(self)
        notify("create", self)

    return __init__


def recorded(init: Callable[..., None]) -> Callable[..., None]:
    """Wrap an ``__init__`` so that it records its arguments once it succeeds."""

    @functools.wraps(init)
    def __init__(self: Any, *args: Any, **kwargs: Any) -> None:
        init(self, *args, **kwargs)
        self._args = args
        self._kwargs = kwargs

    return __init__


class Container(Widget):
    """A widget that other widgets are built into by opening it as a context."""

    __slots__ = ()

    def __enter__(self) -> "Container":
        _open.append(self)
        notify("enter", self)
        return self

    def __exit__(
        self, exc_type: Optional[Type[BaseException]], exc: Optional[BaseException], tb: Optional[TracebackType]
    ) -> None:
        # Pop this container wherever it is, so a badly nested exit still
        # leaves the stack sound; never raise here and never swallow.
        for index in range(len(_open) - 1, -1, -1):
            if _open[index] is self:
                del _open[index:]
                break
        notify("exit", self)

    def _detach_children(self) -> None:
        for child in self._children:
            child._parent = None
        self._children = []
