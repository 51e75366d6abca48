"""Comparing two pictures of a window, as matplotlib's image comparison does, and showing where they differ.

The measure is the root mean square of the differences of all RGBA samples
(0 to 255): 0 for equal pictures, 255 for opaque white against transparent
black.  Pictures of different sizes are not compared at all.  Rows above
``top`` are left out of both (a title that changes from run to run).
"""

from __future__ import annotations

import functools
import math
from dataclasses import dataclass
from typing import Optional, Tuple

from PIL import Image, ImageChops

#: Colour of the changed pixels in a difference picture; the stronger the change, the brighter.
CHANGED_COLOR = (255, 32, 160)
#: Brightness of the unchanged pixels in a difference picture, from their grey level.
UNCHANGED_SCALE = 0.3


@dataclass(frozen=True)
class Comparison:
    """How a picture differs from the expected one."""

    expected_size: Tuple[int, int]
    actual_size: Tuple[int, int]
    rms: Optional[float] = None  # None when the sizes differ
    changed: int = 0  # pixels with a sample that differs
    compared: int = 0  # pixels compared

    @property
    def same_size(self) -> bool:
        return self.expected_size == self.actual_size

    def within(self, tolerance: float) -> bool:
        return self.rms is not None and self.rms <= tolerance


def _below(picture: Image.Image, top: int) -> Image.Image:
    picture = picture.convert("RGBA") if picture.mode != "RGBA" else picture
    top = min(max(top, 0), picture.height)
    return picture.crop((0, top, picture.width, picture.height)) if top else picture


def _largest_change(difference: Image.Image) -> Image.Image:
    """Per pixel, the largest difference of its four samples (mode L)."""
    return functools.reduce(ImageChops.lighter, difference.split())


def compare(expected: Image.Image, actual: Image.Image, top: int = 0) -> Comparison:
    """Size first, then the RMS of the RGBA sample differences below row ``top``."""
    sizes = (expected.size, actual.size)
    if expected.size != actual.size:
        return Comparison(*sizes)
    expected, actual = _below(expected, top), _below(actual, top)
    pixels = expected.width * expected.height
    if pixels == 0:
        return Comparison(*sizes, rms=0.0)
    difference = ImageChops.difference(expected, actual)
    # The histogram of an RGBA image is 256 counts per band: the sum of the
    # squared differences comes from it without a sample-by-sample loop.
    counts = difference.histogram()
    squares = sum(count * (index % 256) ** 2 for index, count in enumerate(counts) if count)
    unchanged = _largest_change(difference).histogram()[0]
    return Comparison(*sizes, rms=math.sqrt(squares / (4 * pixels)), changed=pixels - unchanged, compared=pixels)


def difference_picture(expected: Image.Image, actual: Image.Image, top: int = 0) -> Image.Image:
    """The expected picture dimmed to grey, each changed pixel in ``CHANGED_COLOR``.

    A changed pixel is at least half as bright as the colour, so that a
    change of one level stands out as well as a large one; rows above
    ``top`` (not compared) are only dimmed.  Both pictures have one size.
    """
    if expected.size != actual.size:
        raise ValueError(f"pictures of different sizes ({expected.size} and {actual.size}) have no difference picture")
    base = expected.convert("RGBA").convert("L").point(lambda level: int(level * UNCHANGED_SCALE))
    picture = Image.merge("RGB", (base, base, base))
    top = min(max(top, 0), expected.height)
    if top == expected.height:
        return picture.convert("RGBA")
    change = _largest_change(ImageChops.difference(_below(expected, top), _below(actual, top)))
    strength = change.point(lambda level: 0 if level == 0 else 128 + (level + 1) // 2)
    mask = change.point(lambda level: 255 if level else 0)
    highlight = Image.merge("RGB", [strength.point(lambda s, c=c: s * c // 255) for c in CHANGED_COLOR])
    picture.paste(highlight, (0, top), mask)
    return picture.convert("RGBA")
