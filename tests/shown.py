"""What the headless toolkit shows: the one window open, the pixels of a figure's picture."""

from __future__ import annotations

from typing import Any

import headless


def only_window() -> Any:
    """The one window the test opened."""
    (window,) = headless.windows()
    return window


def shown_pixels(figure: Any) -> bytes:
    """The pixels the figure's provider holds, checked to be of the window's size."""
    provider = figure._byte_provider
    assert provider.size == [figure._window.width, figure._window.height]
    return bytes(provider.data)
