"""The module's cheap methods against the same methods written in Python.

Each row calls one method of the module and the same method of a plain-Python
class with the same body (``python_twins.py``), as a script calls it
(attribute lookup and call), in blocks that take turns in the same run. The
ratio is module / Python of the medians: at most 1 means the C++ method costs
no more than the Python one.

* ``fig.is_instance(1)`` on a Figure and on a ``TwinFigure``;
* ``native_figure["c"]`` on a window of three panels (the last one found);
* ``panel.add_data(x)`` on a one-line panel with a fixed range (default
  window of 250 samples), floats, against the twin on the same kind of plot
  widget and buffer;
* ``Visualizer.figure(999)`` among 1,000 figures against the registry walk
  written in Python over 1,000 ``TwinFigure`` (goal: at least 3 times faster,
  a ratio of at most 0.33).

Run with the module and the headless host on the path:
``PYTHONPATH=host python bench/bench_calls.py [--quick]``.
"""

from __future__ import annotations

import argparse
import collections
import statistics
import sys
import time
from typing import Callable, Dict, List, Tuple

import timing  # noqa: F401  (puts the headless host on the path)

import _data_visualizer as dv
import headless
from python_twins import TwinFigure, TwinNativeFigure, TwinNativePlot, find_figure

Loop = Callable[[int], None]


def alternating_medians(path: Loop, twin: Loop, calls: int, repeats: int) -> Tuple[float, float]:
    """Median seconds per call of `path` and `twin`, in blocks of `calls` taking turns."""
    path(calls)
    twin(calls)
    times: Dict[Loop, List[float]] = {path: [], twin: []}
    for repeat in range(repeats):
        for loop in (path, twin) if repeat % 2 == 0 else (twin, path):
            start = time.perf_counter()
            loop(calls)
            times[loop].append((time.perf_counter() - start) / calls)
    return statistics.median(times[path]), statistics.median(times[twin])


def is_instance_loops() -> Tuple[Loop, Loop]:
    figure = dv.Figure(1, (0.1, 0.1), 10)
    twin = TwinFigure(1)

    def module(calls: int) -> None:
        for _ in range(calls):
            figure.is_instance(1)

    def python(calls: int) -> None:
        for _ in range(calls):
            twin.is_instance(1)

    return module, python


def getitem_loops() -> Tuple[Loop, Loop]:
    window = dv.NativeFigure("bench getitem", (0.1, 0.1), 10)
    for uid in "abc":
        window.add_plot(uid=uid)
    twin = TwinNativeFigure(window._native_plots)

    def module(calls: int) -> None:
        for _ in range(calls):
            window["c"]

    def python(calls: int) -> None:
        for _ in range(calls):
            twin["c"]

    return module, python


def add_data_loops() -> Tuple[Loop, Loop]:
    window = dv.NativeFigure("bench add_data", (0.1, 0.1), 10)
    panel = window.add_plot(ylim=(-1.0, 1.0))
    other = window.add_plot(ylim=(-1.0, 1.0))
    twin = TwinNativePlot(other._plots, [collections.deque([0.0] * 250, maxlen=250)], other._ylim)
    samples = [((index * 37) % 200) / 100.0 - 1.0 for index in range(4096)]

    def module(calls: int) -> None:
        feed = panel.add_data
        for index in range(calls):
            feed(samples[index & 4095])

    def python(calls: int) -> None:
        feed = twin.add_data
        for index in range(calls):
            feed(samples[index & 4095])

    return module, python


def registry_loops() -> Tuple[Loop, Loop]:
    viz = dv.Visualizer()
    for number in range(1000):
        viz.figure(number, (0.1, 0.1), 10)
    twins = [TwinFigure(number) for number in range(1000)]

    def module(calls: int) -> None:
        for _ in range(calls):
            viz.figure(999)

    def python(calls: int) -> None:
        for _ in range(calls):
            find_figure(twins, 999)

    return module, python


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="fewer repeats")
    repeats = 7 if parser.parse_args().quick else 31
    headless.reset()
    print(f"cheap calls, module against the same body in Python, Python {sys.version.split()[0]}")
    print(f"  {'path':<44} {'module':>10} {'Python':>10} {'ratio':>7}  goal")
    for label, loops, calls, goal in (
        ("fig.is_instance(1)", is_instance_loops, 2000, "<= 1"),
        ("native_figure['c'], 3 panels", getitem_loops, 2000, "<= 1"),
        ("panel.add_data(x), 1 line, fixed range", add_data_loops, 200, "<= 1"),
        ("Visualizer.figure(999) among 1,000 figures", registry_loops, 5, "<= 0.33"),
    ):
        module, python = alternating_medians(*loops(), calls, repeats)
        print(f"  {label:<44} {module * 1e9:>7.0f} ns {python * 1e9:>7.0f} ns {module / python:>7.2f}  {goal}")
    headless.reset()


if __name__ == "__main__":
    main()
