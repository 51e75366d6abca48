"""The Windows and aarch64 Linux binaries in real interpreters of their
platforms (interpreters.py): in each, the smoke run (smoke.py), then the given
test files, all interpreters at once. A failure in any of them is a failure of
`make portable`; what each printed is kept in OUT/interpreters/NAME/*.log.
"""

from __future__ import annotations

import concurrent.futures
import dataclasses
import functools
import pathlib
import re
import shutil
import time
import tomllib
from typing import Callable, List, Optional, Sequence

import interpreters
from build import AARCH64_GCC_OUTPUT, HERE, ROOT, WINDOWS, Build, seconds


def suite_files() -> List[str]:
    """What the test files read besides the module: the list cibuildwheel's
    test step copies for the wheels' own runs (pyproject.toml), one list for both."""
    with open(ROOT / "pyproject.toml", "rb") as settings:
        return list(tomllib.load(settings)["tool"]["cibuildwheel"]["test-sources"])


SMOKE = "portable_smoke"
SMOKE_TIMEOUT = 600
SMOKE_DONE = "smoke: the host drew its windows"
NO_SUMMARY = "no summary"
TESTS_TIMEOUT = 3600


@dataclasses.dataclass
class Outcome:
    name: str
    failure: Optional[str] = None
    lines: List[str] = dataclasses.field(default_factory=list)


def copy_tree(interpreter: interpreters.Interpreter, binary: pathlib.Path) -> None:
    """A fresh copy of what the runs read, and the module installed."""
    tree = interpreter.tree
    shutil.rmtree(tree, ignore_errors=True)
    tree.mkdir(parents=True)
    ignored = shutil.ignore_patterns("__pycache__", ".pytest_cache", "*.pyc")
    for name in suite_files():
        source = ROOT / name
        if source.is_dir():
            shutil.copytree(source, tree / name, ignore=ignored)
        else:
            (tree / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(source, tree / name)
    shutil.copyfile(HERE / "smoke.py", tree / f"{SMOKE}.py")
    interpreter.install(binary)


# pytest's last line: "=== 3 failed, 740 passed in 9.20s ===", or without the rules under -q.
SUMMARY = re.compile(r"^=* ?(\d+ (?:passed|failed|errors?|skipped|deselected|xfailed|xpassed)\b.*) in [\d.]+s\b.*$")


def summary(output: str) -> str:
    found = [match.group(1) for match in map(SUMMARY.match, output.splitlines()) if match]
    return found[-1] if found else NO_SUMMARY


def tests_failed(status: int, said: str) -> bool:
    """Whether a pytest run failed. An aborted Windows process can leave wine
    with exit status 0, so a run passes only with pytest's summary and no
    failure in it."""
    counts = summary(said)
    return status != 0 or counts == NO_SUMMARY or re.search(r"\b(failed|errors?)\b", counts) is not None


# A test whose process aborts under wine (complex exp calls ucrtbase's cexp,
# which wine lacks): its run must count as failed, whatever wine's exit status.
ABORTING_TEST = """
import numpy


def test_complex_exp():
    assert numpy.exp(numpy.array([1j])).shape == (1,)
"""


def aborted_run_is_refused(interpreter: interpreters.Interpreter) -> Optional[str]:
    """The failure when a run that aborts is taken for a pass; None when it is refused."""
    (interpreter.tree / "portable_aborting_test.py").write_text(ABORTING_TEST)
    status, said = interpreter.run("pytest", ["-q", "-p", "no:cacheprovider", "portable_aborting_test.py"], 300, [])
    if not tests_failed(status, said):
        return f"a test whose process aborts was taken for a pass (exit status {status}): {said.strip()[-600:]}"
    shown = f"exit status {status}, {summary(said)}"
    print(f"portable: {interpreter.name}: a test whose process aborts fails the run ({shown})")
    return None


def run_one(
    interpreter: interpreters.Interpreter, binary: pathlib.Path, tests: Sequence[str], log: pathlib.Path
) -> Outcome:
    outcome = Outcome(interpreter.name)
    copy_tree(interpreter, binary)
    started = time.monotonic()
    status, said = interpreter.run(SMOKE, [interpreter.path("pictures")], SMOKE_TIMEOUT, ["host"])
    (log / "smoke.log").write_text(said)
    # An aborted Windows process can leave wine with exit status 0: the run
    # counts only with the smoke run's last line, or pytest's summary.
    if status != 0 or SMOKE_DONE not in said:
        outcome.failure = f"the smoke run failed (exit status {status}):\n{said.strip()[-3000:]}"
        return outcome
    outcome.lines += [line for line in said.splitlines() if line.startswith("smoke: ")]
    outcome.lines.append(f"smoke run passed ({seconds(started)})")
    if not tests:
        return outcome
    started = time.monotonic()
    arguments = ["-q", "-p", "no:cacheprovider", "-rfEs", *tests]
    status, said = interpreter.run("pytest", arguments, TESTS_TIMEOUT, [])
    (log / "tests.log").write_text(said)
    result = f"tests: {summary(said)} ({seconds(started)})"
    if tests_failed(status, said):
        outcome.failure = f"{result}, exit status {status}:\n{said.strip()[-6000:]}"
        return outcome
    outcome.lines.append(result)
    return outcome


def prepare(cache: pathlib.Path, result: Build) -> List[Callable[[], interpreters.Interpreter]]:
    # A wine prefix, and so a wineserver, of each interpreter's own: the runs go
    # side by side, and with one server among them a process sometimes did not
    # end after its script had (a smoke run held for 600 s, once in several runs).
    makers: List[Callable[[], interpreters.Interpreter]] = [
        functools.partial(
            interpreters.windows_python, spec, cache, result.tools.wine, result.tools.work / f"wine-prefix-{spec.name}"
        )
        for spec in interpreters.WINDOWS_PYTHONS
    ]
    return [*makers, functools.partial(interpreters.debian_arm64, cache)]


def binary_of(result: Build, interpreter: interpreters.Interpreter) -> pathlib.Path:
    """The Windows build, or for arm64 GCC's aarch64 build, as the release wheel is made."""
    return result.output(WINDOWS) if interpreter.emulator == "wine" else result.out / AARCH64_GCC_OUTPUT


def run_all(result: Build, tests: Sequence[str]) -> List[str]:
    """Makes the interpreters ready (downloads are kept in OUT/interpreters),
    then runs each; the failures, each named by its interpreter."""
    cache = result.out / "interpreters"
    cache.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    failures = []
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        made = [pool.submit(make) for make in prepare(cache, result)]
        ready = []
        for future in made:
            try:
                ready.append(future.result())
            except Exception as error:  # noqa: BLE001 - a failed download is reported as a failure of make portable
                failures.append(f"preparing an interpreter: {error}")
        if failures:
            return failures
        print(f"portable: real interpreters ready ({seconds(started)}): {', '.join(i.name for i in ready)}")
        runs = {}
        for interpreter in ready:
            log = cache / interpreter.name
            log.mkdir(parents=True, exist_ok=True)
            binary = binary_of(result, interpreter)
            runs[interpreter.name] = pool.submit(run_one, interpreter, binary, tests, log)
        for name, future in runs.items():
            outcome = future.result()
            for line in outcome.lines:
                print(f"portable: {name}: {line}")
            if outcome.failure:
                failures.append(f"{name}: {outcome.failure}")
    if not failures:
        newest_windows = [interpreter for interpreter in ready if interpreter.emulator == "wine"][-1]
        failures += filter(None, [aborted_run_is_refused(newest_windows)])
    return failures
