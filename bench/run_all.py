"""Runs every benchmark here, one after another, each in its own interpreter.

python bench/run_all.py [--quick] [--timeout SECONDS]

``--quick`` is passed on to every benchmark (each then takes seconds; CI runs
them so). The figures are printed, never judged: a slow path only shows in
its ratio. A benchmark that fails (exits with an error, or is still running
after ``--timeout`` seconds: hung, not slow) is named in the summary at the
end, and the exit status is then 1.
"""

from __future__ import annotations

import argparse
import contextlib
import os
import pathlib
import signal
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent


def run(script: pathlib.Path, options: list, timeout: float) -> str:
    """Run one benchmark; what went wrong with it, or an empty text."""
    start = time.monotonic()
    # A group of its own, so that stopping it also stops the runners and
    # drawing processes it started.
    process = subprocess.Popen([sys.executable, str(script), *options], cwd=HERE, start_new_session=True)
    try:
        status = process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        problem = f"still running after {timeout:g} s, stopped"
    except KeyboardInterrupt:
        os.killpg(process.pid, signal.SIGKILL)
        raise
    else:
        problem = f"exited with status {status}" if status != 0 else ""
    # Whatever it left running (a status or a timeout alike) goes with it.
    with contextlib.suppress(ProcessLookupError):
        os.killpg(process.pid, signal.SIGKILL)
    process.wait()
    print(f"-- {script.name}: {time.monotonic() - start:.1f} s{'; ' + problem if problem else ''}", flush=True)
    return problem


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="pass --quick to every benchmark")
    parser.add_argument(
        "--timeout", type=float, default=3600.0, help="seconds after which a benchmark is stopped (default 3600)"
    )
    arguments = parser.parse_args()
    options = ["--quick"] if arguments.quick else []
    failed = []
    start = time.monotonic()
    for script in sorted(HERE.glob("bench_*.py")):
        print(f"== {script.name}", flush=True)
        problem = run(script, options, arguments.timeout)
        if problem:
            failed.append(f"{script.name} ({problem})")
    took = f"{time.monotonic() - start:.0f} s"
    if failed:
        print(f"== benchmarks that failed, in {took}: {', '.join(failed)}", flush=True)
        return 1
    print(f"== every benchmark ran, in {took} (the ratios above are printed, not checked)", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
