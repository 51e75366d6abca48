"""Shared fixtures for the headless host's own tests (no compiled module needed)."""

import pytest

import headless


@pytest.fixture(autouse=True)
def fresh_host():
    headless.reset()
    yield
    headless.reset()
