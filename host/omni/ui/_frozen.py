"""Frozen copies of windows: each widget copied with its current state.

A copy is for drawing at leisure on another thread or in another process
while the toolkit moves on.  It knows the slots this package gives its
widgets, so it lives here beside them: the slots that tie objects together
are rebuilt between the copies, the construction record is left empty, and
every state value is shared, because the toolkit replaces those values (a
new samples array, new pixel bytes, a new text) and never changes one in
place.
"""

from __future__ import annotations

from typing import Any, Dict, List, Tuple

# Slots that tie objects together; ``freeze`` rebuilds these between copies.
_LINKS = frozenset({"_children", "_parent", "_provider", "_frame", "_window", "__weakref__", "__dict__"})
# The construction record: not drawn, and it may hold live objects (an
# image widget's provider), so copies leave it empty.
_RECORD = frozenset({"_args", "_kwargs"})
# Counters of calls: they change when the same data is sent again.
_COUNTERS = frozenset({"_calls", "_set_data_calls"})
_SLOT_CACHE: Dict[type, Tuple[str, ...]] = {}
_DRAWN_CACHE: Dict[type, Tuple[str, ...]] = {}


def _state_slots(cls: type) -> Tuple[str, ...]:
    names = _SLOT_CACHE.get(cls)
    if names is None:
        found: List[str] = []
        for klass in cls.__mro__:
            slots = klass.__dict__.get("__slots__", ())
            found += [name for name in ((slots,) if isinstance(slots, str) else slots) if name not in _LINKS]
        names = _SLOT_CACHE[cls] = tuple(found)
    return names


def _drawn_slots(cls: type) -> Tuple[str, ...]:
    names = _DRAWN_CACHE.get(cls)
    if names is None:
        names = _DRAWN_CACHE[cls] = tuple(n for n in _state_slots(cls) if n not in _RECORD and n not in _COUNTERS)
    return names


def _copy_state(original: Any) -> Any:
    """A new object of the same class holding the same state, built without its constructor."""
    cls: Any = type(original)
    twin = cls.__new__(cls)
    for name in _state_slots(cls):
        value: Any
        if name in _RECORD:
            value = () if name == "_args" else {}
        else:
            try:
                value = getattr(original, name)
            except AttributeError:
                continue
        setattr(twin, name, value)
    return twin


def _freeze_widget(widget: Any, parent: Any) -> Any:
    twin = _copy_state(widget)
    twin._parent = parent
    twin._children = [_freeze_widget(child, twin) for child in widget._children]
    if hasattr(type(widget), "_window"):
        twin._window = None  # a frame inside the content; the content frame is tied by ``freeze``
    provider = getattr(widget, "_provider", None)
    if provider is not None:
        twin._provider = _copy_state(provider)
    return twin


def freeze(window: Any) -> Any:
    """A frozen copy of ``window`` and its tree.

    Every widget keeps its state and place; the construction record
    (``args``, ``kwargs``) is left empty.  A copy can be pickled.  Only call
    it while the tree is whole (no toolkit call half-way through).
    """
    twin = _copy_state(window)
    frame = _freeze_widget(window._frame, twin)
    frame._window = twin
    twin._frame = frame
    return twin


def signature(window: Any) -> List[Any]:
    """Everything a window's picture depends on, as one flat list.

    Two windows with equal signatures draw the same picture; comparing them
    is cheap because unchanged values are the same objects.
    """
    items: List[Any] = [window.title, window.width, window.height]

    def walk(widget: Any) -> None:
        cls = type(widget)
        items.append(cls)
        items.append(len(widget._children))
        for name in _drawn_slots(cls):
            items.append(getattr(widget, name, None))
        provider = getattr(widget, "_provider", None)
        if provider is not None:
            items.append(provider._data)
            items.append(provider._size)
        for child in widget._children:
            walk(child)

    walk(window._frame)
    return items
