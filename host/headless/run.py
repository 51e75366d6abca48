"""Run a script inside the headless host and write its windows as pictures.

Usage::

    PYTHONPATH=host python -m headless.run SCRIPT [--out DIR] [--every N] [--animate]
                                              [--live [--port N] [--rate R]] [-- ARGS...]

- The script runs as ``__main__`` with its own folder first on ``sys.path``
  and ``host/`` on it too, so ``import omni.ui`` finds the stand-in;
  ``sys.argv`` is ``[SCRIPT, ARGS...]``.
- When the script ends, every visible window is written to ``DIR`` (default
  ``headless-out``) as ``<title>.png``.  The title is turned into a safe file
  name: characters other than letters, digits, space, ``.``, ``_``, ``-``,
  ``(`` and ``)`` become ``_``, runs of dots become one dot, leading dots
  and spaces are dropped, so a title can never name a path outside ``DIR``; two windows with the same
  name get `` (2)``, `` (3)``... appended.
- ``--every N`` also takes a snapshot every N toolkit updates (a label's
  text, a plot's range or data, a provider's pixels, a window shown or
  hidden, a window's content rebuilt); a snapshot is taken right after a
  data update (plot data, pixels, rebuild) once N updates have passed since
  the last one, so it never shows a half-fed plot.  Without ``--animate``
  each snapshot writes ``<title>-<k>.png`` (k = 1, 2, ...).
- ``--animate`` turns the snapshots (every 10 updates unless ``--every``
  says otherwise) into one ``<title>.gif`` per window that changed during
  the run.  At most ``MAX_FRAMES`` frames are kept per window: when a
  window reaches that, every other frame is dropped and frames are taken
  half as often, so memory stays bounded however long the script runs.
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
import os
import re
import runpy
import sys
import time
import traceback
from pathlib import Path
from typing import Any, Callable, Dict, List, Optional

import headless

HOST_DIR = Path(__file__).resolve().parents[1]
DEFAULT_ANIMATION_EVERY = 10
MAX_FRAMES = 200
FRAME_DURATION_MS = 80
_UNSAFE = re.compile(r"[^A-Za-z0-9 ._()\-]")
_SNAPSHOT_OPS = frozenset({"set_data", "set_bytes_data", "rebuild"})


def safe_filename(title: str, limit: int = 120) -> str:
    """A file name made from a window title that stays inside its folder."""
    name = re.sub(r"\.{2,}", ".", _UNSAFE.sub("_", title)).lstrip(". ").rstrip(" ")
    name = name[:limit].rstrip(". ")
    return name or "window"


def say(message: str) -> None:
    print(f"headless.run: {message}", file=sys.stderr)


class Animation:
    """The frames of one window, decimated to stay within ``MAX_FRAMES``."""

    def __init__(self) -> None:
        self.frames: List[Any] = []
        self.stride = 1
        self.offered = 0
        self.last_bytes: Optional[bytes] = None
        self.changed = False

    def offer(self, image: Any, force: bool = False) -> None:
        """Take ``image`` as the next frame unless decimation skips it (or it repeats the last)."""
        self.offered += 1
        if (self.offered - 1) % self.stride and not force:
            return
        raw = image.tobytes()
        if raw == self.last_bytes:
            return
        if self.last_bytes is not None:
            self.changed = True
        self.last_bytes = raw
        self.frames.append(image.convert("RGB").quantize(colors=256))
        if len(self.frames) >= MAX_FRAMES:
            self.frames = self.frames[::2]
            self.stride *= 2

    def save(self, path: Path) -> None:
        first, rest = self.frames[0], self.frames[1:]
        first.save(path, format="GIF", save_all=True, append_images=rest, duration=FRAME_DURATION_MS, loop=0)


class Snapshots:
    """Counts toolkit updates and takes the snapshots the options ask for."""

    def __init__(self, out: Path, every: Optional[int], animate: bool) -> None:
        self.out = out
        self.every = every if every is not None else (DEFAULT_ANIMATION_EVERY if animate else None)
        self.animate = animate
        self.updates = 0
        self.since_last = 0
        self.taken = 0
        self.animations: Dict[int, Animation] = {}
        self.failures: List[str] = []

    def __call__(self, op: str, target: Any, detail: Any) -> None:
        if op not in headless.UPDATE_OPS:
            return
        self.updates += 1
        self.since_last += 1
        if self.every and op in _SNAPSHOT_OPS and self.since_last >= self.every:
            self.since_last = 0
            self.snapshot()

    def failed(self, error: Exception) -> None:
        """The ``on_error`` of this listener: reported once the script has ended."""
        self.failures.append(f"taking a snapshot failed: {error!r}")

    def snapshot(self, final: bool = False) -> None:
        self.taken += 1
        for window, name in named_windows():
            try:
                image = headless.render_window(window)
                if self.animate:
                    self.animations.setdefault(id(window), Animation()).offer(image, force=final)
                else:
                    image.save(self.out / f"{name}-{self.taken}.png", format="PNG")
            except Exception as error:  # one window failing leaves the others' snapshots
                self.failures.append(f"snapshot of window {window.title!r} failed: {error}")

    def write_animations(self) -> List[Path]:
        written = []
        for window, name in named_windows(visible_only=False):
            animation = self.animations.get(id(window))
            if animation is None or not animation.changed:
                continue
            path = self.out / f"{name}.gif"
            animation.save(path)
            written.append(path)
        return written


def named_windows(visible_only: bool = True) -> List[tuple]:
    """(window, unique safe file name) for the windows to write, in creation order."""
    taken: Dict[str, int] = {}
    named = []
    for window in headless.windows():
        base = safe_filename(window.title)
        count = taken.get(base.lower(), 0) + 1
        taken[base.lower()] = count
        if visible_only and not window.visible:
            continue
        named.append((window, base if count == 1 else f"{base} ({count})"))
    return named


def write_windows(out: Path) -> tuple:
    """Write every visible window as ``<name>.png``; return (paths, failures)."""
    written, failures = [], []
    for window, name in named_windows():
        path = out / f"{name}.png"
        try:
            headless.save_png(window, path)
            written.append(path)
        except Exception as error:
            failures.append(f"window {window.title!r} could not be written: {error}")
    return written, failures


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
    except Exception:
        exc_type, exc, tb = sys.exc_info()
        # Start the report at the script's own frame, leaving the runner's out.
        start = tb
        while start is not None and start.tb_frame.f_code.co_filename != str(script):
            start = start.tb_next
        text = "".join(traceback.format_exception(exc_type, exc, start or tb))
        sys.stderr.write(text)
        if report is not None:
            report(text)
        say(f"the script raised {exc_type.__name__}; writing the windows as they are")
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
        usage="%(prog)s SCRIPT [--out DIR] [--every N] [--animate] [--live [--port N] [--rate R]] [-- ARGS...]",
        description="Run a script inside the headless host and write its windows as PNG files.",
    )
    parser.add_argument("script", type=Path, help="the script to run")
    parser.add_argument("--out", type=Path, default=Path("headless-out"), help="folder for the pictures")
    parser.add_argument("--every", type=int, metavar="N", help="also take a snapshot every N toolkit updates")
    parser.add_argument("--animate", action="store_true", help="write an animated GIF of each changing window")
    parser.add_argument("--live", action="store_true", help="also show the windows in a browser while the script runs")
    parser.add_argument("--port", type=int, metavar="N", help="port of the live view on 127.0.0.1 (default: a free one)")
    parser.add_argument("--rate", type=float, metavar="R", help="draw each window at most R times a second (default 30)")
    options = parser.parse_args(argv)
    if options.every is not None and options.every < 1:
        parser.error("--every must be at least 1")
    if not options.live and (options.port is not None or options.rate is not None):
        parser.error("--port and --rate need --live")
    if options.port is not None and not 0 <= options.port <= 65535:
        parser.error("--port must be in 0..65535")
    if options.rate is not None and not (math.isfinite(options.rate) and options.rate > 0):
        parser.error("--rate must be a positive number")
    options.args = script_args
    return options


def main(argv: Optional[List[str]] = None) -> int:
    options = parse_arguments(argv)
    script = options.script.resolve()
    if not script.is_file():
        say(f"no such script: {options.script}")
        return 2
    out = options.out
    out.mkdir(parents=True, exist_ok=True)
    headless.reset()
    if options.live:
        return run_live(script, out, options)
    snapshots = Snapshots(out, options.every, options.animate)
    with headless.listening(snapshots, snapshots.failed):
        status = run_script(script, options.args)
    return write_results(out, snapshots, options, status)


def write_results(out: Path, snapshots: Snapshots, options: argparse.Namespace, status: int, extra: tuple = ()) -> int:
    """Write the windows (and animations), report what was written; return the final status."""
    written, failures = write_windows(out)
    if options.animate:
        snapshots.snapshot(final=True)
        written += snapshots.write_animations()
    failures = snapshots.failures + failures + list(extra)
    for failure in failures:
        say(failure)
    say(f"wrote {len(written)} picture(s) to {out}" + "".join(f"\n  {path}" for path in written))
    if failures and status == 0:
        status = 1
    return status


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
        snapshots = Snapshots(out, options.every, options.animate)
        errors: List[str] = []
        state = "ended"
        view.tap.attach_to_this_thread()
        try:
            with headless.listening(snapshots, snapshots.failed), headless.listening(view.tap.listen, view.tap.failed):
                status = run_script(script, options.args, report=errors.append)
        except KeyboardInterrupt:
            say("interrupted; writing the windows as they are")
            status, state = 130, "interrupted"
        else:
            state = "failed" if errors or status else "ended"
        try:
            view.show_last()
            status = write_results(out, snapshots, options, status, view.failures)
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
