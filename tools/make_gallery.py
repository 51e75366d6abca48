"""Runs each gallery example in the headless host and writes one picture of it into docs/gallery/.

    PYTHONPATH=host python tools/make_gallery.py [--out docs/gallery] [EXAMPLE.py ...]

The picture is named after the example (``training_curve.py`` gives
``training-curve.png``): its one window, or a sheet of all its windows in
creation order when it opens several. The examples run with a fixed clock
(``tools/run_with_fixed_clock.py``), so that the time-of-day titles of their
figures, and with them the pictures, are the same on every run.
"""

from __future__ import annotations

import argparse
import os
import subprocess
import sys
import tempfile
from pathlib import Path
from typing import List

from PIL import Image

ROOT = Path(__file__).resolve().parents[1]
FIXED_CLOCK = ROOT / "tools" / "run_with_fixed_clock.py"
EXAMPLES = [
    "training_curve",
    "camera_loop",
    "heat_map",
    "labelled_charts",
    "surface_3d",
    "dashboard",
    "training_report",
    "live_refresh",
    "reading_a_panel",
]
SHEET_COLUMNS = 3
SHEET_CELL_WIDTH = 420
SHEET_GAP = 8
SHEET_BACKGROUND = (27, 27, 29, 255)


def run_example(script: Path, out: Path, *args: str) -> List[Path]:
    """The example's windows as the runner wrote them, in creation order."""
    paths = [str(ROOT / "host")] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(paths))
    # With a fixed clock the windows' titles, and so the pictures, are the same on every run.
    command = [sys.executable, "-m", "headless.run", str(FIXED_CLOCK), "--out", str(out), "--", str(script), *args]
    done = subprocess.run(command, env=env, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{script.name} failed:\n{done.stderr}")
    return sorted(out.glob("*.png"))


def sheet(pictures: List[Path]) -> Image.Image:
    """The pictures side by side, ``SHEET_COLUMNS`` to a row, each scaled to one cell's width."""
    cells = []
    for path in pictures:
        with Image.open(path) as picture:
            scale = SHEET_CELL_WIDTH / picture.width
            cells.append(
                picture.convert("RGBA").resize((SHEET_CELL_WIDTH, round(picture.height * scale)), Image.LANCZOS)
            )
    columns = min(SHEET_COLUMNS, len(cells))
    rows = [cells[start : start + columns] for start in range(0, len(cells), columns)]
    heights = [max(cell.height for cell in row) for row in rows]
    width = columns * SHEET_CELL_WIDTH + (columns + 1) * SHEET_GAP
    result = Image.new("RGBA", (width, sum(heights) + (len(rows) + 1) * SHEET_GAP), SHEET_BACKGROUND)
    top = SHEET_GAP
    for row, height in zip(rows, heights):
        for index, cell in enumerate(row):
            result.paste(cell, (SHEET_GAP + index * (SHEET_CELL_WIDTH + SHEET_GAP), top))
        top += height + SHEET_GAP
    return result


def gallery_picture(script: Path, folder: Path, *args: str) -> Image.Image:
    pictures = run_example(script, folder, *args)
    if not pictures:
        raise RuntimeError(f"{script.name} showed no window")
    if len(pictures) == 1:
        with Image.open(pictures[0]) as picture:
            return picture.convert("RGBA")
    return sheet(pictures)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=ROOT / "docs" / "gallery")
    parser.add_argument("examples", nargs="*", type=Path)
    options = parser.parse_args()
    scripts = options.examples or [ROOT / "examples" / f"{name}.py" for name in EXAMPLES]
    options.out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="gallery-") as root:
        for script in scripts:
            picture = gallery_picture(script, Path(root) / script.stem)
            path = options.out / f"{script.stem.replace('_', '-')}.png"
            picture.save(path, format="PNG", optimize=True)
            print(f"make_gallery: {path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
