"""A script's add_data rate with the live view attached and a page reading it, against the rate without.

Prints one line: the rate of ``add_data`` on a three-line native panel
(default window of 250 samples) in a script run by ``python -m headless.run
--live`` with one page connected to the channel (a separate process that
reads every picture, as a browser would), beside the floor measured in the
same run: the same script under ``python -m headless.run`` without the live
view; their ratio (goal: at least 0.9); and how many pictures a second
reached the page meanwhile.

Both runners are started once and then take turns: in each round each feeds
for a short time while the other waits, the first of the pair alternating.
The ratio is the median of the rounds' ratios, so that a change in machine
load between rounds cancels out.

Two more lines measure feeding fast, in this process:

(a) 16 panels of 4 lines and a window of 2,000 samples, fed 1,000 rows a
    second from a worker thread for ``--seconds`` (default 5; 0.25 with
    ``--quick``) in blocks of 16 rows (``add_block``), against the same rows
    fed one ``add_data`` at a time: the time the worker spent in the calls,
    as a ratio (goal: at most 0.1).
(b) one line, window 100,000 and ``max_points=1000``, one ``add_data`` per
    call, against a window of 1,000 without the bound: the ratio of the
    medians of the per-call time, timed in alternating chunks (goal: at
    most 1.5).

``--pictures DIR`` also writes the headless pictures of a decimated panel
and of the same samples handed over whole, to compare the peaks.

Run with the module built and the headless host on the path::

    PYTHONPATH=build/...:host python bench/bench_live.py [--quick] [--seconds S] [--pictures DIR]
"""

from __future__ import annotations

import argparse
import ast
import math
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import textwrap
import threading
import time
from pathlib import Path
from typing import Optional

HOST = Path(__file__).resolve().parents[1] / "host"

# Feeds for SECONDS each time the bench writes the next round number to TURN,
# then appends "round rate start end" to RESULTS.
SCRIPT = """
import os, sys, time
import _data_visualizer

turn, results, seconds, rounds = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4])
panel = _data_visualizer.Visualizer().native_figure("bench").add_plot(lines=3)
for step in range(250):
    panel.add_data([step % 17, -(step % 5), 0.5 * (step % 11)])
for number in range(rounds):
    while True:
        try:
            with open(turn) as asked:
                if asked.read() == str(number):
                    break
        except OSError:
            pass
        time.sleep(0.002)
    calls, began, start = 0, time.time(), time.perf_counter()
    while True:
        for step in range(100):
            panel.add_data([step % 17, -(step % 5), 0.5 * (step % 11)])
        calls += 100
        elapsed = time.perf_counter() - start
        if elapsed >= seconds:
            break
    with open(results, "a") as out:
        out.write(repr((number, calls / elapsed, began, time.time())) + "\\n")
"""

# A page: reads the channel to the end, says "ready" once the first picture
# arrived, and at the end the wall-clock times at which pictures arrived.
PAGE = """
import http.client, sys, time
connection = http.client.HTTPConnection("127.0.0.1", int(sys.argv[1]))
connection.request("GET", "/events?token=" + sys.argv[2])
response = connection.getresponse()
arrivals = []
for line in response:
    if line.startswith(b"event: window"):
        arrivals.append(time.time())
        if len(arrivals) == 1:
            print("ready", flush=True)
print(repr(arrivals), flush=True)
"""


def environment() -> dict:
    paths = [str(HOST)] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]
    return dict(os.environ, PYTHONPATH=os.pathsep.join(paths))


