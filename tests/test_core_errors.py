"""The core's error handling on paths no script reaches through the module.

Inside the module every call made in a `with` body goes through the
interpreter, whose boundary turns any C++ exception into a Python error, so a
script cannot make a body end with a C++ exception of another kind, nor make
the module throw a PythonError with no error set. These tests build the
core's sources with tests/probes/core_probe.cpp into a library, load it with
ctypes.PyDLL (the interpreter lock stays held, a NULL result raises the error
set) and call into it. They need a C++ compiler and the Python headers.
"""

from __future__ import annotations

import concurrent.futures
import ctypes
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import sysconfig
import textwrap

import pytest

ROOT = pathlib.Path(__file__).resolve().parent.parent
PROBE = ROOT / "tests" / "probes" / "core_probe.cpp"
CORE = sorted((ROOT / "visualizer" / "core").glob("*.cpp"))

# How a probe body ends (core_probe.cpp, Ending).
RETURNS, PYTHON_ERROR, BAD_ALLOC, STD_EXCEPTION, OTHER_EXCEPTION = range(5)


def compiler():
    found = os.environ.get("CXX") or shutil.which("c++") or shutil.which("g++") or shutil.which("clang++")
    include = pathlib.Path(sysconfig.get_paths()["include"])
    if found is None or not (include / "Python.h").exists():
        pytest.skip("needs a C++ compiler and the Python headers")
    return found, include


def build(directory: pathlib.Path, release: bool) -> pathlib.Path:
    """The probe library, built as a release build (NDEBUG) or a checking one."""
    cxx, include = compiler()
    flags = ["-std=c++17", "-O0", "-fPIC", "-fvisibility=hidden", "-DPy_LIMITED_API=0x03070000"]
    flags += ["-isystem", str(include), "-I", str(ROOT / "visualizer")] + (["-DNDEBUG"] if release else [])
    directory.mkdir()

    def compiled(source: pathlib.Path) -> str:
        target = directory / (source.stem + ".o")
        subprocess.run([cxx, *flags, "-c", str(source), "-o", str(target)], check=True)
        return str(target)

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        objects = list(pool.map(compiled, [PROBE, *CORE]))
    library = directory / "core_probe.so"
    # the Python symbols are found in the running interpreter when it is loaded
    undefined = ["-undefined", "dynamic_lookup"] if sys.platform == "darwin" else []
    subprocess.run([cxx, "-shared", *undefined, *objects, "-o", str(library)], check=True)
    return library


@pytest.fixture(scope="module")
def probe_builds(tmp_path_factory):
    """The probe library of each kind: {"checking": path, "release": path}."""
    if sys.platform == "win32":
        pytest.skip("the probe is built with a GCC-style compiler")
    root = tmp_path_factory.mktemp("core_probe")
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        built = {kind: pool.submit(build, root / kind, kind == "release") for kind in ("checking", "release")}
        return {kind: future.result() for kind, future in built.items()}


def load(library: pathlib.Path) -> ctypes.PyDLL:
    probe = ctypes.PyDLL(str(library))
    for name, argument in [
        ("probe_with_context", ctypes.py_object),
        ("probe_undo_on_exception", ctypes.py_object),
    ]:
        getattr(probe, name).argtypes = [argument, ctypes.c_int]
        getattr(probe, name).restype = ctypes.py_object
    probe.probe_throw_python_error.argtypes = [ctypes.c_int]
    probe.probe_throw_python_error.restype = ctypes.py_object
    return probe


@pytest.fixture(scope="module")
def probe(probe_builds):
    return load(probe_builds["checking"])


class Recorder:
    """A context manager that records what __enter__ and __exit__ are given."""

    def __init__(self, swallow=False):
        self.calls = []
        self.swallow = swallow

    def __enter__(self):
        self.calls.append("enter")

    def __exit__(self, kind, value, traceback):
        self.calls.append(("exit", kind, None if value is None else str(value)))
        return self.swallow


# What the body ends with, and what __exit__ is then given and the caller sees.
ENDINGS = [
    (RETURNS, (None, None), None),
    (PYTHON_ERROR, (ValueError, "the body failed"), (ValueError, "the body failed")),
    (BAD_ALLOC, (MemoryError, ""), (MemoryError, "")),
    (STD_EXCEPTION, (SystemError, "the body broke"), (SystemError, "the body broke")),
    (OTHER_EXCEPTION, (SystemError, "unknown C++ exception"), (SystemError, "unknown C++ exception")),
]
ENDING_IDS = ["returns", "python-error", "bad-alloc", "std-exception", "other-exception"]


def outcome(call, *args):
    try:
        call(*args)
    except Exception as error:  # noqa: BLE001 - the error is what is compared
        return type(error), str(error)
    return None


@pytest.mark.parametrize("ending, exit_given, raised", ENDINGS, ids=ENDING_IDS)
def test_every_ending_of_a_with_body_reaches_exit_as_the_error_the_caller_sees(probe, ending, exit_given, raised):
    manager = Recorder()
    assert outcome(probe.probe_with_context, manager, ending) == raised
    assert manager.calls == ["enter", ("exit", *exit_given)]


@pytest.mark.parametrize("ending", [PYTHON_ERROR, BAD_ALLOC, STD_EXCEPTION, OTHER_EXCEPTION], ids=ENDING_IDS[1:])
def test_an_exit_that_returns_true_swallows_any_ending(probe, ending):
    manager = Recorder(swallow=True)
    assert outcome(probe.probe_with_context, manager, ending) is None
    assert len(manager.calls) == 2


@pytest.mark.parametrize("ending, exit_given, raised", ENDINGS, ids=ENDING_IDS)
def test_every_failure_of_the_body_is_undone_and_raised_as_it_was(probe, ending, exit_given, raised):
    undone = []

    def undo():
        undone.append(True)
        raise KeyError("the undo's own error is dropped")

    assert outcome(probe.probe_undo_on_exception, undo, ending) == raised
    assert undone == ([] if ending == RETURNS else [True])


def throwing_line() -> int:
    """The line of the probe's `throw PythonError();`."""
    lines = PROBE.read_text().splitlines()
    start = next(n for n, line in enumerate(lines) if "probe_throw_python_error" in line and "PROBE" in line)
    return next(n for n in range(start, len(lines)) if "throw PythonError();" in lines[n]) + 1


def test_a_python_error_with_its_error_set_is_raised_in_every_build(probe_builds):
    for library in probe_builds.values():
        assert outcome(load(library).probe_throw_python_error, 1) == (ValueError, "set before the throw")


def test_a_python_error_thrown_with_no_error_set_stops_a_checking_build_at_the_throw(probe_builds):
    script = textwrap.dedent(
        f"""
        import ctypes
        probe = ctypes.PyDLL({str(probe_builds["checking"])!r})
        probe.probe_throw_python_error.argtypes = [ctypes.c_int]
        probe.probe_throw_python_error.restype = ctypes.py_object
        def caller():
            probe.probe_throw_python_error(0)
        caller()
        print("not stopped")
        """
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=60)
    assert done.returncode == -signal.SIGABRT
    assert "not stopped" not in done.stdout
    place = re.escape(f"{PROBE}:{throwing_line()}")
    assert re.search(f"_data_visualizer: PythonError thrown at {place} with no Python error set", done.stderr)
    # the Python stack that led there
    assert "in caller" in done.stderr


def test_a_release_build_reports_a_missing_error_at_the_boundary_as_before(probe_builds):
    probe = load(probe_builds["release"])
    assert outcome(probe.probe_throw_python_error, 0) == (SystemError, "error raised without an exception set")
