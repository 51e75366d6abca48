"""Method calls after re-imports: the module of a call's object is found at once.

A host that reloads script modules may import ``_data_visualizer`` again
after ``del sys.modules[...]``; every import makes a module object of its own.
Prints the time of one method call (``is_instance``) on an object of the first
module, of its own class and of a script's subclass, after 100 and 400
re-imports (25 and 100 with ``--quick``), as a ratio to the same call before
any re-import, measured in the same run; and the resident size, with its
growth per re-import (every module's namespace and classes are kept for the
life of the process: about 30 KiB a re-import). Last, the time of a full
collection after the re-imports, as a ratio to one before any: the kept
classes are the collector's to walk.

``PYTHONPATH=host python bench/bench_reimport.py [--quick]``
"""

from __future__ import annotations

import argparse
import gc
import pathlib
import resource
import sys
import timeit

HOST = pathlib.Path(__file__).resolve().parents[1] / "host"
if str(HOST) not in sys.path:
    sys.path.insert(0, str(HOST))

import _data_visualizer as first  # noqa: E402


def resident_kib() -> float:
    """The resident size now (Linux), else the peak so far."""
    try:
        with open("/proc/self/statm") as statm:
            return int(statm.read().split()[1]) * resource.getpagesize() / 1024
    except OSError:
        return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss


def full_collection() -> float:
    return min(timeit.repeat(gc.collect, number=5, repeat=7)) / 5


def per_call(obj, calls: int) -> float:
    return min(timeit.repeat(lambda: obj.is_instance(1), number=calls, repeat=7)) / calls


class Sub(first.NativeFigure):
    pass


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="fewer re-imports and calls")
    quick = parser.parse_args().quick
    calls, targets = (5_000, (25, 100)) if quick else (20_000, (100, 400))
    own, sub = first.NativeFigure("own"), Sub("sub")
    floors = per_call(own, calls), per_call(sub, calls)
    collection_floor = full_collection()
    print("one method call on an object of the first module, ratio to the same call before any re-import")
    print(f"  before: own class {floors[0] * 1e9:.0f} ns, subclass {floors[1] * 1e9:.0f} ns")
    done, last_done, last_size = 0, 0, resident_kib()
    print(f"  resident size before: {last_size / 1024:.1f} MiB")
    for target in targets:
        while done < target:
            del sys.modules["_data_visualizer"]
            import _data_visualizer  # noqa: F401

            done += 1
        own_ratio, sub_ratio = per_call(own, calls) / floors[0], per_call(sub, calls) / floors[1]
        size = resident_kib()
        growth = (size - last_size) / (done - last_done)
        print(f"  after {done} re-imports: own class {own_ratio:.2f}, subclass {sub_ratio:.2f}", end="")
        print(f"; resident {size / 1024:.1f} MiB, {growth:.1f} KiB per re-import since the last line")
        last_done, last_size = done, size
    held = first.NativeFigure("held").add_plot(lines=3)
    print(f"a full collection after {done} re-imports: {full_collection() / collection_floor:.2f}", end="")
    print(f" of one before any ({collection_floor * 1e3:.1f} ms); a panel of the first module still works: ", end="")
    print(held.add_data([1, 2, 3]) is None)


if __name__ == "__main__":
    main()
