"""The facade's own cost: its registry walk and figure creation around a chart.

* ``Visualizer.plot`` (find a new figure, then draw) against ``Figure.plot`` on
  a figure made beforehand; the ratio is the registry's overhead.
* A lookup by identifier among 1,000 registered figures, per lookup, against
  1,000 ``is_instance`` calls made inline in Python (the work the walk does).
* Reading a method of a Visualizer (``viz.plot``, 10,000 times), against the
  same reads of ``plot`` on a Figure, a method of the same kind on a class
  without the Visualizer's ``__getattr__`` (which names the closest chart of
  a misspelt name): what that hook costs the names that exist.
"""

from __future__ import annotations

import argparse

import timing  # noqa: F401  (puts the headless host on the path)

import numpy as np

import _data_visualizer as dv
import headless


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--quick", action="store_true", help="fewer repeats")
    repeats = 5 if parser.parse_args().quick else 21

    x = np.linspace(0.0, 10.0, 200)
    viz = dv.Visualizer()
    figure = dv.Figure("made beforehand")
    plot_path, plot_floor = timing.paired_medians(
        lambda: viz.plot(x, np.sin(x)), lambda: figure.plot(x, np.sin(x)), repeats
    )
    headless.reset()

    registry = dv.Visualizer()
    for number in range(1000):
        registry.figure(number, (0.1, 0.1), 10)
    figures = registry._figures
    last = "999"

    def inline_walk() -> None:
        for candidate in figures:
            if candidate.is_instance(last):
                return

    lookup_path, lookup_floor = timing.paired_medians(lambda: registry.figure(last), inline_walk, repeats * 20)

    plain = dv.Figure("read")
    hooked = dv.Visualizer()
    reads = range(10_000)

    def read_hooked() -> None:
        for _ in reads:
            hooked.plot  # noqa: B018 - the read is what is measured

    def read_plain() -> None:
        for _ in reads:
            plain.plot  # noqa: B018 - the read is what is measured

    read_path, read_floor = timing.paired_medians(read_hooked, read_plain, repeats * 4)

    print(timing.row("Visualizer.plot (new figure + chart)", plot_path, plot_floor, "Figure.plot on a made figure"))
    print(
        timing.row(
            "figure(id) among 1,000 figures, per lookup", lookup_path, lookup_floor, "the same walk inline in Python"
        )
    )
    print(timing.row("viz.plot read 10,000 times", read_path, read_floor, "plot read on a Figure, as often"))


if __name__ == "__main__":
    main()
