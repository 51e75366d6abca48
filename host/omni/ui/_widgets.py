"""Leaf widgets: spacers, labels, rectangles, line plots and image widgets."""

from __future__ import annotations

from array import array
from typing import Any, Dict, Optional, Tuple

from . import _tree
from ._images import ByteImageProvider
from ._style import style as check_style
from ._tree import Widget, constructor
from ._values import Alignment, Type, enum_value, length, real_number, text, type_name


class _Sized(Widget):
    """A leaf widget with an optional width, height and style."""

    __slots__ = ("_width", "_height", "_style")

    def _set_box(self, width: Any, height: Any, style: Any) -> None:
        self._width = None if width is None else length(width, f"{self.kind}: width")
        self._height = None if height is None else length(height, f"{self.kind}: height")
        self._style = check_style(style, f"{self.kind}: style")


class Spacer(_Sized):
    """Empty space of the given size."""

    __slots__ = ()
    kind = "Spacer"

    @constructor
    def __init__(self, *, width: Any = None, height: Any = None) -> None:
        self._set_box(width, height, None)


class Label(_Sized):
    """One line of text; ``text`` can be rewritten."""

    __slots__ = ("_text", "_alignment")
    kind = "Label"

    @constructor
    def __init__(
        self,
        text: str,
        *,
        width: Any = None,
        height: Any = None,
        alignment: Alignment = Alignment.LEFT_CENTER,
        style: Optional[Dict[str, Any]] = None,
    ) -> None:
        self._text = _text_value(text)
        self._alignment = enum_value(alignment, Alignment, "Label: alignment")
        self._set_box(width, height, style)

    @property
    def text(self) -> str:
        return self._text

    @text.setter
    def text(self, value: str) -> None:
        self._text = _text_value(value)
        _tree.notify("set", self, ("text", value))

    @property
    def alignment(self) -> Alignment:
        return self._alignment


def _text_value(value: Any) -> str:
    return text(value, "Label: text")


class Rectangle(_Sized):
    """A filled area with a border, covering the area it is given."""

    __slots__ = ()
    kind = "Rectangle"

    @constructor
    def __init__(self, *, width: Any = None, height: Any = None, style: Optional[Dict[str, Any]] = None) -> None:
        self._set_box(width, height, style)


def _checked_samples(samples: Tuple[float, ...]) -> array[float]:
    """The samples as doubles; a clear TypeError names the first bad one.

    ``array('d', ...)`` converts at C speed and takes exactly what ``float()``
    takes apart from text; only a failure walks the samples one by one.
    """
    try:
        return array("d", samples)
    except (TypeError, ValueError, OverflowError):
        for index, sample in enumerate(samples):
            real_number(sample, f"Plot: sample {index}")
        raise


class Plot(_Sized):
    """A line chart of its samples, scaled between ``scale_min`` and ``scale_max``.

    Inspection: ``samples`` is the tuple of samples exactly as last received
    (by the constructor or ``set_data``), ``set_data_calls`` counts the
    ``set_data`` calls.  ``scale_min`` and ``scale_max`` read back exactly
    what was last given.
    """

    __slots__ = ("_type", "_scale_min", "_scale_max", "_samples", "_values", "_set_data_calls")
    kind = "Plot"

    @constructor
    def __init__(
        self,
        type: Type,
        scale_min: float,
        scale_max: float,
        *samples: float,
        width: Any = None,
        height: Any = None,
        style: Optional[Dict[str, Any]] = None,
    ) -> None:
        self._type = enum_value(type, Type, "Plot: type")
        self._scale_min = real_number(scale_min, "Plot: scale_min")
        self._scale_max = real_number(scale_max, "Plot: scale_max")
        self._values = _checked_samples(samples)
        self._samples = samples
        self._set_data_calls = 0
        self._set_box(width, height, style)

    @property
    def type(self) -> Type:
        return self._type

    @property
    def scale_min(self) -> Any:
        return self._scale_min

    @scale_min.setter
    def scale_min(self, value: float) -> None:
        self._scale_min = real_number(value, "Plot: scale_min")
        _tree.notify("set", self, ("scale_min", value))

    @property
    def scale_max(self) -> Any:
        return self._scale_max

    @scale_max.setter
    def scale_max(self, value: float) -> None:
        self._scale_max = real_number(value, "Plot: scale_max")
        _tree.notify("set", self, ("scale_max", value))

    def set_data(self, *samples: float) -> None:
        """Replace the samples; each sample is one argument, oldest first."""
        self._values = _checked_samples(samples)
        self._samples = samples
        self._set_data_calls += 1
        _tree.notify("set_data", self, samples)

    # Inspection
    @property
    def samples(self) -> Tuple[float, ...]:
        return self._samples

    @property
    def set_data_calls(self) -> int:
        return self._set_data_calls

    @property
    def values(self) -> array[float]:
        """The samples as doubles (what is drawn)."""
        return self._values


class ImageWithProvider(_Sized):
    """Shows its provider's current image and follows its later updates."""

    __slots__ = ("_provider",)
    kind = "ImageWithProvider"

    @constructor
    def __init__(
        self,
        provider: ByteImageProvider,
        *,
        width: Any = None,
        height: Any = None,
        style: Optional[Dict[str, Any]] = None,
    ) -> None:
        if not isinstance(provider, ByteImageProvider):
            raise TypeError(f"ImageWithProvider: provider must be a ui.ByteImageProvider, not {type_name(provider)}")
        self._provider = provider
        self._set_box(width, height, style)

    @property
    def provider(self) -> ByteImageProvider:
        return self._provider
