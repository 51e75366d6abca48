"""Start-up: importing the module in a fresh interpreter, against importing
what it binds (numpy, matplotlib's figure and Agg canvas, mplot3d's Axes3D)
in a fresh interpreter, both with the headless host on the path."""

from __future__ import annotations

import argparse
import subprocess
import sys

import timing

MODULE = "import omni.ui, _data_visualizer"
FLOOR = (
    "import datetime, collections, omni.ui, numpy, matplotlib, matplotlib.figure,"
    " matplotlib.backends.backend_agg, mpl_toolkits.mplot3d"
)


def fresh_import(statement: str) -> None:
    subprocess.run(
        [sys.executable, "-c", f"import sys; sys.path.insert(0, {str(timing.HOST)!r}); {statement}"], check=True
    )


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--quick", action="store_true", help="fewer repeats")
    repeats = 3 if parser.parse_args().quick else 11
    path, floor = timing.paired_medians(lambda: fresh_import(MODULE), lambda: fresh_import(FLOOR), repeats)
    print(timing.row("import _data_visualizer (fresh interpreter)", path, floor, "importing what it binds"))


if __name__ == "__main__":
    main()
