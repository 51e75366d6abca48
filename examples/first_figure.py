"""A first look: open figure windows inside the headless host and print what
the toolkit received.

    python examples/first_figure.py
"""
from __future__ import annotations

import pathlib
import sys

# The headless host stands in for the host application's omni packages.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "host"))

import headless  # noqa: E402
import _data_visualizer  # noqa: E402


def main() -> None:
    _data_visualizer.AbstactFigure("Figure", "first", (6.4, 4.8), 100.0)
    _data_visualizer.AbstactFigure("Figure", 2, (3.2, 2.4), 50)
    for window in headless.windows():
        print(f"window {window.title!r}: {window.width}x{window.height} pixels, visible={window.visible}")
        print(headless.dump(window))


if __name__ == "__main__":
    main()
