"""Every example runs in the headless host, shows content, draws its stored pictures, uses the public interface only.

The stored pictures are in snapshots/test_gallery/, drawn in the main test
environment (.venv); after a change to an example or the renderer, draw
them again with

    .venv/bin/python -m pytest tests/examples/test_gallery.py --snapshot-update
"""

from __future__ import annotations

import ast
import re
import subprocess
import sys
from pathlib import Path
from typing import List

import numpy as np
import pytest
from PIL import Image

from headless.layout import TITLE_BAR_HEIGHT
from headless.manifest import MANIFEST
from headless_runs import environment

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"

# (example, its arguments under test: fewer samples, the windows it writes)
CASES = [
    ("training_curve.py", ["300"], ["01-native-figure-training.png"]),
    ("camera_loop.py", ["4"], ["01-figure-camera.png"]),
    ("heat_map.py", [], 6),
    ("labelled_charts.py", [], 3),
    ("surface_3d.py", [], 2),
    ("dashboard.py", ["60"], ["01-native-figure-dashboard.png"]),
    ("training_report.py", [], ["01-figure-report.png"]),
    ("live_refresh.py", ["20"], ["01-figure-signal.png"]),
    ("tour.py", [], 8),
    ("reading_a_panel.py", ["120"], ["01-native-figure-reading.png"]),
]


# Figures named after the time of day they were made are stored under fixed names.
TIME_OF_DAY_NAMES = {"Figure: ??:??:??.??????": "figure", "Figure3D: ??:??:??.??????": "figure3d"}
# Files in examples/ that are not gallery scripts: the test a user can copy.
NOT_SCRIPTS = {"conftest.py", "test_my_windows.py"}


def coloured_pixels_below_the_title(path: Path) -> int:
    """Pixels of a clear colour: lines, bars, images; never the greys of backgrounds, frames and text."""
    with Image.open(path) as picture:
        content = np.asarray(picture.convert("RGB"))[TITLE_BAR_HEIGHT:].astype(int)
    return int((content.max(axis=-1) - content.min(axis=-1) > 80).sum())


# "PYTHONPATH=host .venv/bin/python -m headless.run examples/x.py [--out out/x] [-- N]"
DOCUMENTED_COMMAND = re.compile(
    r"^ *PYTHONPATH=host \.venv/bin/python -m headless\.run (examples/\w+\.py)( --out [\w/]+)?( \[-- [A-Z]+\])?$",
    re.MULTILINE,
)


def documented_command(example: str) -> List[str]:
    """The command the example's docstring gives, as a fresh clone runs it after ``make demo`` (the
    interpreter of .venv, the one under test here), without the output folder and arguments it may name."""
    docstring = ast.get_docstring(ast.parse((EXAMPLES / example).read_text()))
    (found,) = DOCUMENTED_COMMAND.finditer(docstring)
    assert found.group(1) == f"examples/{example}"
    return [sys.executable, "-m", "headless.run", found.group(1)]


@pytest.mark.parametrize("example, args, windows", CASES, ids=[case[0] for case in CASES])
def test_each_example_runs_headless_and_its_windows_show_content(tmp_path, example, args, windows):
    out = tmp_path / "out"
    command = documented_command(example) + ["--out", str(out)] + (["--", *args] if args else [])
    env = dict(environment(), PYTHONPATH="host")  # as the command sets it, from the repository
    done = subprocess.run(command, capture_output=True, text=True, env=env, cwd=EXAMPLES.parent, timeout=300)
    assert done.returncode == 0, done.stderr
    written = sorted(path.name for path in out.iterdir() if path.name != MANIFEST)
    if isinstance(windows, int):
        assert len(written) == windows, written
    else:
        assert written == windows
    for name in written:
        assert re.fullmatch(r"\d{2}-[a-z0-9]+(-[a-z0-9]+)*\.png", name), name
        assert coloured_pixels_below_the_title(out / name) >= 300, name


@pytest.mark.parametrize("example, args", [case[:2] for case in CASES], ids=[case[0] for case in CASES])
def test_each_example_draws_its_stored_pictures(window_snapshots, tmp_path, example, args):
    window_snapshots.run(EXAMPLES / example, args=["--", *args], cwd=tmp_path)
    window_snapshots.check(names=TIME_OF_DAY_NAMES)


def test_the_gallery_lists_every_example_and_examples_touch_no_private_name():
    listed = {name for name, _, _ in CASES}
    assert listed == {path.name for path in EXAMPLES.glob("*.py")} - NOT_SCRIPTS
    for path in EXAMPLES.glob("*.py"):
        private = re.findall(r"\w+\._\w+", path.read_text())
        assert not private, f"{path.name} uses {private}"


def test_the_gallery_picture_of_an_example_is_the_same_on_every_run(tmp_path):
    # Its windows are titled with the time of day; make_gallery runs it with a fixed clock.
    tool = EXAMPLES.parent / "tools" / "make_gallery.py"
    pictures = []
    for run in ("first", "second"):
        done = subprocess.run(
            [sys.executable, str(tool), "--out", str(tmp_path / run), str(EXAMPLES / "surface_3d.py")],
            capture_output=True,
            text=True,
            env=environment(),
            timeout=300,
        )
        assert done.returncode == 0, done.stderr
        pictures.append((tmp_path / run / "surface-3d.png").read_bytes())
    assert pictures[0] == pictures[1]


def test_a_second_tour_into_the_same_folder_leaves_only_its_own_pictures_and_the_users_files(tmp_path):
    out = tmp_path / "tour"
    command = documented_command("tour.py") + ["--out", str(out)]
    env = dict(environment(), PYTHONPATH="host")

    def tour():
        done = subprocess.run(command, capture_output=True, text=True, env=env, cwd=EXAMPLES.parent, timeout=300)
        assert done.returncode == 0, done.stderr
        listed = sorted(Path(line.strip()).name for line in done.stderr.splitlines() if line.startswith("  "))
        return done.stderr, listed

    _, first = tour()
    assert len(first) == 8
    mine = {"notes.txt": "kept", "01-figure-mine.png": "not the runner's"}
    for name, content in mine.items():
        (out / name).write_text(content)
    said, second = tour()
    assert "headless.run: removed the 8 picture(s) the last run wrote to" in said
    assert sorted(path.name for path in out.iterdir() if path.name != MANIFEST) == sorted(second + list(mine))
    assert set(first) != set(second)  # the tour's figures are named after the time of day
    assert {name: (out / name).read_text() for name in mine} == mine
