"""Live data on native panels: add_data against the toolkit's own updates.

Prints three tables.

1. Per-call time of ``add_data`` on a panel without a fixed range (the
   default window of 250 samples), for 3 and 10 lines, beside the floor
   measured in the same run on the very same buffers and plot widgets: per
   line, ``buffer.append(sample)`` and ``plot.set_data(*buffer)`` done inline
   in Python. The ratio is of the medians (goal for 3 lines: at most 1.5).
   Two more rows put it in context: the same panel with a fixed range (no
   range, labels or scales to update), and the whole update written in
   Python with the builtins ``min``, ``max`` and ``round``. One more feeds the
   same panel numpy scalars (``np.float32``, ``np.float64``, ``np.int64``
   in turn across the lines, the same values), as a ratio to ``add_data``
   with floats (goal: at most 1.15), beside the same ratio of the floor: the
   toolkit's own ``set_data`` converts each numpy scalar more slowly than a
   float.

2. The range scan of a 3-line panel, window 250 and 2,500: the per-call
   time of ``add_data`` on a panel whose range follows the data minus the
   same call on a panel with a fixed range, as a ratio of the time Python's
   own ``min([min(b) for b in buffers])`` and ``max(...)`` take over the
   same buffers, measured in the same run. The samples are floats that
   float16 and float32 hold exactly (0.5, 0.25, 0.125), then ``sin(t)``.

3. A bounded 3-line panel fed ``--calls`` times (default 1,000,000;
   20,000 with ``--quick``, which also takes fewer blocks in table 1): the
   per-call time of the first and of the last 10,000 calls, each against the
   floor timed in alternating chunks at that moment, and the resident size
   and the interpreter's count of allocated blocks after the first 10,000
   calls and at the end.

Run with the module and the headless host on the path:
``PYTHONPATH=host python bench/bench_native.py [--quick] [--calls N]``.
"""

from __future__ import annotations

import argparse
import gc
import math
import os
import pathlib
import random
import statistics
import sys
import time
from typing import Callable, Dict, List

# numpy's BLAS threads wait by spinning; they are not part of what is measured
# and only add noise, so they are kept to one unless the caller says otherwise.
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

HOST = pathlib.Path(__file__).resolve().parents[1] / "host"
if str(HOST) not in sys.path:
    sys.path.insert(0, str(HOST))

import numpy as np  # noqa: E402

import _data_visualizer as dv  # noqa: E402
import headless  # noqa: E402

BLOCK = 200  # calls per timed block
REPEATS = 41  # timed blocks per path, interleaved with the other paths
QUICK_REPEATS = 11
FLAT_BLOCK = 10_000


def sample_stream(lines: int, count: int = 4096) -> List[list]:
    rng = random.Random(0)
    return [[rng.uniform(-1.0, 1.0) for _ in range(lines)] for _ in range(count)]


NUMPY_KINDS = (np.float32, np.float64, lambda value: np.int64(round(value * 100)))


def numpy_stream(stream: List[list]) -> List[list]:
    """The same samples as numpy scalars, the kinds taking turns across the lines."""
    return [[NUMPY_KINDS[line % 3](value) for line, value in enumerate(samples)] for samples in stream]


def interleaved_medians(paths: Dict[str, Callable[[int], None]], repeats: int) -> Dict[str, float]:
    """Median seconds per call of each path; the paths take turns block by block."""
    times: Dict[str, List[float]] = {name: [] for name in paths}
    names = list(paths)
    for name in names:
        paths[name](BLOCK)  # warm up
    for repeat in range(repeats):
        order = names if repeat % 2 == 0 else names[::-1]
        for name in order:
            start = time.perf_counter()
            paths[name](BLOCK)
            times[name].append((time.perf_counter() - start) / BLOCK)
    return {name: statistics.median(values) for name, values in times.items()}


