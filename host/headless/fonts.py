"""The one font the renderer uses for labels and window titles."""

from __future__ import annotations

import functools
from typing import TYPE_CHECKING, Union

if TYPE_CHECKING:
    from PIL import ImageFont

FONT_SIZE = 13


@functools.lru_cache(maxsize=None)
def font() -> Union[ImageFont.FreeTypeFont, ImageFont.ImageFont]:
    """Pillow's built-in scalable font, the same on every machine."""
    from PIL import ImageFont

    try:
        return ImageFont.load_default(size=FONT_SIZE)
    except TypeError:  # Pillow before 10.1 has only the fixed bitmap font
        return ImageFont.load_default()


@functools.lru_cache(maxsize=None)
def line_height() -> int:
    """Height of one line of text: ascent plus descent."""
    face = font()
    if hasattr(face, "getmetrics"):
        ascent, descent = face.getmetrics()
        return ascent + descent
    left, top, right, bottom = face.getbbox("Ag")
    return bottom + 2
