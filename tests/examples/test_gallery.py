"""Every example runs in the headless host, shows content, and uses the public interface only."""

from __future__ import annotations

import re
import subprocess
import sys
from pathlib import Path

import numpy as np
import pytest
from PIL import Image

from headless.layout import TITLE_BAR_HEIGHT
from headless_runs import environment, run_headless

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"

# (example, its arguments under test: fewer samples, the windows it writes)
CASES = [
    ("training_curve.py", ["300"], ["01-native-figure-training.png"]),
    ("camera_loop.py", ["4"], ["01-figure-camera.png"]),
    ("heat_map.py", [], 6),
    ("surface_3d.py", [], 2),
    ("dashboard.py", ["60"], ["01-native-figure-dashboard.png"]),
    ("tour.py", [], 8),
]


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


def test_the_gallery_lists_every_example_and_examples_touch_no_private_name():
    listed = {name for name, _, _ in CASES}
    assert listed == {path.name for path in EXAMPLES.glob("*.py")}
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