class Runner:
    def __init__(self, folder: Path, live: bool, seconds: float, rounds: int) -> None:
        folder.mkdir()
        script = folder / "feed.py"
        script.write_text(textwrap.dedent(SCRIPT))
        self.turn, self.results = folder / "turn", folder / "results"
        command = [sys.executable, "-m", "headless.run", str(script), "--out", str(folder / "out")]
        if live:
            command.append("--live")
        command += ["--", str(self.turn), str(self.results), str(seconds), str(rounds)]
        self.process = subprocess.Popen(
            command, env=environment(), stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True
        )
        self.page = None
        if live:
            found = None
            for line in self.process.stderr:
                found = re.search(r"live view at http://127\.0\.0\.1:(\d+)/\?token=([\w-]+)", line)
                if found:
                    break
            if found is None:
                raise RuntimeError("the runner did not start its live view")
            self.page = subprocess.Popen(
                [sys.executable, "-c", PAGE, *found.groups()], stdout=subprocess.PIPE, text=True
            )
            if self.page.stdout.readline().strip() != "ready":
                raise RuntimeError("the page got no picture")

    def feed(self, number: int) -> tuple:
        """Let the script feed for one round; its (rate, start, end)."""
        self.turn.write_text(str(number))
        while True:
            if self.results.exists():
                for line in self.results.read_text().splitlines():
                    done = ast.literal_eval(line)
                    if done[0] == number:
                        return done[1:]
            if self.process.poll() is not None:
                raise RuntimeError(f"the script ended early:\n{self.process.stderr.read()}")
            time.sleep(0.005)

    def close(self) -> list:
        """Stop the runner (a live one serves until Ctrl-C); the page's picture arrival times."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGINT)
        self.process.communicate(timeout=60)
        if self.page is None:
            return []
        return ast.literal_eval(self.page.communicate(timeout=60)[0].strip().splitlines()[-1] or "[]")


def measure(rounds: int, seconds: float) -> dict:
    with tempfile.TemporaryDirectory(prefix="bench-live-") as folder:
        floor = Runner(Path(folder) / "floor", False, seconds, rounds)
        live = Runner(Path(folder) / "live", True, seconds, rounds)
        ratios, live_rates, floor_rates, windows = [], [], [], []
        try:
            for number in range(rounds):
                done = {}
                for runner in (floor, live) if number % 2 == 0 else (live, floor):
                    done[runner] = runner.feed(number)
                floor_rates.append(done[floor][0])
                live_rates.append(done[live][0])
                ratios.append(done[live][0] / done[floor][0])
                windows.append(done[live][1:])
        finally:
            floor.close()
            arrivals = live.close()
    shown = sum(len([t for t in arrivals if start <= t <= end]) for start, end in windows)
    return {
        "live": statistics.median(live_rates),
        "floor": statistics.median(floor_rates),
        "ratio": statistics.median(ratios),
        "pictures": shown / sum(end - start for start, end in windows),
    }


PANELS, LINES, WINDOW, RATE, BLOCK = 16, 4, 2_000, 1_000, 16


def worker_feeding(dv, seconds: float, block: int) -> float:
    """Seconds a worker thread spends feeding PANELS panels RATE rows a second in blocks of `block` rows."""
    figure = dv.NativeFigure(f"fast {block}", (0.1, 0.1), 10)
    panels = [figure.add_plot(lines=LINES, window_size=WINDOW) for _ in range(PANELS)]
    count = int(RATE * seconds)
    rows = [[math.sin(step / 50 + line) for line in range(LINES)] for step in range(count)]
    busy = [0.0]

    def feed() -> None:
        began = time.perf_counter()
        for start in range(0, count, block):
            due = began + (start + block) / RATE  # the block's last row has arrived by then
            pause = due - time.perf_counter()
            if pause > 0:
                time.sleep(pause)
            chunk = rows[start : start + block]
            timed = time.perf_counter()
            for panel in panels:
                if block == 1:
                    panel.add_data(chunk[0])
                else:
                    panel.add_block(chunk)
            busy[0] += time.perf_counter() - timed

    worker = threading.Thread(target=feed)
    worker.start()
    worker.join()
    return busy[0]


def decimated_call_ratio(dv, chunks: int) -> tuple:
    """Per-call add_data: window 100,000 with max_points=1,000, window 1,000 unbounded; (decimated, floor) medians."""
    figure = dv.NativeFigure("decimated", (0.1, 0.1), 10)
    decimated = figure.add_plot(window_size=100_000, max_points=1_000)
    floor = figure.add_plot(window_size=1_000)
    samples = [math.sin(step / 30) for step in range(200)]
    for panel in (decimated, floor):
        panel.add_block([[sample] for sample in samples])
    times: dict = {decimated: [], floor: []}
    for number in range(chunks):
        for panel in (decimated, floor) if number % 2 == 0 else (floor, decimated):
            feed = panel.add_data
            start = time.perf_counter()
            for sample in samples:
                feed(sample)
            times[panel].append((time.perf_counter() - start) / len(samples))
    return statistics.median(times[decimated]), statistics.median(times[floor])


def write_pictures(dv, folder: Path) -> None:
    """A decimated panel beside one handed every sample, the same 20,000 samples with spikes."""
    import headless

    folder.mkdir(parents=True, exist_ok=True)
    figure = dv.NativeFigure("decimated and whole", (6.4, 3.2), 100)
    decimated = figure.add_plot(title="max_points=400", window_size=20_000, max_points=400, theme="dark")
    whole = figure.add_plot(title="every sample", window_size=20_000, theme="dark")
    rows = [[math.sin(step / 300) + (4.0 if step % 4_999 == 2_500 else 0.0)] for step in range(20_000)]
    for panel in (decimated, whole):
        panel.add_block(rows)
    headless.save_png(figure._window, folder / "decimated-and-whole.png")


def feeding_fast(seconds: float, chunks: int, pictures: Optional[Path]) -> None:
    import _data_visualizer as dv

    blocks = worker_feeding(dv, seconds, BLOCK)
    singles = worker_feeding(dv, seconds, 1)
    print(
        f"(a) {PANELS} panels x {LINES} lines, window {WINDOW:,}, {RATE:,} rows/s for {seconds:g} s from a worker:"
        f" blocks of {BLOCK} {blocks:.3f} s | one at a time {singles:.3f} s | ratio {blocks / singles:.3f}"
        " (goal <= 0.1)"
    )
    decimated, floor = decimated_call_ratio(dv, chunks)
    print(
        f"(b) add_data, window 100,000 with max_points=1,000: {decimated * 1e6:.1f} us"
        f" | window 1,000 without: {floor * 1e6:.1f} us | ratio {decimated / floor:.3f} (goal <= 1.5)"
    )
    if pictures is not None:
        write_pictures(dv, pictures)
        print(f"pictures in {pictures}")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="fewer rounds")
    parser.add_argument("--seconds", type=float, default=None, help="seconds of rows fed in (a)")
    parser.add_argument("--pictures", type=Path, default=None, help="write the pictures of (b) here")
    options = parser.parse_args()
    quick = options.quick
    sys.path.insert(0, str(HOST))
    seconds = options.seconds if options.seconds is not None else (0.25 if quick else 5.0)
    feeding_fast(seconds, 10 if quick else 60, options.pictures)
    result = measure(rounds=6 if quick else 30, seconds=0.5)
    print(
        f"add_data, 3 lines, live view + 1 page ({result['pictures']:.0f} pictures/s): {result['live']:,.0f} calls/s"
        f" | floor without the live view: {result['floor']:,.0f} calls/s"
        f" | ratio {result['ratio']:.3f} (goal >= 0.9)"
    )


if __name__ == "__main__":
    main()
