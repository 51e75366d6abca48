"""Rendered figures against the same work done inline in Python, in one run.

Prints a table of medians and their ratios to floors measured in the same run:

* ``Figure.plot`` of 1,000 points at the default size, against matplotlib
  called inline (figure, Agg canvas, gca, plot, draw, ``np.asarray`` of the
  buffer) plus the display floor (``flatten().tolist()`` and the provider
  call) -- goal <= 1.03;
* the same with chart keywords that are not options (``color``,
  ``linewidth``), and with the chart options title, labels, legend, grid
  and xlim, each against the same steps inline -- goal <= 1.03;
* ``Figure.imshow`` of a 480x640x4 image, against ``mat.flatten().tolist()``
  plus the provider call -- goal <= 1.05;
* the hand-over alone at 1920x1080: ``Figure.imshow`` of a 1080x1920x4
  image to a provider that keeps nothing, against ``mat.flatten().tolist()``
  and the same provider -- goal <= 0.8;
* ``Figure.imshow`` of a 480x640x3 camera frame, against what a script did
  before to show one: ``np.dstack`` with an opaque alpha, ``flatten().tolist()``
  and the provider call -- goal < 1;
* the stand-in provider's own handling of the 1,228,800-sample list, against
  the ``tolist`` conversion that made it -- goal < 1;
* resident memory over 2,000 renders and 2,000 displays, after a warm-up
  of 100: the growth should be near zero.

``--quick`` takes 7 samples per path and 50 calls after a warm-up of 20 in
the memory check: a look in seconds, not figures to compare.

The paths under test and their floors alternate sample by sample, so drift of
a shared machine falls on both. Absolute times are noise; the ratios are the
figures.

Run with the module importable and the headless host on the path, e.g.
``PYTHONPATH=host:<build dir> python bench/bench_figures.py``.
"""

from __future__ import annotations

import argparse
import gc
from typing import Callable, Dict, List, Tuple

import numpy as np
from matplotlib.backends.backend_agg import FigureCanvasAgg
from matplotlib.figure import Figure as MatplotlibFigure

from timing import Step, paired_medians  # puts the headless host on the path

import _data_visualizer as dv  # noqa: E402
import headless  # noqa: E402
import omni.ui as ui  # noqa: E402


def chart_against_inline(repeats: int, keywords: Dict[str, object], steps: Callable[[object], None]):
    """Figure.plot of 1,000 points with `keywords`, against matplotlib inline: plot, then `steps` on the axes."""
    x = np.linspace(0.0, 10.0, 1000)
    y = np.sin(x) * np.exp(-x / 5)
    chart_keywords = {key: value for key, value in keywords.items() if key not in OPTION_NAMES}
    figure = dv.Figure(num="bench plot")
    provider = ui.ByteImageProvider()

    def inline() -> None:
        canvas_figure = MatplotlibFigure(figsize=(6.4, 4.8), dpi=100.0)
        canvas = FigureCanvasAgg(canvas_figure)
        axes = canvas_figure.gca()
        axes.plot(x, y, **chart_keywords)
        steps(axes)
        canvas.draw()
        mat = np.asarray(canvas.buffer_rgba())
        provider.set_bytes_data(mat.flatten().tolist(), [mat.shape[1], mat.shape[0]])

    return paired_medians(lambda: figure.plot(x, y, **keywords), inline, repeats)


OPTION_NAMES = {"title", "xlabel", "ylabel", "legend", "grid", "xlim", "ylim"}


def plot_against_inline(repeats: int) -> Tuple[float, float]:
    return chart_against_inline(repeats, {}, lambda axes: None)


def plot_keywords_against_inline(repeats: int) -> Tuple[float, float]:
    """Keywords of the chart's own, none of them an option: the options are looked for and not found."""
    return chart_against_inline(repeats, {"color": "tab:red", "linewidth": 2}, lambda axes: None)


def plot_options_against_inline(repeats: int) -> Tuple[float, float]:
    def steps(axes) -> None:
        axes.set_title("signal")
        axes.set_xlabel("t")
        axes.set_ylabel("value")
        axes.legend()
        axes.grid(True)
        axes.set_xlim(0, 10)

    options = {"title": "signal", "xlabel": "t", "ylabel": "value", "legend": True, "grid": True, "xlim": (0, 10)}
    return chart_against_inline(repeats, {"label": "y", **options}, steps)


def image_640x480() -> np.ndarray:
    return np.random.default_rng(0).integers(0, 256, (480, 640, 4), dtype=np.uint8)


def imshow_against_tolist(repeats: int) -> Tuple[float, float]:
    mat = image_640x480()
    figure = dv.Figure(num="bench imshow")
    provider = ui.ByteImageProvider()

    def floor() -> None:
        provider.set_bytes_data(mat.flatten().tolist(), [mat.shape[1], mat.shape[0]])

    return paired_medians(lambda: figure.imshow(None, mat), floor, repeats)


class KeepsNothing(ui.ByteImageProvider):
    """A provider that takes the list and does nothing with it: what is left is the hand-over."""

    def set_bytes_data(self, data, size) -> None:
        pass


