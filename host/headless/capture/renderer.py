"""Drawing the copies of the windows that changed, off the script's thread."""

from __future__ import annotations

import math
import os
import subprocess
import sys
import threading
import time
from pathlib import Path
from typing import IO, Any, Dict, List, Optional, Tuple, cast

from . import drawing
from headless import signature

from .snapshot import Copy
from .tap import Tap

HOST_DIR = Path(__file__).resolve().parents[2]


class DrawingProcess:
    """Draws frozen windows in a child process (``headless.capture.drawing``), off the script's interpreter."""

    def __init__(self) -> None:
        paths = [str(HOST_DIR)] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]
        self._process = subprocess.Popen(
            [sys.executable, "-m", "headless.capture.drawing_process"],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            env=dict(os.environ, PYTHONPATH=os.pathsep.join(paths)),
            start_new_session=True,  # a Ctrl-C in the terminal is the runner's to handle
        )
        # both are pipes, as asked for above
        self._requests = cast(IO[bytes], self._process.stdin)
        self._replies = cast(IO[bytes], self._process.stdout)

    def draw(self, windows: List[Tuple[int, Any]]) -> List[drawing.Drawn]:
        drawing.write_message(self._requests, windows)
        results: Optional[List[drawing.Drawn]] = drawing.read_message(self._replies)
        if results is None:
            raise EOFError(f"the drawing process ended (status {self._process.wait()})")
        return results

    def close(self) -> None:
        try:
            self._requests.close()
        except OSError:
            pass
        try:
            self._process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        self._replies.close()


class DrawingHere:
    """Draws in this process: the fallback when no drawing process can run."""

    def draw(self, windows: List[Tuple[int, Any]]) -> List[drawing.Drawn]:
        return drawing.draw(windows)

    def close(self) -> None:
        pass


def new_drawer(failures: List[str], fallback: str) -> DrawingProcess | DrawingHere:
    """A drawing process, or drawing in this process when none can start (said in ``failures``,
    with ``fallback`` telling what is drawn here instead)."""
    try:
        return DrawingProcess()
    except OSError as error:
        failures.append(f"no drawing process ({error}); {fallback}")
        return DrawingHere()


class Renderer(threading.Thread):
    """Draws the windows whose copies changed and hands their pictures to ``sink``, at most ``rate`` rounds a second.

    Each round it asks the tap for a copy and waits up to one frame for it;
    when none comes (the script made no change that completes one) it makes
    a quiet copy itself.

    The sink is told ``sink.picture(key, window, png_base64, width, height,
    copy)`` (``window`` frozen) when window ``key`` changed and ``sink.hidden(key, copy)`` when it
    was hidden: the live view's pages (``headless.live.PagePictures``) or
    an animation's frames (``headless.animation.Animations``).
    """

    def __init__(
        self,
        tap: Tap,
        sink: Any,
        rate: float,
        drawer: Any = None,
        name: str = "headless-renderer",
        steady: bool = False,
    ) -> None:
        super().__init__(name=name, daemon=True)
        # Steady: rounds start one interval apart however long drawing takes
        # (an animation's frames keep the script's time); otherwise the next
        # round waits one interval after the last drawing ended, which leaves
        # the script more of the interpreter.
        self.steady = steady
        self.tap = tap
        self.sink = sink
        self.interval = 1.0 / rate
        self.failures: List[str] = []
        self.drawer = drawer if drawer is not None else DrawingHere()
        self._wake = threading.Event()
        self._halt = threading.Event()
        self._done = threading.Condition()
        self._rendered_version = -1
        self._signatures: Dict[int, Any] = {}

    def wake(self) -> None:
        self._wake.set()

    def stop(self) -> None:
        self._halt.set()
        self._wake.set()
        self.join(timeout=10)
        self.drawer.close()

    def wait_for(self, version: int, timeout: float) -> bool:
        """Wait until a copy of ``version`` or later has been drawn and published."""
        with self._done:
            return self._done.wait_for(lambda: self._rendered_version >= version, timeout)

    def run(self) -> None:
        last_round = -math.inf
        while not self._halt.is_set():
            early = last_round + self.interval - time.monotonic()
            if early > 0 and self._halt.wait(early):
                break
            if self.steady:
                last_round = time.monotonic()
            self.tap.request()
            self._wake.wait(self.interval)
            self._wake.clear()
            if self._halt.is_set():
                break
            copy = self.tap.take() or self.tap.quiet_copy()
            if copy is None:
                continue
            try:
                self.show(copy)
            except Exception as error:  # reported at the end of the run; the view goes on
                self._fail(f"drawing the windows failed: {error!r}")
            if not self.steady:
                last_round = time.monotonic()

    def show(self, copy: Copy) -> None:
        changed = []
        for key, window in copy.windows:
            if window is None:
                if self._signatures.get(key, ()) is not None:
                    self._signatures[key] = None
                    self.sink.hidden(key, copy)
                continue
            mark = signature(window)
            if mark != self._signatures.get(key):
                changed.append((key, window, mark))
        try:
            if changed:
                for (key, window, mark), result in zip(changed, self._draw([(k, w) for k, w, _ in changed])):
                    self._publish(key, window, mark, result, copy)
        finally:
            with self._done:
                self._rendered_version = max(self._rendered_version, copy.version)
                self._done.notify_all()

    def _draw(self, windows: List[Tuple[int, Any]]) -> List[drawing.Drawn]:
        try:
            return self.drawer.draw(windows)
        except (OSError, EOFError) as error:
            if isinstance(self.drawer, DrawingHere):
                raise
            self.failures.append(f"the drawing process failed ({error}); drawing in the runner from now on")
            self.drawer.close()
            self.drawer = DrawingHere()
            return self.drawer.draw(windows)

    def _fail(self, message: str) -> None:
        if message not in self.failures:
            self.failures.append(message)

    def _publish(self, key: int, window: Any, mark: List[Any], result: drawing.Drawn, copy: Copy) -> None:
        _, png, width, height, error = result
        if error is not None:
            self._fail(f"window {window.title!r} could not be drawn: {error}")
            return
        self._signatures[key] = mark
        self.sink.picture(key, window, png, width, height, copy)
