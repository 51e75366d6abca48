"""Checks the shipped type stub against the installed module with mypy's stubtest."""

from __future__ import annotations

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def main() -> int:
    with tempfile.TemporaryDirectory() as scratch:
        config = pathlib.Path(scratch, "mypy.ini")
        # numpy and matplotlib's own typing is not what is checked here.
        config.write_text("[mypy]\nignore_missing_imports = True\n")
        # the stub the wheel ships, checked against the module as installed
        shutil.copy(ROOT / "_data_visualizer.pyi", scratch)
        env = dict(os.environ, PYTHONPATH=str(ROOT / "host"))
        done = subprocess.run(
            [sys.executable, "-m", "mypy.stubtest", "--mypy-config-file", str(config), "_data_visualizer"],
            cwd=scratch,  # import the installed module, not anything in the checkout
            env=env,
        )
    if done.returncode == 0:
        print("stubtest: the type stub matches the module")
    return done.returncode


if __name__ == "__main__":
    sys.exit(main())
