"""The first run of the module in each real interpreter `make portable` starts
(tools/portable/real_runs.py): a chart, a live panel and the headless host's
pictures of their windows, each checked against what this interpreter's own
matplotlib and toolkit stand-in give. It prints one line per check, the same
lines on every platform but the first, and exits with status 1 at the first
difference.

    python smoke.py OUT     # with host/ and the module on the path; writes OUT/*.png
"""

from __future__ import annotations

import pathlib
import platform
import struct
import sys
from typing import Any, List

import matplotlib
import numpy as np
from matplotlib.backends.backend_agg import FigureCanvasAgg
from matplotlib.figure import Figure as MatplotlibFigure

import headless
from headless.render import TITLE_BAR_HEIGHT

import _data_visualizer


class SmokeError(Exception):
    pass


def expect(condition: bool, what: str) -> None:
    if not condition:
        raise SmokeError(what)


def chart() -> Any:
    """A line chart at a size of its own: the pixels that reach the provider are
    the bytes matplotlib's Agg renderer draws for the same call."""
    figure = _data_visualizer.Figure("smoke", figsize=(4, 3), ppu=80)
    data = [1.0, 3.0, 2.0, 5.0, 4.0]
    figure.plot(data, title="smoke")
    reference = MatplotlibFigure(figsize=(4, 3), dpi=80)
    canvas = FigureCanvasAgg(reference)
    axes = reference.add_subplot()
    axes.plot(data)
    axes.set_title("smoke")
    canvas.draw()
    expected = bytes(np.asarray(canvas.buffer_rgba()))
    provider = figure._byte_provider
    expect(provider.size == [320, 240], f"the chart's provider is {provider.size}, not [320, 240]")
    expect(bytes(provider.data) == expected, "the chart's pixels differ from matplotlib's own render")
    print("smoke: chart 'Figure: smoke': 320 x 240 pixels, byte for byte matplotlib's own render")
    return figure


def live_panel() -> Any:
    """A two-line panel fed one sample at a time: its plots hold the last
    window of samples, and its range follows them."""
    live = _data_visualizer.NativeFigure("live")
    panel = live.add_plot(title="signal", lines=2, window_size=50)
    for step in range(120):
        panel.add_data([np.sin(step / 10), float(step)])
    plots = panel._plots
    expect(len(plots) == 2, f"the panel has {len(plots)} plots, not 2")
    sines = [float(np.sin(step / 10)) for step in range(70, 120)]
    steps = [float(step) for step in range(70, 120)]
    expect(list(plots[0].values) == sines, "line 0 does not hold the last 50 samples")
    expect(list(plots[1].values) == steps, "line 1 does not hold the last 50 samples")
    scales = [(float(plot.scale_min), float(plot.scale_max)) for plot in plots]
    expect(scales == [(min(sines), 119.0)] * 2, f"the plots' ranges are {scales}")
    labels = (panel._label_max.text, panel._label_min.text)
    expect(labels == ("119.0", "-1.0"), f"the range labels are {labels}")
    print(f"smoke: live panel 'signal': 2 lines of the last 50 of 120 samples, range {labels[1]} to {labels[0]}")
    return live


def png_size(path: pathlib.Path) -> List[int]:
    header = path.read_bytes()[:24]
    expect(header[:8] == b"\x89PNG\r\n\x1a\n", f"{path.name} is not a PNG file")
    return list(struct.unpack(">II", header[16:24]))


def pictures(out: pathlib.Path) -> None:
    """Every window the host holds, drawn by its renderer into a PNG file of the
    window's size and its title bar."""
    out.mkdir(parents=True, exist_ok=True)
    titles = []
    for place, window in enumerate(headless.windows(), 1):
        path = out / f"{place:02d}.png"
        headless.save_png(window, path)
        size = png_size(path)
        expected = [window.width, window.height + TITLE_BAR_HEIGHT]
        expect(size == expected, f"the picture of {window.title!r} is {size}, not {expected}")
        titles.append(window.title)
    expect(titles == ["Figure: smoke", "Native figure: live"], f"the host holds the windows {titles}")
    print(f"smoke: the host drew its windows {titles} at their sizes")


def main() -> int:
    python = f"Python {platform.python_version()} on {sys.platform} {platform.machine()}"
    print(f"smoke: {python}, numpy {np.__version__}, matplotlib {matplotlib.__version__}")
    try:
        chart()
        live_panel()
        pictures(pathlib.Path(sys.argv[1]))
    except SmokeError as failure:
        print(f"smoke: FAILED: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
