"""Tests that cannot run where `make portable` runs the suite: in python.org's
Windows CPython under wine, or in Debian's arm64 python3 under qemu. The runner
(tools/portable/real_runs.py) names the emulator in DATA_VISUALIZER_EMULATOR;
a test it cannot run is skipped there with the reason, and runs everywhere else;
what must run differently there (fewer races at exit, a process start wine
failed tried again) is said here too.
"""

from __future__ import annotations

import os
from typing import Any, Callable, Tuple, TypeVar

import pytest

T = TypeVar("T")

EMULATOR = os.environ.get("DATA_VISUALIZER_EMULATOR", "")


def skipped_under(emulator: str, reason: str) -> Any:
    return pytest.mark.skipif(EMULATOR == emulator, reason=f"under {emulator}: {reason}")


# matplotlib's quiver turns its arrows with numpy's complex exp; Debian's wine
# has no ucrtbase cexp, and calling it aborts the process.
WINE_LACKS_CEXP = skipped_under(
    "wine", "matplotlib's quiver calls ucrtbase's cexp, which wine lacks (the process aborts)"
)


# How often a race at interpreter exit is run, and how many runs at once:
# under an emulator each run starts an emulated interpreter, numpy and
# matplotlib (seconds each), on the two cores CI has for three platforms.
# DATA_VISUALIZER_EXIT_RACES="RUNS,AT_ONCE" sets them for a run that repeats
# what another run of the same CI covers in full (the sanitizer build, the
# oldest Python's own build of the sdist beside its wheel).
def _exit_race_runs() -> Tuple[int, int]:
    given = os.environ.get("DATA_VISUALIZER_EXIT_RACES")
    if given:
        runs, at_once = (int(part) for part in given.split(","))
        return runs, at_once
    return (4, 4) if EMULATOR else (24, 8)


EXIT_RACE_RUNS = _exit_race_runs()


# Wine's CreateProcess now and then fails with ERROR_INTERNAL_ERROR when
# many processes start at once (the exit races start four at a time).
WINE_INTERNAL_ERROR = 1359


def started(start: Callable[[], T]) -> T:
    """start(), tried again under wine when wine failed to create the process."""
    for attempt in range(3):
        try:
            return start()
        except OSError as error:
            if EMULATOR != "wine" or getattr(error, "winerror", None) != WINE_INTERNAL_ERROR or attempt == 2:
                raise
    raise AssertionError("unreachable")
