"""What the runner wrote into its ``--out`` folder, so that the next run into it starts clean.

Each run lists the files it wrote in ``.headless-run.json`` there; the next
run into the same folder first removes those files, and nothing else: a
file the runner did not write stays, whatever its name.  Only plain names
of the runner's own kind (``01-figure.png``, ``01-figure-0001.png``,
``01-figure.gif``) are ever removed, so a changed list cannot reach a file
outside the folder.
"""

from __future__ import annotations

import json
import re
from pathlib import Path
from typing import Iterable, List

MANIFEST = ".headless-run.json"
_OWN_NAME = re.compile(r"\d{2,}-[a-z0-9-]+(?:-\d{4,})?\.(?:png|gif)")


def remove_last_run(out: Path) -> List[str]:
    """Remove the files the last run into ``out`` listed, and the list; the names removed."""
    manifest = out / MANIFEST
    try:
        listed = json.loads(manifest.read_text(encoding="utf-8")).get("written", [])
    except FileNotFoundError:
        return []
    except (OSError, ValueError, AttributeError):
        listed = []  # a list that cannot be read removes nothing
    removed = []
    for name in listed if isinstance(listed, list) else []:
        if not isinstance(name, str) or not _OWN_NAME.fullmatch(name):
            continue
        path = out / name
        if path.is_symlink() or path.is_file():
            path.unlink()
            removed.append(name)
    manifest.unlink()
    return removed


def list_run(out: Path, written: Iterable[Path]) -> None:
    """Write the list of this run's files in ``out`` (those directly in it)."""
    names = sorted({path.name for path in written if path.parent.resolve() == out.resolve()})
    (out / MANIFEST).write_text(json.dumps({"written": names}, indent=1) + "\n", encoding="utf-8")
