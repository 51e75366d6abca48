"""Drawing blocks and refreshes against plain matplotlib with the same hand-over, in one run.

For a 640x480 and a 1920x1080 window, one line of 1,000 points, prints the
median of each path beside its floor and their ratio:

* a chart call, ``Figure.plot(xs, ys)``; floor: plain matplotlib making a
  fresh figure and Agg canvas, ``gca().plot``, ``canvas.draw()``, then the
  hand-over -- goal: not slower than before drawing blocks existed;
* a ``drawing()`` block drawing the same chart; the same floor;
* a ``drawing(keep=True)`` refresh of that line (``line.set_ydata``); floor:
  plain matplotlib's own refresh of a kept figure, ``set_ydata`` and a full
  ``canvas.draw()``, then the hand-over -- goal <= 0.5 at 640x480: the
  refresh draws again only from the line on, on the raster kept from the
  last draw.

The hand-over of every floor is the module's own, written out here:
``np.asarray(canvas.buffer_rgba()).flatten().tolist()`` given to a byte image
provider with the size [width, height]. Change ``hand_over`` with the
module's image display (visualizer/figures/image_display.cpp).

Paths and floors alternate sample by sample, so drift of a shared machine
falls on both; the ratios are the figures. A module built before drawing
blocks existed gets the chart call's line only. ``--quick`` takes 3 samples
per path.

Run with the module importable: ``PYTHONPATH=host python bench/bench_refresh.py [--quick]``.
"""

from __future__ import annotations

import argparse
from typing import Any, List, Tuple

import numpy as np
from matplotlib.backends.backend_agg import FigureCanvasAgg
from matplotlib.figure import Figure as MatplotlibFigure

from timing import paired_medians, row  # puts the headless host on the path

import _data_visualizer  # noqa: E402  (needs the headless host)
import headless  # noqa: E402
import omni.ui as ui  # noqa: E402

POINTS = 1000
# (name, figsize in inches, dpi): the window is figsize * dpi pixels
SIZES = [("640x480", (6.4, 4.8), 100.0), ("1920x1080", (19.2, 10.8), 100.0)]

XS = np.linspace(0.0, 10.0, POINTS)
WAVES = [np.sin(XS + phase) for phase in np.linspace(0.0, 2 * np.pi, 16)]


def hand_over(provider: Any, canvas: FigureCanvasAgg) -> None:
    """What the module does with a drawn canvas: its pixels as a list of ints, to the provider."""
    image = np.asarray(canvas.buffer_rgba())
    provider.set_bytes_data(image.flatten().tolist(), [image.shape[1], image.shape[0]])


class Waves:
    """The next wave at each call, so that every refresh draws new data."""

    def __init__(self) -> None:
        self.index = 0

    def __call__(self) -> np.ndarray:
        self.index = (self.index + 1) % len(WAVES)
        return WAVES[self.index]


def measure(size: Tuple[float, float], dpi: float, repeats: int) -> List[Tuple[str, float, float, str]]:
    headless.reset()
    provider = ui.ByteImageProvider()
    waves = Waves()
    chart = _data_visualizer.Figure("chart", figsize=size, ppu=dpi)

    def plain_chart() -> None:
        figure = MatplotlibFigure(figsize=size, dpi=dpi)
        canvas = FigureCanvasAgg(figure)
        figure.gca().plot(XS, waves())
        canvas.draw()
        hand_over(provider, canvas)

    rows = [("chart call", *paired_medians(lambda: chart.plot(XS, waves()), plain_chart, repeats), "plain chart")]
    if not hasattr(_data_visualizer.Figure, "drawing"):
        return rows

    block = _data_visualizer.Figure("block", figsize=size, ppu=dpi)

    def drawing_block() -> None:
        with block.drawing() as f:
            f.gca().plot(XS, waves())

    rows.append(("drawing() block", *paired_medians(drawing_block, plain_chart, repeats), "plain chart"))

    kept = _data_visualizer.Figure("kept", figsize=size, ppu=dpi)
    with kept.drawing() as f:
        (line,) = f.gca().plot(XS, waves())
    plain_figure = MatplotlibFigure(figsize=size, dpi=dpi)
    plain_canvas = FigureCanvasAgg(plain_figure)
    (plain_line,) = plain_figure.gca().plot(XS, waves())

    def refresh() -> None:
        with kept.drawing(keep=True):
            line.set_ydata(waves())

    def plain_refresh() -> None:
        plain_line.set_ydata(waves())
        plain_canvas.draw()
        hand_over(provider, plain_canvas)

    rows.append(("drawing(keep=True) refresh", *paired_medians(refresh, plain_refresh, repeats), "plain kept refresh"))
    headless.reset()
    return rows


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="3 samples per path")
    repeats = 3 if parser.parse_args().quick else 25
    for name, size, dpi in SIZES:
        print(f"-- {name}, one line of {POINTS:,} points, {repeats} samples per path")
        for path, seconds, floor_seconds, floor in measure(size, dpi, repeats):
            print(row(path, seconds, floor_seconds, floor))


if __name__ == "__main__":
    main()
