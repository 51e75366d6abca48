"""Builds _data_visualizer for the platforms whose wheels are made elsewhere
(.github/workflows/wheels.yml), links real binaries with zig, checks them and
loads the Windows one under wine; runs the Windows one in python.org's CPython
3.8, 3.12 and 3.13 under wine and the aarch64 Linux one in Debian's arm64 python3
under qemu, first the smoke run, then the given test paths (real_runs.py);
last shows that each check fails on a binary built to break it (selftest.py).

    python tools/portable/run.py [--out build/portable] [--tests "PATHS"] [--no-real] [--no-selftest]

Run with the environment of requirements-dist.txt (zig from `ziglang`, pefile,
pyelftools and abi3audit), as root (the arm64 runs are in a chroot); the Debian
tools (wine64, ld64.lld, mmdebstrap, qemu-user-static) come from
tools/install_portable_tools.sh. The files it leaves:

    OUT/x86_64-windows/_data_visualizer.pyd      PE32+ DLL, imports from python3.dll
    OUT/x86_64-macos/_data_visualizer.abi3.so    Mach-O bundle, macOS 10.13 and later
    OUT/aarch64-macos/_data_visualizer.abi3.so   Mach-O bundle, macOS 11.0 and later
    OUT/aarch64-linux/_data_visualizer.abi3.so   ELF for glibc 2.17 and later
    OUT/x86_64-linux/_data_visualizer.abi3.so    the same sources for this machine's
                                                 platform: its Python imports are the
                                                 names every other build must import
    OUT/interpreters/                            the interpreters, their packages and
                                                 downloads, kept for the next run; each
                                                 NAME/ holds the logs of its last runs
"""

from __future__ import annotations

import argparse
import pathlib
import sys
import time
from typing import List, Optional, Sequence, Set

import binaries
import checks
import interpreters
import real_runs
import selftest
from build import REFERENCE, ROOT, TARGETS, WINDOWS, Build, BuildError, Target, build, load_under_wine, seconds


# The oldest Windows interpreter fetched: its python3.dll exports the fewest names.
OLDEST_WINDOWS = interpreters.OLDEST_WINDOWS_PYTHON


def check(target: Target, path: pathlib.Path, reference: Set[str]) -> List[str]:
    binary = binaries.read(path)
    if target.system == "windows":
        return checks.check_windows(binary, reference)
    if target.system == "macos":
        return checks.check_macos(binary, target.machine, target.minimum_os, reference)
    return checks.check_linux(binary, target.machine, target.oldest_glibc, None if target is REFERENCE else reference)


def check_all(result: Build) -> List[str]:
    failures = []
    for target in TARGETS:
        path = result.output(target)
        problems = check(target, path, result.reference_imports)
        if target is WINDOWS:
            problems += checks.exported_by(binaries.read(path), result.real_python3_dll(), OLDEST_WINDOWS.version)
            problems += load_under_wine(
                result.tools, path, result.stub, result.loader, result.tools.work / "load-check" / "run"
            )
        if problems:
            failures += [f"{shown(path)}: {p}" for p in problems]
        else:
            print(f"portable: {target.name}: {describe(target, path)}")
    return failures


def shown(path: pathlib.Path) -> str:
    try:
        return str(path.relative_to(ROOT))
    except ValueError:
        return str(path)


def describe(target: Target, path: pathlib.Path) -> str:
    binary = binaries.read(path)
    python = f"{len(binary.python_imports)} Python names"
    if target.system == "windows":
        return (
            f"{path.name}: PE32+ DLL, exports {checks.INIT} only, {python} from python3.dll, all exported by "
            f"CPython {OLDEST_WINDOWS.version}'s, abi3audit clean, loads"
        )
    if target.system == "macos":
        return (
            f"{path.name}: Mach-O {target.macos_arch} bundle, macOS {checks.version_text(target.minimum_os)}, "
            f"{python} looked up at load time, abi3audit clean"
        )
    newest = checks.version_text(max(binary.glibc_versions)) if binary.glibc_versions else "none"
    return f"{path.name}: ELF {target.machine}, newest glibc symbol version {newest}, {python}, abi3audit clean"


def main(argv: Optional[Sequence[str]] = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "build" / "portable")
    parser.add_argument(
        "--tests", default="", help="pytest's paths and options for the real interpreters, split at spaces"
    )
    parser.add_argument("--no-real", action="store_true", help="skip the runs in real interpreters")
    parser.add_argument("--no-selftest", action="store_true", help="skip building the broken binaries")
    options = parser.parse_args(argv)
    sys.stdout.reconfigure(line_buffering=True)  # type: ignore[union-attr] # each step shows as it ends, in CI's log too
    started = time.monotonic()
    try:
        result = build(options.out.resolve())
        result.python3_dll = interpreters.python3_dll(OLDEST_WINDOWS, result.out / "interpreters")
        failures = check_all(result)
        if failures:
            print("\n".join(f"portable: {failure}" for failure in failures), file=sys.stderr)
            return 1
        if not options.no_real:
            failures = real_runs.run_all(result, options.tests.split())
            if failures:
                print("\n".join(f"portable: {failure}" for failure in failures), file=sys.stderr)
                return 1
        if not options.no_selftest:
            failures = selftest.run_all(result)
            if failures:
                print("\n".join(f"portable: self-test: {failure}" for failure in failures), file=sys.stderr)
                return 1
    except BuildError as error:
        print(f"portable: {error}", file=sys.stderr)
        return 1
    print(f"portable: done ({seconds(started)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
