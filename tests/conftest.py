"""Shared fixtures: the module under test, a clean headless toolkit, a fixed clock.

Also loaded for tests/host, which runs with the headless host alone: the
module and matplotlib are imported where a fixture needs them, not here.
"""

from __future__ import annotations

import datetime as real_datetime
import os
import sys
import types

import pytest

import headless

# pytester tests the window snapshot plugin; that plugin checks the gallery's windows.
pytest_plugins = ["pytester", "headless.snapshots"]

# Under the sanitizer run, the interpreters the tests start check memory but
# not leaks: LeakSanitizer's exit-time scan of a process with helper threads
# crashes its own tracer now and then. This process read its options at
# start-up and keeps its leak check.
if os.environ.get("DATA_VISUALIZER_SANITIZED") == "1":
    os.environ["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"


@pytest.fixture(autouse=True)
def clean_toolkit():
    """Every test starts with no windows in the headless toolkit."""
    headless.reset()
    yield
    headless.reset()


@pytest.fixture
def dv():
    """The module under test."""
    import _data_visualizer

    return _data_visualizer


FIXED_MOMENT = real_datetime.datetime(2026, 12, 22, 9, 41, 7, 250031)


def clock_at(moment: real_datetime.datetime) -> types.SimpleNamespace:
    """A stand-in for the datetime module whose today() is always `moment`."""

    class FixedDatetime(real_datetime.datetime):
        @classmethod
        def today(cls):
            return moment

    return types.SimpleNamespace(datetime=FixedDatetime)


@pytest.fixture
def fixed_clock(dv, monkeypatch):
    """Rebinds the module's `datetime` so time-of-day identifiers are predictable."""

    def set_clock(moment: real_datetime.datetime = FIXED_MOMENT) -> None:
        monkeypatch.setattr(dv, "datetime", clock_at(moment))

    set_clock()
    return set_clock


@pytest.fixture
def recorded_axes(dv, monkeypatch):
    """Binds the module's Axes3D to a subclass that records limits and charts.

    Returns the list of axes made; each has `calls`, the limit and chart calls
    made from outside matplotlib itself (matplotlib sets limits of its own).
    """
    from mpl_toolkits.mplot3d import Axes3D

    made = []

    class RecordingAxes(Axes3D):
        def __init__(self, *args, **kwargs):
            self.calls = []
            super().__init__(*args, **kwargs)
            made.append(self)

        def _record(self, entry):
            caller = sys._getframe(2).f_code.co_filename
            if "matplotlib" not in caller and "mpl_toolkits" not in caller:
                self.calls.append(entry)

        def set_xlim(self, *args, **kwargs):
            self._record(("x", args, kwargs))
            return super().set_xlim(*args, **kwargs)

        def set_ylim(self, *args, **kwargs):
            self._record(("y", args, kwargs))
            return super().set_ylim(*args, **kwargs)

        def set_zlim(self, *args, **kwargs):
            self._record(("z", args, kwargs))
            return super().set_zlim(*args, **kwargs)

        def plot(self, *args, **kwargs):
            self._record(("plot", len(args), kwargs))
            return super().plot(*args, **kwargs)

        def text(self, *args, **kwargs):
            self._record(("text", args, kwargs))
            return super().text(*args, **kwargs)

        def bar(self, *args, **kwargs):
            self._record(("bar", args, kwargs))
            return super().bar(*args, **kwargs)

    monkeypatch.setattr(dv, "Axes3D", RecordingAxes)
    return made
