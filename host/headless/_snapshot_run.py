"""The runner as ``window_snapshots.run`` starts it: ``headless.run``, then a list of the windows.

    python -m headless._snapshot_run LIST SCRIPT --out DIR [RUNNER OPTIONS] [-- ARGS...]

Everything after ``LIST`` is the runner's command line; its pictures and
messages are the runner's own.  Once it has written the pictures, the
windows' places, titles and picture names are written to ``LIST`` as JSON,
so the plugin can match titles, which the file names keep only in part.
"""

from __future__ import annotations

import json
import sys
from pathlib import Path
from typing import List, Optional

from . import run
from .outputs import named_windows


def main(argv: Optional[List[str]] = None) -> int:
    argv = sys.argv[1:] if argv is None else list(argv)
    listing, runner_argv = Path(argv[0]), argv[1:]
    status = run.main(runner_argv)
    windows = [
        {"place": key + 1, "title": window.title, "name": name, "visible": bool(window.visible)}
        for key, window, name in named_windows(visible_only=False)
    ]
    listing.write_text(json.dumps(windows, indent=1), encoding="utf-8")
    return status


if __name__ == "__main__":
    sys.exit(main())
