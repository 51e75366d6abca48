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

Run with the module built and the headless host on the path::

    PYTHONPATH=build/...:host python bench/bench_live.py [--quick]
"""

from __future__ import annotations

import argparse
import ast
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import textwrap
import time
from pathlib import Path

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


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="fewer rounds")
    quick = parser.parse_args().quick
    result = measure(rounds=6 if quick else 30, seconds=0.5)
    print(
        f"add_data, 3 lines, live view + 1 page ({result['pictures']:.0f} pictures/s): {result['live']:,.0f} calls/s"
        f" | floor without the live view: {result['floor']:,.0f} calls/s"
        f" | ratio {result['ratio']:.3f} (goal >= 0.9)"
    )


if __name__ == "__main__":
    main()