def live_paths(lines: int) -> Dict[str, Callable[[int], None]]:
    figure = dv.NativeFigure(f"bench {lines}")
    panel = figure.add_plot(lines=lines)
    fixed = figure.add_plot(lines=lines, ylim=(-1.0, 1.0))
    inline = figure.add_plot(lines=lines)
    numpy_panel = figure.add_plot(lines=lines)
    numpy_floor = figure.add_plot(lines=lines)
    stream = sample_stream(lines)
    numpy_samples = numpy_stream(stream)
    size = len(stream)
    position = [0]

    def next_samples() -> list:
        position[0] = (position[0] + 1) % size
        return stream[position[0]]

    def next_numpy_samples() -> list:
        position[0] = (position[0] + 1) % size
        return numpy_samples[position[0]]

    def floor(calls: int) -> None:
        pairs = list(zip(panel._plots_data, panel._plots))
        for _ in range(calls):
            samples = next_samples()
            for (buffer, plot), sample in zip(pairs, samples):
                buffer.append(sample)
                plot.set_data(*buffer)

    def add_data(calls: int) -> None:
        feed = panel.add_data
        for _ in range(calls):
            feed(next_samples())

    def floor_numpy(calls: int) -> None:
        pairs = list(zip(numpy_floor._plots_data, numpy_floor._plots))
        for _ in range(calls):
            samples = next_numpy_samples()
            for (buffer, plot), sample in zip(pairs, samples):
                buffer.append(sample)
                plot.set_data(*buffer)

    def add_data_numpy(calls: int) -> None:
        feed = numpy_panel.add_data
        for _ in range(calls):
            feed(next_numpy_samples())

    def add_data_fixed(calls: int) -> None:
        feed = fixed.add_data
        for _ in range(calls):
            feed(next_samples())

    def python_refresh(calls: int) -> None:
        buffers, plots = inline._plots_data, inline._plots
        for _ in range(calls):
            samples = next_samples()
            for index in range(lines):
                buffers[index].append(samples[index])
            lower = min([min(buffer) for buffer in buffers])
            upper = max([max(buffer) for buffer in buffers])
            inline._label_min.text = str(round(lower, 3))
            inline._label_max.text = str(round(upper, 3))
            for index in range(len(plots)):
                plots[index].scale_min = lower
                plots[index].scale_max = upper
                plots[index].set_data(*buffers[index])

    return {
        "floor": floor,
        "add_data": add_data,
        "numpy": add_data_numpy,
        "numpy floor": floor_numpy,
        "fixed": add_data_fixed,
        "python": python_refresh,
    }


def cell(medians: dict, name: str, width: int) -> str:
    """One path's median and its ratio to the floor, ``width`` wide."""
    return f"{medians[name] * 1e6:>{width - 3}.1f} us {medians[name] / medians['floor']:>6.2f}"


def print_live_table(repeats: int) -> None:
    print("add_data per call, window 250, ratio of medians to the floor measured in the same run")
    print(
        f"  {'lines':>5} | {'floor':>9} | {'add_data':>9} {'ratio':>6} | {'fixed range':>11} {'ratio':>6} |"
        f" {'in Python':>9} {'ratio':>6} | {'numpy scalars':>13} {'/ floats':>8} {'floor / floor':>13}"
    )
    for lines in (3, 10):
        headless.reset()
        medians = interleaved_medians(live_paths(lines), repeats)
        floor = medians["floor"]
        numpy_cell = (
            f"{medians['numpy'] * 1e6:>10.1f} us {medians['numpy'] / medians['add_data']:>8.2f}"
            f" {medians['numpy floor'] / floor:>13.2f}"
        )
        print(
            f"  {lines:>5} | {floor * 1e6:>6.1f} us | {cell(medians, 'add_data', 9)} | {cell(medians, 'fixed', 11)}"
            f" | {cell(medians, 'python', 9)} | {numpy_cell}"
        )
    print("  floor: per line buffer.append(sample) and plot.set_data(*buffer), inline Python;")
    print("  fixed range: the same panel with ylim set; in Python: the whole update with builtins min/max/round;")
    print("  numpy scalars: np.float32, np.float64, np.int64 in turn across the lines, against add_data with floats;")
    print("  floor / floor: the floor fed those numpy scalars against the floor fed floats")
    headless.reset()


# The samples of the scan table: each is a function of the call number and
# the line, so that every panel of a row holds the same kind of buffers.
SCAN_SAMPLES = {
    "0.5, 0.25, 0.125": lambda call, line: (0.5, 0.25, 0.125)[(call + line) % 3],
    "sin(t)": lambda call, line: math.sin(0.01 * call + line),
}


def scan_paths(window: int, sample: Callable[[int, int], float]) -> Dict[str, Callable[[int], None]]:
    """add_data with and without a fixed range, and min/max over the ranged panel's buffers."""
    figure = dv.NativeFigure(f"bench scan {window}")
    ranged = figure.add_plot(lines=3, window_size=window)
    fixed = figure.add_plot(lines=3, window_size=window, ylim=(-1.0, 1.0))
    stream = [[sample(call, line) for line in range(3)] for call in range(max(4096, window))]
    for samples in stream[:window]:  # the buffers hold the samples, not the zeros of a new panel
        ranged.add_data(samples)
        fixed.add_data(samples)

    def feeding(panel: object) -> Callable[[int], None]:
        position = [window]

        def feed(calls: int) -> None:
            add = panel.add_data
            for _ in range(calls):
                position[0] = (position[0] + 1) % len(stream)
                add(stream[position[0]])

        return feed

    def builtins(calls: int) -> None:
        buffers = ranged._plots_data
        for _ in range(calls):
            min([min(buffer) for buffer in buffers])
            max([max(buffer) for buffer in buffers])

    return {"ranged": feeding(ranged), "fixed": feeding(fixed), "builtins": builtins}


