"""Rendering a window with a full image, against the image display call that filled it.

Prints one line: the median time to render a 640x480 window holding one image
widget whose provider holds a full 640x480 RGBA image, beside the median of
the floor measured in the same run, ``arr.flatten().tolist()`` followed by
``provider.set_bytes_data(...)`` of the same image, and their ratio (goal:
below 1, rendering costs less than the display call).

Run with the headless host on the path: ``PYTHONPATH=host python bench/bench_render.py``.
"""

from __future__ import annotations

import pathlib
import statistics
import sys
import time

HOST = pathlib.Path(__file__).resolve().parents[1] / "host"
if str(HOST) not in sys.path:
    sys.path.insert(0, str(HOST))

import numpy as np  # noqa: E402

import headless  # noqa: E402
import omni.ui as ui  # noqa: E402

WIDTH, HEIGHT = 640, 480
REPEATS = 25


def median_seconds(step, repeats: int = REPEATS) -> float:
    step()  # warm up
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        step()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def measure() -> dict:
    headless.reset()
    rng = np.random.default_rng(0)
    image = rng.integers(0, 256, (HEIGHT, WIDTH, 4), dtype=np.uint8)
    image[..., 3] = 255
    window = ui.Window("Figure: bench", width=WIDTH, height=HEIGHT, visible=True)
    provider = ui.ByteImageProvider()

    def display() -> None:
        provider.set_bytes_data(image.flatten().tolist(), [WIDTH, HEIGHT])

    display()
    with window.frame:
        with ui.VStack():
            ui.ImageWithProvider(provider)

    floor = median_seconds(display)
    render = median_seconds(lambda: headless.render_window(window))
    headless.reset()
    return {"render": render, "floor": floor, "ratio": render / floor}


def main() -> None:
    result = measure()
    print(
        f"render {WIDTH}x{HEIGHT} window with image: {result['render'] * 1e3:.2f} ms"
        f" | floor flatten().tolist() + set_bytes_data: {result['floor'] * 1e3:.2f} ms"
        f" | ratio {result['ratio']:.2f}"
    )


if __name__ == "__main__":
    main()
