"""Runs a script with a clock the module reads that starts at one fixed moment.

    PYTHONPATH=host python -m headless.run tools/run_with_fixed_clock.py -- SCRIPT [ARGS...]

A figure made without an identifier is named after the time of day, and its
window title shows it. With this clock every run names its figures alike
(12:00:00, then 12:00:01.250000, ...), so the gallery's pictures come out
the same on every run.
"""

from __future__ import annotations

import datetime as real_datetime
import runpy
import sys
from pathlib import Path

import _data_visualizer

START = real_datetime.datetime(2026, 1, 1, 12, 0, 0)
STEP = real_datetime.timedelta(seconds=1, microseconds=250000)


class FixedClock(real_datetime.datetime):
    calls = 0

    @classmethod
    def today(cls) -> real_datetime.datetime:
        moment = START + FixedClock.calls * STEP
        FixedClock.calls += 1
        return moment


class ClockModule:
    """Stands in for the datetime module the figures read the time of day from."""

    datetime = FixedClock


def main() -> None:
    script = Path(sys.argv[1]).resolve()
    sys.argv = [str(script), *sys.argv[2:]]
    sys.path.insert(0, str(script.parent))
    _data_visualizer.datetime = ClockModule
    runpy.run_path(str(script), run_name="__main__")


if __name__ == "__main__":
    main()
