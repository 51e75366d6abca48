"""Byte image providers: the pixel sources of image widgets."""

from __future__ import annotations

import operator
from typing import Any, List, Optional

from . import _tree
from ._values import type_name


class PixelBytes(bytes):
    """Received samples, stored compactly as bytes.

    Compares equal to bytes with the same content and also to a list or tuple
    of the same integers, so a test can write ``provider.data == expected_list``.
    """

    __slots__ = ()

    def __eq__(self, other: object) -> bool:
        if isinstance(other, (list, tuple)):
            if len(other) != len(self):
                return False
            try:
                return bytes(other) == bytes(self)
            except (TypeError, ValueError):
                return False
        return bytes.__eq__(self, other)

    def __ne__(self, other: object) -> bool:
        result = self.__eq__(other)
        return result if result is NotImplemented else not result

    __hash__ = bytes.__hash__

    def __repr__(self) -> str:
        return f"PixelBytes(<{len(self)} samples>)"


class ByteImageProvider:
    """An image source fed with flat lists of 8-bit RGBA samples.

    ``set_bytes_data(data, size)`` replaces the image: ``data`` is a list (or
    tuple) of ints 0..255, the pixels row by row, four samples (red, green,
    blue, alpha) per pixel; ``size`` is ``[width, height]``.

    Data whose length is not ``4 * width * height`` (a two-dimensional array
    flattened, say) is accepted and recorded unchanged, as the caller sent
    it; a renderer shows such an image as a "bad image" placeholder.  Check
    ``is_consistent`` to tell the two apart.

    Inspection: ``data`` (the samples as received, a ``PixelBytes``), ``size``
    (the list [width, height] as received, or None before the first call),
    ``set_bytes_data_calls`` (the number of calls).
    """

    __slots__ = ("_data", "_size", "_calls", "__weakref__")
    kind = "ByteImageProvider"

    def __init__(self) -> None:
        self._data = PixelBytes()
        self._size: Optional[List[int]] = None
        self._calls = 0
        _tree.notify("create", self)

    def set_bytes_data(self, data: List[int], size: List[int]) -> None:
        if not isinstance(data, (list, tuple)):
            raise TypeError(f"set_bytes_data(): data must be a list of ints, not {type_name(data)}")
        size = _checked_size(size)
        try:
            # C-speed check of every sample: bytes() refuses non-integers and
            # integers outside 0..255.
            packed = PixelBytes(data)
        except (TypeError, ValueError):
            raise _bad_sample(data) from None
        self._data = packed
        self._size = size
        self._calls += 1
        _tree.notify("set_bytes_data", self, size)

    # Inspection
    @property
    def data(self) -> PixelBytes:
        return self._data

    @property
    def size(self) -> Optional[List[int]]:
        return None if self._size is None else list(self._size)

    @property
    def set_bytes_data_calls(self) -> int:
        return self._calls

    @property
    def is_consistent(self) -> bool:
        """True when the data holds exactly 4 * width * height samples."""
        return self._size is not None and len(self._data) == 4 * self._size[0] * self._size[1]

    def __repr__(self) -> str:
        return f"<ui.ByteImageProvider size={self._size} at {id(self):#x}>"


def _checked_size(size: Any) -> List[int]:
    message = f"set_bytes_data(): size must be a list [width, height] of two ints of at least 0, not {size!r}"
    if not isinstance(size, (list, tuple)) or len(size) != 2:
        raise TypeError(message)
    checked = []
    for entry in size:
        if isinstance(entry, bool):
            raise TypeError(message)
        try:
            number = operator.index(entry)
        except TypeError:
            raise TypeError(message) from None
        if number < 0:
            raise ValueError(message)
        checked.append(number)
    return checked


def _bad_sample(data: Any) -> Exception:
    for index, sample in enumerate(data):
        if not hasattr(type(sample), "__index__"):
            return TypeError(f"set_bytes_data(): sample {index} must be an int in 0..255, not {type_name(sample)}")
        if not 0 <= operator.index(sample) <= 255:
            return ValueError(f"set_bytes_data(): sample {index} must be in 0..255, not {sample!r}")
    return TypeError("set_bytes_data(): data must be a list of ints in 0..255")
