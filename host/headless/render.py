"""Drawing a window's widget tree into an RGBA image with Pillow.

The boxes come from ``headless.layout``; this module only paints them, each
widget on a layer the size of its visible part, composited in tree order so
that later widgets lie over earlier ones and every frame clips its content.
A plot's line is drawn as a greyscale coverage mask of its visible part
instead, and its colour laid through that mask; the window image is opaque
from the start, so that is the same as compositing a coloured layer.

What each widget looks like:

- title bar: ``TITLE_BAR_COLOR`` with the title in white, left-aligned;
  content area: ``WINDOW_BACKGROUND``;
- label: its current ``text`` in the inherited ``color`` (light grey by
  default), placed in its box by its alignment;
- rectangle: filled with ``background_color`` (nothing if absent), with a
  ``border_color`` border ``border_width`` pixels wide drawn inside the box;
- frame: ``background_color`` if its style has one, then its content, clipped;
- plot: its ``background_color`` if any, then its current samples as an
  antialiased line (``Type.HISTOGRAM``: bars) in its ``color``; the first
  sample at the left edge, the last at the right; ``scale_max`` at the top
  row, ``scale_min`` at the bottom row; a flat range (equal bounds) draws the
  samples as a flat line across the middle; samples that are not finite
  break the line;
- image: the provider's current pixels scaled to the width of its box,
  keeping their aspect (composited by their alpha).  Data whose length does
  not match the size is drawn as a "bad image" placeholder: a dark red box
  with a cross and the sample count.
"""

from __future__ import annotations

import math
from typing import Any, Dict, List, Optional, Sequence, Tuple

from PIL import Image, ImageDraw

from omni.ui import Alignment, Type

from .fonts import font
from .layout import TITLE_BAR_HEIGHT, Box, Placement, color_tuple, layout

TITLE_BAR_COLOR = (52, 52, 56, 255)
TITLE_TEXT_COLOR = (255, 255, 255, 255)
WINDOW_BACKGROUND = (35, 35, 38, 255)
BAD_IMAGE_COLOR = (110, 20, 20, 255)
#: Lines are drawn this many times larger and scaled down, for antialiasing.
SUPERSAMPLE = 4
#: Windows larger than this many pixels are refused rather than allocated.
MAX_PIXELS = 64 * 1024 * 1024
#: Where a sample is drawn, (x, y) in pixels; None where a sample that is not finite breaks the line.
Point = Optional[Tuple[float, float]]


def window_image_size(window: Any) -> Tuple[int, int]:
    return (max(window.width, 1), TITLE_BAR_HEIGHT + window.height)


def render_window(window: Any) -> Image.Image:
    """The window as an RGBA image: title bar on top, then the content area."""
    width, height = window_image_size(window)
    if width * height > MAX_PIXELS:
        raise ValueError(f"window {window.title!r} is too large to render ({window.width}x{window.height})")
    image = Image.new("RGBA", (width, height), WINDOW_BACKGROUND)
    _draw_title_bar(image, window.title)
    for placement in layout(window):
        _draw(image, placement)
    return image


def save_png(window: Any, path: Any) -> None:
    render_window(window).save(path, format="PNG")


