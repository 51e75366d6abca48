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
