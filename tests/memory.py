"""Measuring what repeated calls leave behind."""

from __future__ import annotations

import gc
import sys
from typing import Callable, List, Sequence, Tuple


def growth(call: Callable, arguments: Sequence, loops: int) -> Tuple[List[int], int]:
    """Runs call(*arguments) loops times after as many warm-up calls (caches,
    free lists, full bounded buffers and first-display paths settle).

    Returns how much the reference count of each argument grew, and how many
    more memory blocks the interpreter has allocated: a missing decref shows
    as a count rising with every call, an object kept per call as a block per
    call.
    """
    for _ in range(loops):
        call(*arguments)
    gc.collect()
    counts = [sys.getrefcount(argument) for argument in arguments]
    blocks = sys.getallocatedblocks()
    for _ in range(loops):
        call(*arguments)
    gc.collect()
    after = [sys.getrefcount(argument) for argument in arguments]
    return [a - c for a, c in zip(after, counts)], sys.getallocatedblocks() - blocks


# The bound on address space a picture-limit script runs under: far above what
# a window the module accepts needs, far below what a refused one would take.
# AddressSanitizer reserves terabytes of address space, so it runs unbounded
# there; Windows has no resource module to set one with.
ADDRESS_BOUND = 4 << 30

BOUND_ADDRESS_SPACE = f"""
import sys
if sys.argv[1] == "bounded":
    import resource
    resource.setrlimit(resource.RLIMIT_AS, ({ADDRESS_BOUND}, {ADDRESS_BOUND}))
"""


def run_address_bounded(script: str) -> dict:
    """Runs `script` (indented text, printing one JSON object) in a fresh interpreter whose
    address space is bounded where the platform can bound it; returns what it printed."""
    import json
    import os
    import subprocess
    import textwrap

    from headless_runs import environment

    unbounded = os.environ.get("DATA_VISUALIZER_SANITIZED") == "1" or sys.platform == "win32"
    done = subprocess.run(
        [sys.executable, "-c", BOUND_ADDRESS_SPACE + textwrap.dedent(script), "unbounded" if unbounded else "bounded"],
        capture_output=True,
        text=True,
        env=dict(environment(), OPENBLAS_NUM_THREADS="1"),
        timeout=120,
    )
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)
