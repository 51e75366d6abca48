"""Where every widget of a window goes: boxes in window-image pixels.

Layout rules (the renderer draws exactly these boxes):

- The window image is the window's width by a title bar of ``TITLE_BAR_HEIGHT``
  plus the window's height.  The content area below the title bar is the box
  of the window's ``frame``; nothing is drawn outside it.
- Lengths: a plain number is pixels; ``ui.Percent(p)`` is p percent of the
  parent's extent along the same axis.
- Widths: a width that is not given, or 0, takes the full width the parent
  offers.  Widgets start at the parent's left edge.
- Heights: a height of 0 means "as tall as the content" (``VStack(height=0)``
  sizes to its children).  A height that is not given is also the content's
  height inside a ``VStack``; inside a ``Frame``, a ``ZStack`` or a window,
  widgets that can stretch (stacks, frames, rectangles, spacers, plots,
  labels) fill the height they are given instead.
- Content heights: a label is its font's line height; a spacer, a rectangle
  and an empty stack are 0; a plot is ``PLOT_HEIGHT``; an image is the width
  it gets times its provider's height over width (it keeps its aspect), 0
  before the provider has a size; a ``VStack`` is the sum of its children, a
  ``ZStack`` the tallest child, a ``Frame`` its shown child.
- ``HStack`` places children left to right in creation order: a child with a
  width of its own gets it, the others share what is left equally; it is as
  tall as its tallest child.
- ``VStack`` places children top to bottom in creation order; ``ZStack``
  places them all at its own top-left corner, the first created lowest.  A
  ``Frame`` shows its last child and clips everything inside to its box.
- ``Percent`` heights inside a ``VStack`` are relative to the stack's height.

Text colour and line colour (style key ``color``) are inherited from the
nearest container that sets one, the way a toolkit style cascades.
"""

from __future__ import annotations

from dataclasses import dataclass
from typing import Any, Dict, List, Optional, Tuple

from omni.ui import Percent
from omni.ui._style import rgba

from .fonts import line_height

TITLE_BAR_HEIGHT = 22
PLOT_HEIGHT = 100
DEFAULT_TEXT_COLOR = 0xFFCCCCCC
DEFAULT_LINE_COLOR = 0xFFCCCCCC

Box = Tuple[int, int, int, int]  # x, y, width, height

_STRETCHY = {"VStack", "HStack", "ZStack", "Frame", "Rectangle", "Spacer", "Plot", "Label"}
_CONTAINERS = {"VStack", "HStack", "ZStack", "Frame"}


@dataclass
class Placement:
    """One widget to draw: its box, the clip box it lies in, its inherited colour."""

    widget: Any
    box: Box
    clip: Box
    color: int

    @property
    def visible_box(self) -> Optional[Box]:
        return intersect(self.box, self.clip)


def intersect(a: Box, b: Box) -> Optional[Box]:
    x0, y0 = max(a[0], b[0]), max(a[1], b[1])
    x1, y1 = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    if x1 <= x0 or y1 <= y0:
        return None
    return (x0, y0, x1 - x0, y1 - y0)


def _resolve(value: Any, extent: float) -> Optional[float]:
    """A length in pixels, or None for "not given / 0" (content size)."""
    if value is None:
        return None
    if isinstance(value, Percent):
        return value.resolve(extent)
    pixels = float(value)
    return None if pixels == 0 else pixels


def _own_width(widget: Any) -> Any:
    return getattr(widget, "_width", None)


def _own_height(widget: Any) -> Any:
    return getattr(widget, "_height", None)


def width_of(widget: Any, available: int) -> int:
    pixels = _resolve(_own_width(widget), available)
    return available if pixels is None else int(round(pixels))


def _children(widget: Any) -> List[Any]:
    if widget.kind == "Frame":
        shown = widget.shown_child
        return [] if shown is None else [shown]
    return widget.children if widget.kind in _CONTAINERS else []


