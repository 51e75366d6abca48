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
