"""Running ``python -m headless.run`` in a subprocess, as a user does."""

from __future__ import annotations

import os
import subprocess
import sys
from pathlib import Path
from typing import Any, List, Sequence

HOST = Path(__file__).resolve().parents[1] / "host"


def environment() -> dict:
    """This environment with ``host/`` first on PYTHONPATH (what is already there stays, the module's build say)."""
    paths = [str(HOST)] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]
    return dict(os.environ, PYTHONPATH=os.pathsep.join(paths))


def runner_command(script: Path, *options: str, args: Sequence[str] = ()) -> List[str]:
    """The runner's command line: its options, then ``--`` and the script's arguments if any."""
    command = [sys.executable, "-m", "headless.run", str(script), *options]
    return command + (["--", *args] if args else [])


def run_headless(script: Path, *options: str, args: Sequence[str] = (), timeout: float = 120, **extra: Any):
    """Run the runner to its end; the ``subprocess.CompletedProcess`` with its output as text."""
    return subprocess.run(
        runner_command(script, *options, args=args),
        capture_output=True, text=True, env=environment(), timeout=timeout, **extra,
    )


def start_headless(script: Path, *options: str, args: Sequence[str] = (), **extra: Any) -> subprocess.Popen:
    """Start the runner and return at once (a live run serves until it is interrupted)."""
    return subprocess.Popen(runner_command(script, *options, args=args), env=environment(), **extra)