def content_height(widget: Any, width: int, available: int) -> int:
    """The height the widget's content needs when it is ``width`` wide."""
    kind = widget.kind
    if kind == "Label":
        return line_height()
    if kind == "Plot":
        return PLOT_HEIGHT
    if kind == "ImageWithProvider":
        size = widget.provider.size
        if not size or size[0] <= 0 or size[1] <= 0:
            return 0
        return int(round(width * size[1] / size[0]))
    if kind == "VStack":
        return sum(height_of(child, width_of(child, width), available, fill=False) for child in widget.children)
    if kind == "HStack":
        return max(
            (
                height_of(child, child_width, available, fill=False)
                for child, child_width in zip(widget.children, _row_widths(widget, width))
            ),
            default=0,
        )
    if kind in ("ZStack", "Frame"):
        return max(
            (height_of(child, width_of(child, width), available, fill=False) for child in _children(widget)),
            default=0,
        )
    return 0


def height_of(widget: Any, width: int, available: int, fill: bool) -> int:
    """The height the widget takes in a parent offering ``available`` pixels.

    ``fill`` is true inside frames, overlay stacks and windows, where a widget
    without a height of its own stretches to the height offered.
    """
    given = _own_height(widget)
    pixels = _resolve(given, available)
    if pixels is not None:
        return int(round(pixels))
    if fill and given is None and widget.kind in _STRETCHY:
        return available
    return content_height(widget, width, available)


def layout(window: Any) -> List[Placement]:
    """Every widget of ``window`` that is drawn, in drawing order (lowest first)."""
    content: Box = (0, TITLE_BAR_HEIGHT, window.width, window.height)
    placements: List[Placement] = []
    _place_children(window.frame, content, content, DEFAULT_TEXT_COLOR, placements, fill=True)
    return placements


def _inherited_color(widget: Any, color: int) -> int:
    style = getattr(widget, "_style", None)
    if widget.kind in _CONTAINERS and style and "color" in style:
        inherited: int = style["color"]
        return inherited
    return color


def _place(widget: Any, box: Box, clip: Box, color: int, out: List[Placement]) -> None:
    out.append(Placement(widget, box, clip, color))
    kind = widget.kind
    if kind not in _CONTAINERS:
        return
    inner_color = _inherited_color(widget, color)
    if kind == "Frame":
        inner_clip = intersect(box, clip)
        if inner_clip is None:
            return
        _place_children(widget, box, inner_clip, inner_color, out, fill=True)
    elif kind == "ZStack":
        _place_children(widget, box, clip, inner_color, out, fill=True)
    elif kind == "HStack":
        _place_row(widget, box, clip, inner_color, out)
    else:
        _place_column(widget, box, clip, inner_color, out)


def _place_children(widget: Any, box: Box, clip: Box, color: int, out: List[Placement], fill: bool) -> None:
    x, y, width, height = box
    for child in _children(widget):
        child_width = width_of(child, width)
        child_height = height_of(child, child_width, height, fill=fill)
        _place(child, (x, y, child_width, child_height), clip, color, out)


def _place_column(widget: Any, box: Box, clip: Box, color: int, out: List[Placement]) -> None:
    x, y, width, height = box
    for child in widget.children:
        child_width = width_of(child, width)
        child_height = height_of(child, child_width, height, fill=False)
        _place(child, (x, y, child_width, child_height), clip, color, out)
        y += child_height


def _row_widths(widget: Any, width: int) -> List[int]:
    """The widths of an HStack's children: their own, the rest shared equally."""
    own = [_resolve(_own_width(child), width) for child in widget.children]
    given = sum(int(round(pixels)) for pixels in own if pixels is not None)
    sharing = sum(1 for pixels in own if pixels is None)
    share = max(0, width - given) // sharing if sharing else 0
    return [share if pixels is None else int(round(pixels)) for pixels in own]


def _place_row(widget: Any, box: Box, clip: Box, color: int, out: List[Placement]) -> None:
    x, y, width, height = box
    for child, child_width in zip(widget.children, _row_widths(widget, width)):
        child_height = height_of(child, child_width, height, fill=True)
        _place(child, (x, y, child_width, child_height), clip, color, out)
        x += child_width


def boxes(window: Any) -> Dict[int, Box]:
    """``{id(widget): box}`` for every placed widget (handy in tests)."""
    return {id(p.widget): p.box for p in layout(window)}


def color_tuple(packed: int) -> Tuple[int, int, int, int]:
    return rgba(packed)
