"""What every benchmark here shares: the headless host on the path, and paired
medians, so a path and its floor are measured in the same run under the same
machine load. Absolute times on shared machines are noise; ratios are the figures."""

from __future__ import annotations

import pathlib
import statistics
import sys
import time
from typing import Callable, List, Tuple

HOST = pathlib.Path(__file__).resolve().parents[1] / "host"
if str(HOST) not in sys.path:
    sys.path.insert(0, str(HOST))

Step = Callable[[], object]


def paired_medians(path: Step, floor: Step, repeats: int) -> Tuple[float, float]:
    """Median seconds of `path` and of `floor`, sampled alternately after a warm-up."""
    path()
    floor()
    path_times: List[float] = []
    floor_times: List[float] = []
    for index in range(repeats):
        # alternate which goes first, so neither always runs on a warmer cache
        order = ((path, path_times), (floor, floor_times))
        for step, times in order if index % 2 == 0 else reversed(order):
            start = time.perf_counter()
            step()
            times.append(time.perf_counter() - start)
    return statistics.median(path_times), statistics.median(floor_times)


def row(name: str, path_seconds: float, floor_seconds: float, floor_name: str) -> str:
    """One table line: the path, its median, the floor and the ratio."""
    return (
        f"{name:<44} {path_seconds * 1e6:>11.1f} us   {floor_name:<36} {floor_seconds * 1e6:>11.1f} us"
        f"   ratio {path_seconds / floor_seconds:6.3f}"
    )
