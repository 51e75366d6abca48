"""Inspection, rendering and running for the headless host.

Kept apart from ``omni.ui`` so that no name here can collide with one a
script uses.

The record
    ``reset()``               forget every window, close every open container.
    ``windows()``             windows created since the last reset, in order.
    ``open_containers()``     containers open as contexts now, outermost first.
    ``describe(widget)``      nested ``(kind, args, kwargs, children)`` tuples.
    ``kinds(widget)``         nested ``(kind, children)``: the shape alone.
    ``find(root, kind)``      every descendant of a kind, in tree order.
    ``dump(widget)``          indented text of a tree, for reading.
    ``record()``              context collecting toolkit events (opt-in).
    ``listening(fn)``         context calling ``fn(op, target, detail)`` per event.
    ``UPDATE_OPS``            the event names that change what a window shows.
    ``freeze(window)``        a frozen copy of a window and its tree, to draw later
                              or elsewhere (it can be pickled).
    ``signature(window)``     what a window's picture depends on: equal signatures,
                              equal pictures.

On every widget and window (plain attributes, never used by scripts)
    ``kind``, ``args``, ``kwargs``, ``parent``, ``children``;
    ``Window.children`` is ``[window.frame]``;
    ``Frame.shown_child``: the child a frame shows (its last one);
    ``Plot.samples`` (tuple as last received), ``Plot.set_data_calls``,
    ``Plot.values`` (the samples as doubles);
    ``ByteImageProvider.data`` (``PixelBytes``: bytes that also compare equal
    to the list of ints received), ``.size`` ([width, height] or None),
    ``.set_bytes_data_calls``, ``.is_consistent``;
    ``ImageWithProvider.provider``; ``Label.alignment``.

Rendering (needs Pillow; imported when first used)
    ``render_window(window)``           an RGBA ``PIL.Image`` of the window.
    ``save_png(window, path)``          the same written as PNG.
    ``headless.layout.layout(window)``  the boxes the renderer paints, and the
                                        layout rules (see ``headless.layout``).
    ``python -m headless.run``          the script runner (see ``headless.run``).
    ``headless.capture``                the windows drawn as they change, off the
                                        script's thread (see there): for the live
                                        view and for ``--animate``.
    ``headless.live``                   the live view in a browser (see there).
    ``headless.snapshots``              a pytest plugin: a test's windows against
                                        stored pictures (see there).
"""

from __future__ import annotations

from typing import TYPE_CHECKING, Any

from omni.ui._frozen import freeze, signature

from ._inspect import (
    UPDATE_OPS,
    describe,
    dump,
    find,
    kinds,
    listening,
    open_containers,
    record,
    reset,
    windows,
)

if TYPE_CHECKING:
    from PIL import Image


def render_window(window: Any, **options: Any) -> Image.Image:
    """Render ``window`` to an RGBA Pillow image (see ``headless.render``)."""
    from .render import render_window as render

    return render(window, **options)


def save_png(window: Any, path: Any, **options: Any) -> None:
    """Render ``window`` and write it to ``path`` as PNG."""
    from .render import save_png as save

    return save(window, path, **options)


__all__ = [
    "UPDATE_OPS",
    "describe",
    "dump",
    "find",
    "freeze",
    "kinds",
    "listening",
    "open_containers",
    "record",
    "render_window",
    "reset",
    "save_png",
    "signature",
    "windows",
]
