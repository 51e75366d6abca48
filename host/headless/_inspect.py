"""Reading the toolkit's record: windows, trees, and toolkit events."""

from __future__ import annotations

import contextlib
from typing import Any, Callable, Iterator, List, Optional, Tuple

from omni.ui import _tree

#: Events that change what a window shows; the runner counts these.
UPDATE_OPS = frozenset({"set", "set_data", "set_bytes_data", "rebuild"})


def reset() -> None:
    """Forget every window and close every open container."""
    _tree._windows.clear()
    _tree._open.clear()


def windows() -> List[Any]:
    """The windows created since the last reset, in creation order."""
    return list(_tree._windows)


def open_containers() -> List[Any]:
    """The containers open as contexts right now, outermost first."""
    return list(_tree._open)


def describe(widget: Any) -> Tuple[Any, ...]:
    """The tree under ``widget`` as nested ``(kind, args, kwargs, children)`` tuples.

    ``args`` and ``kwargs`` are the constructor arguments exactly as passed;
    ``children`` is a list of the same 4-tuples.  A window's one child is its
    content frame.  Compare a whole tree in one assertion::

        assert describe(window.frame) == ("Frame", (), {}, [
            ("VStack", (), {}, [("ImageWithProvider", (provider,), {}, [])]),
        ])
    """
    return (widget.kind, widget.args, widget.kwargs, [describe(child) for child in widget.children])


def kinds(widget: Any) -> Tuple[Any, ...]:
    """The shape of the tree alone: ``(kind, [children...])`` nested."""
    return (widget.kind, [kinds(child) for child in widget.children])


def find(root: Any, kind: str) -> List[Any]:
    """Every descendant of ``root`` (not ``root`` itself) of ``kind``, in tree order."""
    found: List[Any] = []

    def walk(node: Any) -> None:
        for child in node.children:
            if child.kind == kind:
                found.append(child)
            walk(child)

    walk(root)
    return found


def _brief(value: Any) -> str:
    text = repr(value)
    return text if len(text) <= 60 else text[:57] + "..."


def dump(widget: Any) -> str:
    """An indented, human-readable text of the tree under ``widget``.

    Long argument lists (a plot's samples) are shortened; current state
    (label text, plot range and sample count, provider size) is shown too.
    """
    lines: List[str] = []

    def state(node: Any) -> str:
        if node.kind == "Window":
            return f" visible={node.visible}"
        if node.kind == "Label":
            return f" text={node.text!r}"
        if node.kind == "Plot":
            return f" scale={node.scale_min!r}..{node.scale_max!r} samples={len(node.samples)}"
        if node.kind == "ImageWithProvider":
            provider = node.provider
            return f" provider size={provider.size} samples={len(provider.data)}"
        return ""

    def walk(node: Any, depth: int) -> None:
        args = node.args
        if node.kind == "Plot" and len(args) > 3:
            shown = [repr(a) for a in args[:3]] + [f"<{len(args) - 3} samples>"]
        else:
            shown = [_brief(a) for a in args]
        shown += [f"{name}={_brief(value)}" for name, value in node.kwargs.items()]
        lines.append(f"{'  ' * depth}{node.kind}({', '.join(shown)}){state(node)}")
        for child in node.children:
            walk(child, depth + 1)

    walk(widget, 0)
    return "\n".join(lines)


@contextlib.contextmanager
def listening(
    listener: Callable[[str, Any, Any], None], on_error: Optional[Callable[[Exception], None]] = None
) -> Iterator[None]:
    """Call ``listener(op, target, detail)`` for every toolkit event inside the block.

    The listener runs inside the toolkit call that made the change; what it
    raises never reaches that call: it goes to ``on_error(error)``, or by
    default to ``sys.unraisablehook`` (printed to standard error).

    Events: ``create`` (a widget, window or provider was made), ``enter`` and
    ``exit`` (a container's context), ``set`` (detail ``(name, value)`` for
    ``text``, ``visible``, ``scale_min``, ``scale_max``), ``set_data``
    (detail: the samples), ``set_bytes_data`` (detail: the size),
    ``rebuild`` (a window's content frame was closed; target: the window)
    and ``destroy`` (a window was destroyed and left the window list).
    """
    entry = (listener, on_error if on_error is not None else _tree.unraisable)
    _tree._listeners.append(entry)
    try:
        yield
    finally:
        _tree._listeners.remove(entry)


@contextlib.contextmanager
def record() -> Iterator[List[Tuple[str, Any, Any]]]:
    """Collect the toolkit events inside the block as ``(op, target, detail)`` tuples.

    Opt-in and scoped: nothing is recorded outside such a block.
    """
    events: List[Tuple[str, Any, Any]] = []
    with listening(lambda op, target, detail: events.append((op, target, detail))):
        yield events
