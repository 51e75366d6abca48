"""Run a script inside the headless host and write its windows as pictures.

Usage::

    PYTHONPATH=host python -m headless.run SCRIPT [--out DIR] [--every N] [--animate [--fps F]]
                                              [--live [--port N] [--rate R]] [-- ARGS...]

- The script runs as ``__main__`` with its own folder first on ``sys.path``
  and ``host/`` on it too, so ``import omni.ui`` finds the stand-in;
  ``sys.argv`` is ``[SCRIPT, ARGS...]``.
- When the script ends, every visible window is written to ``DIR`` (default
  ``headless-out``) as ``<place>-<title>.png``: the window's place in
  creation order (01, 02, ...) and its title in lower-case letters, digits
  and dashes (``01-figure-05-01-33-151815.png``, see ``headless.outputs``).
  The files a run writes are listed in ``DIR/.headless-run.json``; the next
  run into ``DIR`` removes them first, and no other file there
  (``headless.manifest``).
- ``--every N`` also writes a window after every N-th change of it that a
  user sees: an image shown, a panel fed or replaced, its content built
  again (``headless.outputs.Changes``).  Snapshot k of a window is
  ``<place>-<title>-<k>.png``, k = 0001, 0002, ...
- ``--animate`` also writes ``<place>-<title>.gif`` for every window that
  changed during the run: its frames are taken at most ``--fps`` times a
  second of the script's time (default 10), drawn off the script's thread,
  and play at the script's pace (see ``headless.animation``).
- An exception in the script is printed with its traceback; the windows as
  they are then are still written and the exit status is 1.  ``SystemExit``
  from the script ends it with its code, windows written.  A window that
  cannot be rendered is reported and makes the exit status 1.
- ``--live`` also serves the windows to a browser while the script runs
  (see ``headless.live``): on 127.0.0.1 only, on port ``--port`` (default:
  a free one), the address printed at start.  Each window is drawn again
  when it changes, at most ``--rate`` times a second (default 30).  When
  the script ends the page says so and keeps the last pictures, and the
  runner keeps serving until Ctrl-C, then exits with the script's status.
  Ctrl-C while the script runs interrupts it: the windows are written as
  they are, the page says so, and the exit status is 130.

Messages of the runner go to standard error, prefixed ``headless.run:``; the
script's own output is left alone.
"""

from __future__ import annotations

import argparse
import contextlib
import math
import runpy
import sys
import time
import traceback
from pathlib import Path
from typing import Callable, Iterator, List, Optional

import headless

from .animation import DEFAULT_FPS, Animations
from .manifest import list_run, remove_last_run
from .outputs import Snapshots, write_windows

HOST_DIR = Path(__file__).resolve().parents[1]


def say(message: str) -> None:
    print(f"headless.run: {message}", file=sys.stderr)


def run_script(script: Path, args: List[str], report: Optional[Callable[[str], None]] = None) -> int:
    """Run ``script`` as ``__main__``; return its exit status (1 after an exception).

    The traceback of an exception is printed to standard error and, when
    ``report`` is given, also handed to it as text.
    """
    saved_argv, saved_path = sys.argv[:], sys.path[:]
    sys.argv = [str(script)] + list(args)
    sys.path[:0] = [str(script.parent)] + ([] if str(HOST_DIR) in sys.path else [str(HOST_DIR)])
    try:
        runpy.run_path(str(script), run_name="__main__")
        return 0
    except SystemExit as stop:
        code = stop.code
        if code is None or isinstance(code, int):
            return code or 0
        print(code, file=sys.stderr)
        return 1
    except Exception as exc:
        tb = exc.__traceback__
        # Start the report at the script's own frame, leaving the runner's out.
        start = tb
        while start is not None and start.tb_frame.f_code.co_filename != str(script):
            start = start.tb_next
        text = "".join(traceback.format_exception(type(exc), exc, start or tb))
        sys.stderr.write(text)
        if report is not None:
            report(text)
        say(f"the script raised {type(exc).__name__}; writing the windows as they are")
        return 1
    finally:
        sys.argv, sys.path[:] = saved_argv, saved_path


