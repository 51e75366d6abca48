"""Rendering windows with the headless renderer, each against a floor measured in the same run.

Prints one line per case: the median time to render the window, beside the
median of its floor, and their ratio.

- a 640x480 window holding one image widget whose provider holds a full
  640x480 RGBA image; floor: ``arr.flatten().tolist()`` followed by
  ``provider.set_bytes_data(...)`` of the same image (goal: ratio below 1,
  rendering costs less than the display call);
- the same window with a 320x240 image scaled up to fill its width; floor:
  the display call of that image (goal: ratio below 1);
- a 640x480 window holding a dark native-plot panel with 3 lines of 250
  samples, built from the same widgets the module builds (label, overlay stack
  of a bordered rectangle and a frame over an overlay stack of 3 line plots,
  label); also printed as pictures per second (goal: at least 30, the live
  view's rate); floor: Pillow drawing the same three polylines with
  ``ImageDraw.line`` on one RGBA image of the window's size.

Run with the headless host on the path: ``PYTHONPATH=host python bench/bench_render.py [--quick]``.
"""

from __future__ import annotations

import argparse
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

from timing import paired_medians  # noqa: E402  (puts the headless host on the path)

import numpy as np  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

import headless  # noqa: E402
import omni.ui as ui  # noqa: E402
from headless.layout import TITLE_BAR_HEIGHT, color_tuple  # noqa: E402
from headless.render import plot_points  # noqa: E402

WIDTH, HEIGHT = 640, 480
LINES, SAMPLES = 3, 250
LINE_COLORS = (0xFF3333FF, 0xFF33FF33, 0xFFFF9933)
DARK_THEME = 0xFF232323


def measure_image(repeats: int, width: int = WIDTH, height: int = HEIGHT) -> dict:
    headless.reset()
    rng = np.random.default_rng(0)
    image = rng.integers(0, 256, (height, width, 4), dtype=np.uint8)
    image[..., 3] = 255
    window = ui.Window("Figure: bench", width=WIDTH, height=HEIGHT, visible=True)
    provider = ui.ByteImageProvider()

    def display() -> None:
        provider.set_bytes_data(image.flatten().tolist(), [width, height])

    display()
    with window.frame:
        with ui.VStack():
            ui.ImageWithProvider(provider)

    render, floor = paired_medians(lambda: headless.render_window(window), display, repeats)
    headless.reset()
    return {"render": render, "floor": floor, "ratio": render / floor}


def plot_samples() -> list:
    rng = np.random.default_rng(1)
    return [list(np.cumsum(rng.normal(0, 0.05, SAMPLES)).clip(-1, 1)) for _ in range(LINES)]


def measure_plot_panel(repeats: int) -> dict:
    headless.reset()
    lines = plot_samples()
    window = ui.Window("NativeFigure: bench", width=WIDTH, height=HEIGHT, visible=True)
    with window.frame:
        with ui.VStack():
            ui.Label("1", alignment=ui.Alignment.LEFT_TOP)
            with ui.ZStack():
                ui.Rectangle(style={"background_color": DARK_THEME, "border_color": 0xFF000000, "border_width": 1})
                with ui.Frame(width=ui.Percent(100), height=100, style={"color": 0xFFFFFFFF}):
                    with ui.ZStack():
                        for color, samples in zip(LINE_COLORS, lines):
                            ui.Plot(
                                ui.Type.LINE,
                                -1,
                                1,
                                *samples,
                                width=ui.Percent(100),
                                height=100,
                                style={"color": color, "background_color": 0},
                            )
            ui.Label("-1", alignment=ui.Alignment.LEFT_BOTTOM)

    size = (WIDTH, TITLE_BAR_HEIGHT + HEIGHT)
    area = (0, TITLE_BAR_HEIGHT + 20, WIDTH, 100)
    polylines = [(color_tuple(color), plot_points(samples, -1, 1, area)) for color, samples in zip(LINE_COLORS, lines)]

    def floor() -> None:
        picture = Image.new("RGBA", size, (35, 35, 38, 255))
        draw = ImageDraw.Draw(picture)
        for color, points in polylines:
            draw.line(points, fill=color, width=1)

    render, floor_seconds = paired_medians(lambda: headless.render_window(window), floor, repeats)
    headless.reset()
    return {"render": render, "floor": floor_seconds, "ratio": render / floor_seconds}


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="fewer repeats")
    repeats = 7 if parser.parse_args().quick else 25

    image = measure_image(repeats)
    print(
        f"render {WIDTH}x{HEIGHT} window with image: {image['render'] * 1e3:.2f} ms"
        f" | floor flatten().tolist() + set_bytes_data: {image['floor'] * 1e3:.2f} ms"
        f" | ratio {image['ratio']:.2f}"
    )
    half = measure_image(repeats, WIDTH // 2, HEIGHT // 2)
    print(
        f"render {WIDTH}x{HEIGHT} window with a {WIDTH // 2}x{HEIGHT // 2} image scaled to fit:"
        f" {half['render'] * 1e3:.2f} ms"
        f" | floor flatten().tolist() + set_bytes_data of that image: {half['floor'] * 1e3:.2f} ms"
        f" | ratio {half['ratio']:.2f}"
    )
    panel = measure_plot_panel(repeats)
    print(
        f"render {WIDTH}x{HEIGHT} window with a dark {LINES}-line plot panel ({SAMPLES} samples each):"
        f" {panel['render'] * 1e3:.2f} ms ({1 / panel['render']:.0f} pictures/s, goal 30)"
        f" | floor ImageDraw.line of the {LINES} polylines on one RGBA image: {panel['floor'] * 1e3:.2f} ms"
        f" | ratio {panel['ratio']:.2f}"
    )


if __name__ == "__main__":
    main()
