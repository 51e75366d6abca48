"""Values of the toolkit: lengths, enumerations, and argument checks.

The checks mirror what a compiled toolkit accepts by conversion: a real
number is anything ``float()`` takes except text; an integer is anything with
``__index__`` except a bool where a count or colour is meant.
"""

from __future__ import annotations

import enum
import math
import operator
from typing import Any, TypeVar, Union, cast


class Alignment(enum.Enum):
    """Where a widget's content sits inside the area it is given."""

    LEFT_TOP = "left_top"
    LEFT_CENTER = "left_center"
    LEFT_BOTTOM = "left_bottom"
    CENTER_TOP = "center_top"
    CENTER = "center"
    CENTER_BOTTOM = "center_bottom"
    RIGHT_TOP = "right_top"
    RIGHT_CENTER = "right_center"
    RIGHT_BOTTOM = "right_bottom"

    def __repr__(self) -> str:
        return f"ui.Alignment.{self.name}"

    @property
    def horizontal(self) -> str:
        """ "left", "center" or "right"."""
        return self.value.split("_")[0]

    @property
    def vertical(self) -> str:
        """ "top", "center" or "bottom"."""
        parts = self.value.split("_")
        return parts[1] if len(parts) > 1 else "center"


class Type(enum.Enum):
    """How a ``Plot`` draws its samples."""

    LINE = "line"
    HISTOGRAM = "histogram"

    def __repr__(self) -> str:
        return f"ui.Type.{self.name}"


class Percent:
    """A length relative to the parent's extent (``Percent(100)`` is all of it)."""

    __slots__ = ("_value",)

    def __init__(self, value: float) -> None:
        self._value: float = real_number(value, "Percent: value")
        if not math.isfinite(float(value)):
            raise ValueError(f"Percent: value must be finite, not {value!r}")

    @property
    def value(self) -> float:
        return self._value

    def resolve(self, parent_extent: float) -> float:
        """The length in pixels inside a parent of ``parent_extent`` pixels."""
        return parent_extent * float(self._value) / 100.0

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Percent):
            return NotImplemented
        return float(self._value) == float(other._value)

    def __hash__(self) -> int:
        return hash(("Percent", float(self._value)))

    def __repr__(self) -> str:
        return f"ui.Percent({self._value!r})"


Length = Union[int, float, Percent]


def type_name(value: Any) -> str:
    return type(value).__name__


def real_number(value: Any, what: str) -> Any:
    """Return ``value`` unchanged if ``float()`` takes it and it is not text."""
    if isinstance(value, (str, bytes, bytearray)):
        raise TypeError(f"{what} must be a real number, not {type_name(value)}")
    try:
        float(value)
    except (TypeError, ValueError):
        raise TypeError(f"{what} must be a real number, not {type_name(value)}") from None
    return value


def integer(value: Any, what: str) -> int:
    """Return ``value`` as an int if it is an integer other than a bool."""
    if isinstance(value, bool):
        raise TypeError(f"{what} must be an int, not bool")
    try:
        return operator.index(value)
    except TypeError:
        raise TypeError(f"{what} must be an int, not {type_name(value)}") from None


def boolean(value: Any, what: str) -> bool:
    if not isinstance(value, bool):
        raise TypeError(f"{what} must be a bool, not {type_name(value)}")
    return value


def text(value: Any, what: str) -> str:
    if not isinstance(value, str):
        raise TypeError(f"{what} must be a str, not {type_name(value)}")
    return value


def length(value: Any, what: str) -> Length:
    """A length: pixels (a finite number, not negative) or a ``Percent``."""
    if isinstance(value, Percent):
        return value
    if isinstance(value, bool) or isinstance(value, (str, bytes, bytearray)):
        raise TypeError(f"{what} must be a number of pixels or a ui.Percent, not {type_name(value)}")
    try:
        pixels = float(value)
    except (TypeError, ValueError):
        raise TypeError(f"{what} must be a number of pixels or a ui.Percent, not {type_name(value)}") from None
    if not math.isfinite(pixels) or pixels < 0:
        raise ValueError(f"{what} must be a finite length of at least 0, not {value!r}")
    return cast(Length, value)  # the caller's own number, as given


E = TypeVar("E", bound=enum.Enum)


def enum_value(value: Any, enum_type: type[E], what: str) -> E:
    if not isinstance(value, enum_type):
        raise TypeError(f"{what} must be a ui.{enum_type.__name__} value, not {type_name(value)}")
    return value
