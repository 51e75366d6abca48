"""Shared fixtures for the headless host's own tests (no compiled module needed)."""

import pathlib
import sys

import pytest

HOST = pathlib.Path(__file__).resolve().parents[2] / "host"
if str(HOST) not in sys.path:
    sys.path.insert(0, str(HOST))

import headless  # noqa: E402


@pytest.fixture(autouse=True)
def fresh_host():
    headless.reset()
    yield
    headless.reset()
