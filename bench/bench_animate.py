"""A feeding loop's speed with ``--animate``, against the same loop without it.

Prints one line: the rate of ``add_data`` on a two-line native panel in a
script run by ``python -m headless.run --animate``, beside the floor
measured in the same run: the same script under ``python -m headless.run``
alone; their ratio (goal: at least 0.5) and the frames the GIF got.

Each round runs both, the first of the pair alternating; the ratio is the
median of the rounds' ratios, so that a change in machine load between
rounds cancels out.  The script times its own loop, so the runner's start
and the writing of the GIF at the end are not counted.

Run with the module built and the headless host on the path::

    PYTHONPATH=build/...:host python bench/bench_animate.py [--quick]
"""

from __future__ import annotations

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import textwrap
from pathlib import Path

from PIL import Image

HOST = Path(__file__).resolve().parents[1] / "host"

SCRIPT = """
import sys, time
import _data_visualizer

samples = int(sys.argv[1])
panel = _data_visualizer.Visualizer().native_figure("training").add_plot(title="loss and accuracy", lines=2)
start = time.perf_counter()
for step in range(samples):
    panel.add_data([1.0 / (1 + step / 100), 1 - 1.0 / (1 + step / 300)])
print(samples / (time.perf_counter() - start))
"""


def environment() -> dict:
    paths = [str(HOST)] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]
    return dict(os.environ, PYTHONPATH=os.pathsep.join(paths))


def feed(folder: Path, samples: int, *options: str) -> float:
    """The script's add_data rate under the runner with ``options``."""
    script = folder / "feed.py"
    script.write_text(textwrap.dedent(SCRIPT))
    command = [
        sys.executable,
        "-m",
        "headless.run",
        str(script),
        "--out",
        str(folder / "out"),
        *options,
        "--",
        str(samples),
    ]
    done = subprocess.run(command, env=environment(), capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        raise RuntimeError(f"the runner failed:\n{done.stderr}")
    return float(done.stdout)


def frames(folder: Path) -> int:
    for gif in (folder / "out").glob("*.gif"):
        with Image.open(gif) as animation:
            return animation.n_frames
    return 0


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="shorter loops, fewer rounds")
    quick = parser.parse_args().quick
    # Long enough for the loop to span many frames at the default 10 a second.
    samples, rounds = (10000, 3) if quick else (50000, 5)
    ratios, animated, plain, got = [], [], [], 0
    with tempfile.TemporaryDirectory(prefix="bench-animate-") as root:
        for number in range(rounds):
            rates = {}
            for animate in (False, True) if number % 2 == 0 else (True, False):
                folder = Path(root) / f"{number}-{animate}"
                folder.mkdir()
                rates[animate] = feed(folder, samples, *(["--animate"] if animate else []))
                if animate:
                    got = frames(folder)
            plain.append(rates[False])
            animated.append(rates[True])
            ratios.append(rates[True] / rates[False])
    print(
        f"add_data, 2 lines, {samples} samples, --animate ({got} frames): {statistics.median(animated):,.0f} calls/s"
        f" | floor without --animate: {statistics.median(plain):,.0f} calls/s"
        f" | ratio {statistics.median(ratios):.3f} (goal >= 0.5)"
    )


if __name__ == "__main__":
    main()