def hand_over_against_tolist(repeats: int) -> Tuple[float, float]:
    mat = np.random.default_rng(0).integers(0, 256, (1080, 1920, 4), dtype=np.uint8)
    figure = dv.Figure(num="bench hand-over")
    figure.imshow(None, mat)
    provider = figure._byte_provider = KeepsNothing()

    def floor() -> None:
        provider.set_bytes_data(mat.flatten().tolist(), [mat.shape[1], mat.shape[0]])

    return paired_medians(lambda: figure.imshow(None, mat), floor, repeats)


def camera_frame_against_dstack(repeats: int) -> Tuple[float, float]:
    frame = np.random.default_rng(0).integers(0, 256, (480, 640, 3), dtype=np.uint8)
    figure = dv.Figure(num="bench camera")
    provider = ui.ByteImageProvider()

    def floor() -> None:
        rgba = np.dstack([frame, np.full(frame.shape[:2], 255, np.uint8)])
        provider.set_bytes_data(rgba.flatten().tolist(), [frame.shape[1], frame.shape[0]])

    return paired_medians(lambda: figure.imshow(None, frame), floor, repeats)


def provider_against_tolist(repeats: int) -> Tuple[float, float]:
    mat = image_640x480()
    samples = mat.flatten().tolist()
    assert len(samples) == 1_228_800
    provider = ui.ByteImageProvider()
    return paired_medians(lambda: provider.set_bytes_data(samples, [640, 480]), lambda: mat.flatten().tolist(), repeats)


def resident_bytes() -> int:
    with open("/proc/self/statm") as statm:
        pages = int(statm.read().split()[1])
    import resource

    return pages * resource.getpagesize()


def memory_growth(step: Step, warm_up: int, calls: int) -> Tuple[int, int]:
    """Resident size after `warm_up` calls, and its growth over `calls` more."""
    for _ in range(warm_up):
        step()
    gc.collect()
    before = resident_bytes()
    for _ in range(calls):
        step()
    gc.collect()
    return before, resident_bytes() - before


def main(argv: List[str] | None = None) -> Dict[str, float]:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeats", type=int, help="samples per timed path (default 31, 7 with --quick)")
    parser.add_argument(
        "--quick", action="store_true", help="fewer samples, and 50 calls instead of 2,000 in the memory check"
    )
    options = parser.parse_args(argv)
    repeats = options.repeats or (7 if options.quick else 31)
    headless.reset()

    rows = []
    results: Dict[str, float] = {}
    for key, label, floor_label, goal, measure in (
        (
            "plot",
            "Figure.plot, 1,000 points, 640x480",
            "inline matplotlib + tolist + provider",
            "<= 1.03",
            plot_against_inline,
        ),
        (
            "plot_keywords",
            "Figure.plot, 1,000 points, color= and linewidth=",
            "the same inline",
            "<= 1.03",
            plot_keywords_against_inline,
        ),
        (
            "plot_options",
            "Figure.plot, 1,000 points, title, labels, legend, grid, xlim",
            "the same steps inline",
            "<= 1.03",
            plot_options_against_inline,
        ),
        ("imshow", "Figure.imshow, 480x640x4", "flatten().tolist() + provider", "<= 1.05", imshow_against_tolist),
        (
            "hand_over",
            "hand-over, 1080x1920x4, to a provider that keeps nothing",
            "flatten().tolist() + the same provider",
            "<= 0.8",
            hand_over_against_tolist,
        ),
        (
            "camera",
            "Figure.imshow, 480x640x3 camera frame",
            "np.dstack + flatten().tolist() + provider",
            "< 1",
            camera_frame_against_dstack,
        ),
        (
            "provider",
            "provider set_bytes_data, 1,228,800 samples",
            "flatten().tolist()",
            "< 1",
            provider_against_tolist,
        ),
    ):
        path, floor = measure(repeats)
        results[key] = path / floor
        rows.append(
            (label, f"{path * 1e3:9.2f} ms", floor_label, f"{floor * 1e3:9.2f} ms", f"{path / floor:6.3f}", goal)
        )

    widths = [max(len(row[i]) for row in rows) for i in range(6)]
    print("path | median | floor | median | ratio | goal")
    for row in rows:
        print(" | ".join(cell.ljust(width) for cell, width in zip(row, widths)))

    warm_up, calls = (20, 50) if options.quick else (100, 2000)
    x = np.linspace(0.0, 10.0, 1000)
    render_figure, display_figure = dv.Figure(num="memory render"), dv.Figure(num="memory display")
    mat = image_640x480()
    for key, label, step in (
        ("render_growth", "Figure.plot", lambda: render_figure.plot(x, np.sin(x))),
        ("display_growth", "Figure.imshow", lambda: display_figure.imshow(None, mat)),
    ):
        before, growth = memory_growth(step, warm_up=warm_up, calls=calls)
        results[key] = growth
        print(
            f"resident memory, {calls} x {label}: {before / 2**20:.1f} MiB after warm-up,"
            f" growth {growth / 2**20:+.2f} MiB" + (" (--quick: too few calls to tell a leak)" if options.quick else "")
        )
    headless.reset()
    return results


if __name__ == "__main__":
    main()
