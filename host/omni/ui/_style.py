"""Style mappings: which keys a widget style may hold and what they mean.

Colours are packed 32-bit integers, alpha in the top byte, then blue, green
and red (0xAABBGGRR); 0 is fully transparent.
"""

from __future__ import annotations

import math
from typing import Any, Dict, Mapping, Optional, Tuple, Union

from ._values import integer, real_number, type_name

COLOR_KEYS = ("background_color", "border_color", "color")
NUMBER_KEYS = ("border_width",)
STYLE_KEYS = COLOR_KEYS + NUMBER_KEYS


def packed_color(value: Any, what: str) -> int:
    number = integer(value, what)
    if not 0 <= number <= 0xFFFFFFFF:
        raise ValueError(f"{what} must be a packed colour 0..0xFFFFFFFF, not {value!r}")
    return number


def style(value: Any, what: str) -> Optional[Dict[str, Union[int, float]]]:
    """Check a style mapping; return a plain copy of it (or None)."""
    if value is None:
        return None
    if not isinstance(value, Mapping):
        raise TypeError(f"{what} must be a dict, not {type_name(value)}")
    checked: Dict[str, Union[int, float]] = {}
    for key, item in value.items():
        if key not in STYLE_KEYS:
            raise ValueError(f"{what}: unknown style key {key!r} (known: {', '.join(STYLE_KEYS)})")
        if key in COLOR_KEYS:
            checked[key] = packed_color(item, f"{what}[{key!r}]")
        else:
            if isinstance(item, bool):
                raise TypeError(f"{what}[{key!r}] must be a real number, not bool")
            real_number(item, f"{what}[{key!r}]")
            if not math.isfinite(float(item)) or float(item) < 0:
                raise ValueError(f"{what}[{key!r}] must be a finite number of at least 0, not {item!r}")
            checked[key] = float(item)
    return checked


def rgba(packed: int) -> Tuple[int, int, int, int]:
    """A packed colour 0xAABBGGRR as an (r, g, b, a) tuple."""
    return (packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF, (packed >> 24) & 0xFF)
