"""examples/test_my_windows.py, the snapshot test a user copies: it passes in place and wherever it is copied."""

from __future__ import annotations

import json
import shutil
import subprocess
import sys
from pathlib import Path

from headless.snapshots import drawing_versions
from headless_runs import environment

ROOT = Path(__file__).resolve().parents[2]
EXAMPLE = ROOT / "examples" / "test_my_windows.py"
STORED = ROOT / "examples" / "snapshots" / "test_my_windows"


def pytest_in(folder: Path, *arguments: str) -> subprocess.CompletedProcess:
    command = [sys.executable, "-m", "pytest", "-q", "-rs", "-p", "no:cacheprovider", *arguments]
    return subprocess.run(command, cwd=folder, env=environment(), capture_output=True, text=True, timeout=300)


def test_the_example_passes_in_place_against_its_stored_pictures_or_skips_on_other_versions():
    done = pytest_in(ROOT, str(EXAMPLE.relative_to(ROOT)))
    assert done.returncode == 0, done.stdout + done.stderr
    stored_versions = [json.loads(path.read_text()) for path in sorted(STORED.glob("*/versions.json"))]
    assert len(stored_versions) == 2
    if all(versions == drawing_versions() for versions in stored_versions):
        assert done.stdout.splitlines()[-1].startswith("2 passed"), done.stdout
    else:
        assert "the stored pictures were drawn with" in done.stdout, done.stdout


def test_a_copy_stores_its_pictures_once_then_passes(tmp_path):
    for name in ("test_my_windows.py", "conftest.py", "dashboard.py"):
        shutil.copy(ROOT / "examples" / name, tmp_path / name)
    missing = pytest_in(tmp_path)
    assert missing.returncode == 1
    assert "no stored picture snapshots/test_my_windows/test_dashboard/01-native-figure-dashboard.png" in missing.stdout

    stored = pytest_in(tmp_path, "--snapshot-update")
    assert stored.returncode == 0, stored.stdout + stored.stderr
    assert "new: snapshots/test_my_windows/test_queue_panel/01-native-figure-queue.png" in stored.stdout
    pictures = sorted(path.relative_to(tmp_path).as_posix() for path in tmp_path.glob("snapshots/**/*.png"))
    assert pictures == [
        "snapshots/test_my_windows/test_dashboard/01-native-figure-dashboard.png",
        "snapshots/test_my_windows/test_queue_panel/01-native-figure-queue.png",
    ]
    again = pytest_in(tmp_path)
    assert again.returncode == 0, again.stdout
    assert again.stdout.splitlines()[-1].startswith("2 passed"), again.stdout


# The README's pattern: an extension keeps one Visualizer at module level, so
# the figure a later test draws in was made by an earlier one.
EXTENSION = """
import _data_visualizer

viz = _data_visualizer.Visualizer()


_queue = None


def show_status(values):
    global _queue
    if _queue is None:
        _queue = viz.native_figure("queue", figsize=(3.0, 1.5)).add_plot(ylim=(0, 6), window_size=3)
    _queue.set_data([values])
    viz.figure("levels", figsize=(2.0, 1.5), ppu=50).bar(range(len(values)), values)
"""

STATUS_TESTS = """
import pytest

import my_extension


@pytest.mark.parametrize("values", [[1, 3, 2], [4, 1, 5]])
def test_status(window_snapshots, values):
    with window_snapshots.record():
        my_extension.show_status(values)
    window_snapshots.check()
"""


def test_a_window_made_by_an_earlier_test_is_checked_whatever_the_order(tmp_path):
    (tmp_path / "my_extension.py").write_text(EXTENSION)
    (tmp_path / "test_status.py").write_text(STATUS_TESTS)
    shutil.copy(ROOT / "examples" / "conftest.py", tmp_path / "conftest.py")
    first, second = "test_status.py::test_status[values0]", "test_status.py::test_status[values1]"

    stored = pytest_in(tmp_path, "--snapshot-update", first, second)
    assert stored.returncode == 0, stored.stdout + stored.stderr
    pictures = sorted(path.relative_to(tmp_path).as_posix() for path in tmp_path.glob("snapshots/**/*.png"))
    assert pictures == [
        f"snapshots/test_status/test_status[values{case}]/{picture}.png"
        for case in "01"
        for picture in ("01-native-figure-queue", "02-figure-levels")
    ]
    for order in ([first, second], [second, first], [second], [first]):
        again = pytest_in(tmp_path, *order)
        assert again.returncode == 0, (order, again.stdout)
        assert again.stdout.splitlines()[-1].startswith(f"{len(order)} passed"), (order, again.stdout)
