"""Checks the built wheel: one cp37-abi3 wheel, no symbol outside the 3.7 stable ABI,
the MIT license in its metadata, and the type stub both beside the module and as
the stub package that mypy reads."""

from __future__ import annotations

import pathlib
import subprocess
import sys
import zipfile


STUB = "_data_visualizer.pyi"
STUB_PACKAGE = "_data_visualizer-stubs/__init__.pyi"


def contents_problem(wheel: pathlib.Path) -> str | None:
    """What is missing from the wheel's files, or None."""
    with zipfile.ZipFile(wheel) as archive:
        names = archive.namelist()
        metadata = next((n for n in names if n.endswith(".dist-info/METADATA")), None)
        if metadata is None:
            return "no METADATA"
        if "License: MIT" not in archive.read(metadata).decode().splitlines():
            return "no 'License: MIT' in its METADATA"
        if not any(n.startswith(metadata.split("/")[0] + "/") and n.endswith("/LICENSE") for n in names):
            return "no LICENSE file in its .dist-info"
        if STUB not in names or STUB_PACKAGE not in names:
            return f"not both {STUB} and {STUB_PACKAGE}"
        if archive.read(STUB) != archive.read(STUB_PACKAGE):
            return f"{STUB} and {STUB_PACKAGE} differ"
    return None


def main(wheel_dir: str) -> int:
    wheels = sorted(pathlib.Path(wheel_dir).glob("*.whl"))
    if len(wheels) != 1:
        print(f"expected one wheel in {wheel_dir}, found {[w.name for w in wheels]}")
        return 1
    wheel = wheels[0]
    if "-cp37-abi3-" not in wheel.name:
        print(f"{wheel.name}: not tagged cp37-abi3")
        return 1
    problem = contents_problem(wheel)
    if problem:
        print(f"{wheel.name}: {problem}")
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
    print(f"{wheel.name}: abi3 tag and abi3audit clean; license and type stubs present")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "dist"))