def print_scan_table(repeats: int) -> None:
    print("range scan of a 3-line panel: add_data with the range from the data minus with a fixed range,")
    print("as a ratio of Python's min() and max() over the same buffers, in the same run")
    print(
        f"  {'samples':>16} {'window':>6} | {'add_data':>9} | {'fixed range':>11} | {'scan':>9}"
        f" | {'min + max':>9} | {'ratio':>6}"
    )
    for name, sample in SCAN_SAMPLES.items():
        for window in (250, 2500):
            headless.reset()
            medians = interleaved_medians(scan_paths(window, sample), repeats)
            scan = medians["ranged"] - medians["fixed"]
            print(
                f"  {name:>16} {window:>6} | {medians['ranged'] * 1e6:>6.1f} us | {medians['fixed'] * 1e6:>8.1f} us"
                f" | {scan * 1e6:>6.1f} us | {medians['builtins'] * 1e6:>6.1f} us | {scan / medians['builtins']:>6.2f}"
            )
    headless.reset()


def resident_bytes() -> int:
    try:
        with open("/proc/self/statm") as statm:
            return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
    except OSError:
        import resource

        return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024


def block_per_call(feed: Callable[[list], None], floor: Callable[[list], None], stream: List[list]) -> tuple:
    """Median per-call times of FLAT_BLOCK calls of `feed`, and of the floor, in alternating chunks."""
    chunk = 100
    size = len(stream)
    fed, floored = [], []
    for start in range(0, FLAT_BLOCK, chunk):
        for step, times in ((feed, fed), (floor, floored)):
            began = time.perf_counter()
            for index in range(start, start + chunk):
                step(stream[index % size])
            times.append((time.perf_counter() - began) / chunk)
    return statistics.median(fed), statistics.median(floored)


def print_flat_table(calls: int) -> None:
    headless.reset()
    figure = dv.NativeFigure("bench flat")
    panel = figure.add_plot(lines=3)
    reference = figure.add_plot(lines=3)
    pairs = list(zip(reference._plots_data, reference._plots))

    def floor(samples: list) -> None:
        for (buffer, plot), sample in zip(pairs, samples):
            buffer.append(sample)
            plot.set_data(*buffer)

    stream = sample_stream(3)
    feed = panel.add_data
    blocks = max(2, calls // FLAT_BLOCK)

    first, first_floor = block_per_call(feed, floor, stream)
    gc.collect()
    rss_start, blocks_start = resident_bytes(), sys.getallocatedblocks()
    for _ in range(blocks - 2):
        for index in range(FLAT_BLOCK):
            feed(stream[index % len(stream)])
    last, last_floor = block_per_call(feed, floor, stream)
    gc.collect()
    rss_end, blocks_end = resident_bytes(), sys.getallocatedblocks()

    change = (last / last_floor) / (first / first_floor)
    print(f"bounded 3-line panel, {blocks * FLAT_BLOCK:,} add_data calls (the floor as above, on a second panel)")
    print(f"  first {FLAT_BLOCK:,}: {first * 1e6:.1f} us per call, {first / first_floor:.2f} x floor")
    print(
        f"  last {FLAT_BLOCK:,}:  {last * 1e6:.1f} us per call, {last / last_floor:.2f} x floor"
        f"  (change of the ratio: {change - 1:+.1%})"
    )
    print(
        f"  resident size: {rss_start / 2**20:.2f} MiB after the first {FLAT_BLOCK:,}, {rss_end / 2**20:.2f} MiB"
        f" at the end ({(rss_end - rss_start) / 2**10:+.0f} KiB)"
    )
    print(f"  allocated blocks: {blocks_start:,} then {blocks_end:,} ({blocks_end - blocks_start:+,})")
    print(f"  buffers: {[len(buffer) for buffer in panel._plots_data]} samples held")
    headless.reset()


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="fewer blocks, and 20,000 calls in the flatness run")
    parser.add_argument("--calls", type=int, help="add_data calls of the flatness run (default 1,000,000)")
    arguments = parser.parse_args()
    calls = arguments.calls or (2 * FLAT_BLOCK if arguments.quick else 1_000_000)
    print_live_table(QUICK_REPEATS if arguments.quick else REPEATS)
    print()
    print_scan_table(QUICK_REPEATS if arguments.quick else REPEATS)
    print()
    print_flat_table(calls)


if __name__ == "__main__":
    main()