def parse_arguments(argv: Optional[List[str]]) -> argparse.Namespace:
    """The runner's options come before ``--``, the script's arguments after it."""
    argv = sys.argv[1:] if argv is None else list(argv)
    script_args: List[str] = []
    if "--" in argv:
        cut = argv.index("--")
        argv, script_args = argv[:cut], argv[cut + 1 :]
    parser = argparse.ArgumentParser(
        prog="python -m headless.run",
        usage=(
            "%(prog)s SCRIPT [--out DIR] [--every N] [--animate [--fps F]] [--live [--port N] [--rate R]] [-- ARGS...]"
        ),
        description="Run a script inside the headless host and write its windows as PNG files, "
        "named after each window's place in creation order and its title (01-figure-1.png).",
    )
    parser.add_argument("script", type=Path, help="the script to run")
    parser.add_argument(
        "--out",
        type=Path,
        default=Path("headless-out"),
        metavar="DIR",
        help="folder for the pictures (default: %(default)s)",
    )
    parser.add_argument(
        "--every",
        type=int,
        metavar="N",
        help="also write a window after every N-th change of it (an image shown, a panel fed or replaced, "
        "its content built again) as <name>-0001.png, <name>-0002.png, ...",
    )
    parser.add_argument("--animate", action="store_true", help="also write an animated GIF of each window that changed")
    parser.add_argument(
        "--fps",
        type=float,
        metavar="F",
        help=f"with --animate: take frames at most F times a second of the script's time (default {DEFAULT_FPS:g})",
    )
    parser.add_argument("--live", action="store_true", help="also show the windows in a browser while the script runs")
    parser.add_argument(
        "--port", type=int, metavar="N", help="port of the live view on 127.0.0.1 (default: a free one)"
    )
    parser.add_argument(
        "--rate", type=float, metavar="R", help="draw each window at most R times a second (default 30)"
    )
    options = parser.parse_args(argv)
    if options.every is not None and options.every < 1:
        parser.error("--every must be at least 1")
    if not options.animate and options.fps is not None:
        parser.error("--fps needs --animate")
    if options.fps is not None and not (math.isfinite(options.fps) and options.fps > 0):
        parser.error("--fps must be a positive number")
    if not options.live and (options.port is not None or options.rate is not None):
        parser.error("--port and --rate need --live")
    if options.port is not None and not 0 <= options.port <= 65535:
        parser.error("--port must be in 0..65535")
    if options.rate is not None and not (math.isfinite(options.rate) and options.rate > 0):
        parser.error("--rate must be a positive number")
    options.args = script_args
    return options


class Recording:
    """What the options ask to record while the script runs: snapshots (``--every``), animations (``--animate``)."""

    def __init__(self, out: Path, options: argparse.Namespace) -> None:
        self.out = out
        self.snapshots = Snapshots(out, options.every) if options.every else None
        self.animations = Animations(options.fps or DEFAULT_FPS).start() if options.animate else None

    @contextlib.contextmanager
    def listening(self) -> Iterator[None]:
        """Record inside the block, which runs the script on this thread."""
        with contextlib.ExitStack() as stack:
            if self.snapshots is not None:
                stack.enter_context(headless.listening(self.snapshots.listen, self.snapshots.failed))
            if self.animations is not None:
                self.animations.tap.attach_to_this_thread()
                stack.enter_context(headless.listening(self.animations.tap.listen, self.animations.tap.failed))
            yield

    def close(self) -> None:
        if self.animations is not None:
            self.animations.close()

    def write_results(self, status: int, extra: List[str]) -> int:
        """Write the windows (and animations), report what was written; return the final status."""
        written, failures = write_windows(self.out)
        if self.snapshots is not None:
            written = self.snapshots.written + written
            failures = self.snapshots.failures + failures
        if self.animations is not None:
            self.animations.finish()
            written += self.animations.write(self.out)
            failures += self.animations.failures
        failures += extra
        for failure in failures:
            say(failure)
        # The count comes last, under the list: the pictures of every kind written.
        list_run(self.out, written)
        for path in written:
            print(f"  {path}", file=sys.stderr)
        say(f"wrote {len(written)} picture(s) to {self.out}")
        if failures and status == 0:
            status = 1
        return status


def main(argv: Optional[List[str]] = None) -> int:
    options = parse_arguments(argv)
    script = options.script.resolve()
    if not script.is_file():
        say(f"no such script: {options.script}")
        return 2
    out = options.out
    out.mkdir(parents=True, exist_ok=True)
    removed = remove_last_run(out)
    if removed:
        say(f"removed the {len(removed)} picture(s) the last run wrote to {out}")
    headless.reset()
    if options.live:
        return run_live(script, out, options)
    recording = Recording(out, options)
    try:
        with recording.listening():
            status = run_script(script, options.args)
        return recording.write_results(status, [])
    finally:
        recording.close()


def run_live(script: Path, out: Path, options: argparse.Namespace) -> int:
    """Run the script with the live view attached, then serve its last pictures until Ctrl-C."""
    from .live import DEFAULT_RATE, HOST, LiveView

    port = options.port or 0
    try:
        view = LiveView(port=port, rate=options.rate or DEFAULT_RATE, script=script.name)
    except OSError as error:
        say(f"cannot serve the live view on {HOST}:{port}: {error.strerror or error}")
        return 2
    with contextlib.ExitStack() as cleanup:
        cleanup.callback(view.stop)
        view.start()
        say(f"live view at {view.url} (Ctrl-C stops it)")
        recording = Recording(out, options)
        cleanup.callback(recording.close)
        errors: List[str] = []
        state = "ended"
        view.tap.attach_to_this_thread()
        try:
            with recording.listening(), headless.listening(view.tap.listen, view.tap.failed):
                status = run_script(script, options.args, report=errors.append)
        except KeyboardInterrupt:
            say("interrupted; writing the windows as they are")
            status, state = 130, "interrupted"
        else:
            state = "failed" if errors or status else "ended"
        try:
            view.show_last()
            status = recording.write_results(status, view.failures)
            view.announce(state, status, errors[0] if errors else None)
            if state == "interrupted":
                return status
            say(f"the script is done; still serving {view.url} until Ctrl-C")
            while True:
                time.sleep(3600)
        except KeyboardInterrupt:
            say("stopped serving the live view")
        return status


if __name__ == "__main__":
    sys.exit(main())
