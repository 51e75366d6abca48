"""Every example runs in the headless host, shows content, draws its stored pictures, uses the public interface only.

The stored pictures are in snapshots/test_gallery/, drawn in the main test
environment (.venv); after a change to an example or the renderer, draw
them again with

    .venv/bin/python -m pytest tests/examples/test_gallery.py --snapshot-update
"""

from __future__ import annotations

import re
from pathlib import Path

import numpy as np
import pytest
from PIL import Image

from headless.layout import TITLE_BAR_HEIGHT
from headless_runs import run_headless

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"

# (example, its arguments under test: fewer samples, the windows it writes)
CASES = [
    ("training_curve.py", ["300"], ["01-native-figure-training.png"]),
    ("camera_loop.py", ["4"], ["01-figure-camera.png"]),
    ("heat_map.py", [], 6),
    ("labelled_charts.py", [], 3),
    ("surface_3d.py", [], 2),
    ("dashboard.py", ["60"], ["01-native-figure-dashboard.png"]),
    ("tour.py", [], 8),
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


@pytest.mark.parametrize("example, args, windows", CASES, ids=[case[0] for case in CASES])
def test_each_example_runs_headless_and_its_windows_show_content(tmp_path, example, args, windows):
    out = tmp_path / "out"
    done = run_headless(EXAMPLES / example, "--out", str(out), args=args, cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    written = sorted(path.name for path in out.iterdir())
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
