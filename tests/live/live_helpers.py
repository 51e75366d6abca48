"""Running the runner in live mode from a test, and reading its channel."""

from __future__ import annotations

import http.client
import json
import re
import signal
import subprocess
import sys
import textwrap
import threading
import time
from pathlib import Path
from typing import Callable, List

import pytest

from headless_runs import start_headless

# What some tests need of the platform, for the suite run on each wheel's own
# system (.github/workflows/wheels.yml).
reads_proc = pytest.mark.skipif(
    not sys.platform.startswith("linux"), reason="reads a process's sockets or children in /proc, Linux's only"
)
sends_ctrl_c = pytest.mark.skipif(
    sys.platform == "win32", reason="Ctrl-C is SIGINT here, and Popen.send_signal(SIGINT) raises ValueError on Windows"
)


class LiveRun:
    """``python -m headless.run SCRIPT --live`` in a subprocess, its standard error collected."""

    def __init__(self, tmp_path: Path, source: str, options: tuple, args: tuple) -> None:
        self.script = tmp_path / "script.py"
        self.script.write_text(textwrap.dedent(source))
        self.out = tmp_path / "out"
        self.go = tmp_path / "go"
        self.stop_file = tmp_path / "stop"
        self.stdout_file = tmp_path / "stdout.txt"
        with open(self.stdout_file, "w") as stdout:
            self.process = start_headless(
                self.script,
                "--live",
                "--out",
                str(self.out),
                *options,
                args=(str(self.go), str(self.stop_file), *args),
                cwd=tmp_path,
                stdout=stdout,
                stderr=subprocess.PIPE,
                text=True,
            )
        self.lines: List[str] = []
        self._changed = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        try:
            found = self.wait_for_line(r"live view at (http://127\.0\.0\.1:(\d+)/\?token=([\w-]+))")
        except BaseException:
            self.kill()
            raise
        self.url, self.port, self.token = found.group(1), int(found.group(2)), found.group(3)

    def _read(self) -> None:
        for line in self.process.stderr:
            with self._changed:
                self.lines.append(line)
                self._changed.notify_all()
        with self._changed:
            self.lines.append(None)  # end of output
            self._changed.notify_all()

    @property
    def stderr(self) -> str:
        return "".join(line for line in self.lines if line)

    def wait_for_line(self, pattern: str, timeout: float = 60.0):
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for line in self.lines:
                    if line is None:
                        raise AssertionError(f"runner ended without {pattern!r}:\n{self.stderr}")
                    found = re.search(pattern, line)
                    if found:
                        return found
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError(f"no line {pattern!r} from the runner:\n{self.stderr}")
                self._changed.wait(left)

    def start_feeding(self) -> None:
        self.go.write_text("go")

    def finish_script(self) -> None:
        self.stop_file.write_text("stop")

    def interrupt(self, timeout: float = 60.0) -> int:
        """Ctrl-C: returns the exit status."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGINT)
        self.process.wait(timeout=timeout)
        self._reader.join(timeout=10)
        return self.process.returncode

    @property
    def stdout(self) -> str:
        return self.stdout_file.read_text()

    def kill(self) -> None:
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


# A script prologue: feeding starts once the test says go, the script ends once it says stop.
PROLOGUE = """
import os, sys, time
GO, STOP = sys.argv[1], sys.argv[2]
def wait_for_go():
    while not os.path.exists(GO):
        time.sleep(0.01)
def stopped():
    return os.path.exists(STOP)
"""


class EventStream:
    """A Server-Sent Events client of the live view (with the run's secret in the address), reading in a thread."""

    def __init__(self, port: int, token: str) -> None:
        self.connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
        self.connection.request("GET", f"/events?token={token}")
        self.response = self.connection.getresponse()
        self.events: List[tuple] = []
        self.ended = False
        self._changed = threading.Condition()
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def _read(self) -> None:
        name, data = None, []
        try:
            for raw in self.response:
                line = raw.decode("utf-8").rstrip("\n")
                if line.startswith("event: "):
                    name = line[7:]
                elif line.startswith("data: "):
                    data.append(line[6:])
                elif line == "" and name is not None:
                    with self._changed:
                        self.events.append((name, json.loads("\n".join(data))))
                        self._changed.notify_all()
                    name, data = None, []
        except OSError:
            pass
        finally:
            with self._changed:
                self.ended = True
                self._changed.notify_all()

    def of(self, name: str) -> List[dict]:
        with self._changed:
            return [data for event, data in self.events if event == name]

    def wait_for(self, test: Callable[[str, dict], bool], timeout: float = 60.0, what: str = "an event") -> dict:
        deadline = time.monotonic() + timeout
        seen = 0
        with self._changed:
            while True:
                for event, data in self.events[seen:]:
                    if test(event, data):
                        return data
                seen = len(self.events)
                if self.ended:
                    raise AssertionError(f"stream ended before {what}; got {[e for e, _ in self.events]}")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError(f"timed out waiting for {what}; got {[e for e, _ in self.events]}")
                self._changed.wait(left)

    def wait_for_status(self, state: str, timeout: float = 60.0) -> dict:
        return self.wait_for(lambda e, d: e == "status" and d["state"] == state, timeout, f"status {state}")

    def wait_until_closed(self, timeout: float = 60.0) -> None:
        self._thread.join(timeout)
        assert self.ended, "the stream is still open"

    def close(self) -> None:
        self.connection.close()
