"""Shared fixtures: the module under test, a clean headless toolkit, a fixed clock."""
from __future__ import annotations

import datetime as real_datetime
import types

import pytest

import headless
import _data_visualizer


@pytest.fixture(autouse=True)
def clean_toolkit():
    """Every test starts with no windows in the headless toolkit."""
    headless.reset()
    yield
    headless.reset()


@pytest.fixture
def dv():
    """The module under test."""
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
def fixed_clock(monkeypatch):
    """Rebinds the module's `datetime` so time-of-day identifiers are predictable."""

    def set_clock(moment: real_datetime.datetime = FIXED_MOMENT) -> None:
        monkeypatch.setattr(_data_visualizer, "datetime", clock_at(moment))

    set_clock()
    return set_clock
