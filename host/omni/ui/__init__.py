"""Headless stand-in for the host's UI toolkit ``omni.ui``.

Windows, layout containers, labels, spacers, rectangles, line plots, byte
image providers and image widgets, with the behaviour scripts rely on:

- ``with container:`` opens a container; widgets created meanwhile become its
  children in creation order.  ``with window.frame:`` (and any ``Frame``)
  replaces the content whole.
- ``Window.visible``, ``Label.text``, ``Plot.scale_min`` and ``Plot.scale_max``
  can be read and written; ``Plot.set_data(*samples)`` and
  ``ByteImageProvider.set_bytes_data(data, [width, height])`` replace data.
- Lengths are pixels (plain numbers) or ``Percent``; styles are dicts with
  ``background_color``, ``border_color``, ``color`` (packed 0xAABBGGRR) and
  ``border_width``.
- Arguments are checked as strictly as a compiled toolkit checks them: a
  wrong kind of value raises TypeError, a value out of range ValueError.

What the toolkit received is inspected through the ``headless`` package,
not through this one.
"""

from ._containers import Frame, HStack, VStack, ZStack
from ._images import ByteImageProvider
from ._values import Alignment, Percent, Type
from ._widgets import ImageWithProvider, Label, Plot, Rectangle, Spacer
from ._window import Window

__all__ = [
    "Alignment",
    "ByteImageProvider",
    "Frame",
    "ImageWithProvider",
    "Label",
    "Percent",
    "Plot",
    "Rectangle",
    "Spacer",
    "Type",
    "HStack",
    "VStack",
    "Window",
    "ZStack",
]
