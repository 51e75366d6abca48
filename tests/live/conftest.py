"""Fixtures for the live view: a runner in live mode, a Server-Sent Events client, a browser."""

from __future__ import annotations

import textwrap
from typing import List

import pytest

from cdp import Chromium, browser_required, find_chromium
from live_helpers import PROLOGUE, EventStream, LiveRun


@pytest.fixture
def live_run(tmp_path):
    """Start a live run of ``source`` (PROLOGUE is put in front); every run is stopped at the end."""
    runs: List[LiveRun] = []

    def start(source: str, *options: str, args: tuple = ()) -> LiveRun:
        run = LiveRun(tmp_path, PROLOGUE + textwrap.dedent(source), options, args)
        runs.append(run)
        return run

    yield start
    for run in runs:
        run.kill()


@pytest.fixture
def events():
    """Open event streams to a live run; all are closed at the end."""
    streams: List[EventStream] = []

    def open_stream(run: LiveRun) -> EventStream:
        stream = EventStream(run.port, run.token)
        streams.append(stream)
        return stream

    yield open_stream
    for stream in streams:
        stream.close()


@pytest.fixture(scope="session")
def chromium():
    executable = find_chromium()
    if executable is None:
        message = "no chromium installed (tools/install_browser.sh installs it)"
        if browser_required():
            pytest.fail(message + " and DATA_VISUALIZER_REQUIRE_BROWSER=1")
        pytest.skip(message)
    try:
        import websocket  # noqa: F401
    except ImportError:
        message = "websocket-client is not installed (tools/install_browser.sh installs it)"
        if browser_required():
            pytest.fail(message + " and DATA_VISUALIZER_REQUIRE_BROWSER=1")
        pytest.skip(message)
    browser = Chromium(executable)
    yield browser
    browser.close()
