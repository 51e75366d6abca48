"""Checks the built wheel: one cp37-abi3 wheel, no symbol outside the 3.7 stable ABI."""

from __future__ import annotations

import pathlib
import subprocess
import sys


def main(wheel_dir: str) -> int:
    wheels = sorted(pathlib.Path(wheel_dir).glob("*.whl"))
    if len(wheels) != 1:
        print(f"expected one wheel in {wheel_dir}, found {[w.name for w in wheels]}")
        return 1
    wheel = wheels[0]
    if "-cp37-abi3-" not in wheel.name:
        print(f"{wheel.name}: not tagged cp37-abi3")
        return 1
    audit = subprocess.run(
        [sys.executable, "-m", "abi3audit", "--strict", "--summary", "--verbose", str(wheel)],
        capture_output=True,
        text=True,
    )
    if audit.returncode != 0:
        print(audit.stdout, audit.stderr)
        print(f"{wheel.name}: abi3audit found symbols outside the stable ABI")
        return 1
    print(f"{wheel.name}: abi3 tag and abi3audit both clean")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "dist"))