def _draw_title_bar(image: Image.Image, title: str) -> None:
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, image.width - 1, TITLE_BAR_HEIGHT - 1), fill=TITLE_BAR_COLOR)
    face = font()
    top, bottom = face.getbbox("Ag")[1], face.getbbox("Ag")[3]
    draw.text((6, (TITLE_BAR_HEIGHT - (bottom - top)) // 2 - top), title, font=face, fill=TITLE_TEXT_COLOR)


def _draw(image: Image.Image, placement: Placement) -> None:
    painter = _PAINTERS.get(placement.widget.kind)
    visible = placement.visible_box
    if painter is None or visible is None:
        return
    painter(image, placement, visible)


def _layer(visible: Box) -> Image.Image:
    return Image.new("RGBA", (visible[2], visible[3]), (0, 0, 0, 0))


def _composite(image: Image.Image, layer: Image.Image, visible: Box) -> None:
    image.alpha_composite(layer, (visible[0], visible[1]))


def _local(box: Box, visible: Box) -> Box:
    """``box`` in the coordinates of a layer placed at ``visible``."""
    return (box[0] - visible[0], box[1] - visible[1], box[2], box[3])


def _style(widget: Any) -> Dict[str, Any]:
    return getattr(widget, "_style", None) or {}


def _fill_background(image: Image.Image, placement: Placement, visible: Box) -> None:
    background = _style(placement.widget).get("background_color")
    if background:
        layer = Image.new("RGBA", (visible[2], visible[3]), color_tuple(background))
        _composite(image, layer, visible)


def _paint_rectangle(image: Image.Image, placement: Placement, visible: Box) -> None:
    style = _style(placement.widget)
    layer = _layer(visible)
    draw = ImageDraw.Draw(layer)
    x, y, w, h = _local(placement.box, visible)
    if w <= 0 or h <= 0:
        return
    corners = (x, y, x + w - 1, y + h - 1)
    background = style.get("background_color")
    if background:
        draw.rectangle(corners, fill=color_tuple(background))
    border = int(round(style.get("border_width", 0)))
    if style.get("border_color") is not None and border > 0:
        draw.rectangle(corners, outline=color_tuple(style["border_color"]), width=border)
    _composite(image, layer, visible)


def _paint_frame(image: Image.Image, placement: Placement, visible: Box) -> None:
    _fill_background(image, placement, visible)


def _text_origin(box: Box, text_size: Tuple[int, int], alignment: Alignment, bbox_top: int) -> Tuple[int, int]:
    x, y, w, h = box
    tw, th = text_size
    horizontal, vertical = alignment.horizontal, alignment.vertical
    tx = x if horizontal == "left" else x + w - tw if horizontal == "right" else x + (w - tw) // 2
    ty = y if vertical == "top" else y + h - th if vertical == "bottom" else y + (h - th) // 2
    return (tx, ty - bbox_top)


def _paint_label(image: Image.Image, placement: Placement, visible: Box) -> None:
    label = placement.widget
    text = label.text
    if not text:
        return
    color = _style(label).get("color", placement.color)
    face = font()
    from .fonts import line_height

    width = int(math.ceil(face.getlength(text))) if hasattr(face, "getlength") else int(face.getbbox(text)[2])
    layer = _layer(visible)
    draw = ImageDraw.Draw(layer)
    origin = _text_origin(_local(placement.box, visible), (width, line_height()), label.alignment, 0)
    draw.text(origin, text, font=face, fill=color_tuple(color))
    _composite(image, layer, visible)


def plot_points(values: Sequence[float], low: float, high: float, box: Box) -> List[Point]:
    """Pixel positions (x, y) of the samples in ``box``, None where a sample breaks the line.

    ``high`` maps to the top row and ``low`` to the bottom row; equal bounds
    put every sample on the middle row.
    """
    x, y, w, h = box
    count = len(values)
    points: List[Point] = []
    low, high = float(low), float(high)
    flat = not (math.isfinite(low) and math.isfinite(high)) or high == low
    for index, value in enumerate(values):
        if not math.isfinite(value):
            points.append(None)
            continue
        px = x + (w - 1) / 2 if count == 1 else x + index * (w - 1) / (count - 1)
        if flat:
            py = y + (h - 1) / 2
        else:
            py = y + (h - 1) * (high - value) / (high - low)
        points.append((px, py))
    return points


def _paint_plot(image: Image.Image, placement: Placement, visible: Box) -> None:
    plot = placement.widget
    _fill_background(image, placement, visible)
    values = plot.values
    if not values:
        return
    color = color_tuple(_style(plot).get("color", placement.color))
    if color[3] == 0:
        return
    # The line's coverage alone is drawn, supersampled, on a greyscale mask
    # of the visible part; the colour is then laid through the reduced mask.
    scale = SUPERSAMPLE
    coverage = Image.new("L", (visible[2] * scale, visible[3] * scale), 0)
    draw = ImageDraw.Draw(coverage)
    bx, by, bw, bh = _local(placement.box, visible)
    big_box = (bx * scale, by * scale, bw * scale, bh * scale)
    points = plot_points(values, plot.scale_min, plot.scale_max, big_box)
    if plot.type is Type.HISTOGRAM:
        _draw_bars(draw, points, big_box, len(values), 255)
    else:
        _draw_polyline(draw, points, 255, width=scale)
    _paint_through(image, color, coverage.reduce(scale), visible)


def _paint_through(image: Image.Image, color: Tuple[int, int, int, int], coverage: Image.Image, visible: Box) -> None:
    """Lays ``color`` over ``image`` at ``visible``, weighted by the greyscale ``coverage``.

    The window image is opaque throughout, so laying an opaque colour through
    coverage times the colour's alpha is the same as compositing the colour
    with that alpha over it.
    """
    alpha = color[3]
    if alpha < 255:
        coverage = coverage.point([(level * alpha + 127) // 255 for level in range(256)])
    corners = (visible[0], visible[1], visible[0] + visible[2], visible[1] + visible[3])
    image.paste(color[:3] + (255,), corners, coverage)


def _draw_polyline(draw: ImageDraw.ImageDraw, points: List[Point], color: Any, width: int) -> None:
    run: List[Tuple[float, float]] = []
    for point in points + [None]:
        if point is not None:
            run.append(point)
            continue
        if len(run) == 1:
            px, py = run[0]
            draw.ellipse((px - width / 2, py - width / 2, px + width / 2, py + width / 2), fill=color)
        elif run:
            draw.line(run, fill=color, width=width, joint="curve")
        run = []


def _draw_bars(draw: ImageDraw.ImageDraw, points: List[Point], box: Box, count: int, color: Any) -> None:
    bar = box[2] / max(count, 1)
    bottom = box[1] + box[3] - 1
    for index, point in enumerate(points):
        if point is None:
            continue
        left = box[0] + index * bar
        draw.rectangle((left, min(point[1], bottom), left + max(bar - 1, 1), bottom), fill=color)


def _paint_image(image: Image.Image, placement: Placement, visible: Box) -> None:
    provider = placement.widget.provider
    size = provider.size
    x, y, w, h = placement.box
    if size is None or w <= 0 or h <= 0:
        return
    if not provider.is_consistent:
        _paint_bad_image(image, placement, visible, len(provider.data), size)
        return
    if size[0] == 0 or size[1] == 0:
        return
    picture = Image.frombuffer("RGBA", (size[0], size[1]), provider.data, "raw", "RGBA", 0, 1)
    if (w, h) != (size[0], size[1]):
        picture = picture.resize((w, h), Image.Resampling.BILINEAR)
    crop = (visible[0] - x, visible[1] - y, visible[0] - x + visible[2], visible[1] - y + visible[3])
    if crop != (0, 0, w, h):
        picture = picture.crop(crop)
    _composite(image, picture, visible)


def _paint_bad_image(image: Image.Image, placement: Placement, visible: Box, samples: int, size: List[int]) -> None:
    layer = _layer(visible)
    draw = ImageDraw.Draw(layer)
    x, y, w, h = _local(placement.box, visible)
    draw.rectangle((x, y, x + w - 1, y + h - 1), fill=BAD_IMAGE_COLOR, outline=(255, 80, 80, 255), width=2)
    draw.line((x, y, x + w - 1, y + h - 1), fill=(255, 80, 80, 255), width=2)
    draw.line((x, y + h - 1, x + w - 1, y), fill=(255, 80, 80, 255), width=2)
    draw.text(
        (x + 6, y + 6), f"bad image: {samples} samples for {size[0]}x{size[1]}", font=font(), fill=(255, 255, 255, 255)
    )
    _composite(image, layer, visible)


_PAINTERS = {
    "Rectangle": _paint_rectangle,
    "Frame": _paint_frame,
    "Label": _paint_label,
    "Plot": _paint_plot,
    "ImageWithProvider": _paint_image,
}
