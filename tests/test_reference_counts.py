"""Calling a public method many times leaves reference counts and memory flat.

Each case calls one method in a loop, after the same number of warm-up calls
(caches, free lists and first-display paths settle): the reference counts of
its arguments must not grow (a missing decref in the C++ code shows up as a
count that rises with every call), and the interpreter's count of allocated
memory blocks must stay flat (an object kept per call adds one per call).
"""
from __future__ import annotations

import numpy as np
import pytest

import headless
from memory import growth


def raised(call, *args, **kwargs):
    try:
        call(*args, **kwargs)
    except Exception as error:  # noqa: BLE001 - the error is the point here
        return type(error)
    raise AssertionError("expected an error")


class Key:
    """An identifier object whose reference count only this test touches."""

    def __eq__(self, other):
        return False

    __hash__ = object.__hash__


def make_cases(dv):
    pixels = np.zeros((8, 8, 4), np.uint8)
    viz = dv.Visualizer()
    figure = dv.Figure("f", (2.0, 1.5), 50)
    figure3d = dv.Figure3D("g", (1.5, 1.5), 40)
    base = dv.AbstactFigure("P", "base")
    name, size, key = "refcount", (2.0, 1.0), Key()
    return {
        "new window": (lambda p, n, s: (dv.AbstactFigure(p, n, s, 10), headless.reset()), ("P", name, size), 2000),
        "is_instance": (base.is_instance, (name,), 2000),
        "is_instance, other type": (base.is_instance, (key,), 2000),
        "refused identifier": (lambda n: raised(dv.AbstactFigure, "P", n), ([1],), 2000),
        "binding error": (lambda n: raised(dv.AbstactFigure, "P", n, prefix="Q"), (name,), 2000),
        "figure found": (viz.figure, (name,), 2000),
        "figure not found": (lambda k: (viz.figure(None, size, x=k), viz._figures.clear(), headless.reset()), (key,), 2000),
        "Figure.imshow": (figure.imshow, (name, pixels), 2000),
        "Visualizer.imshow": (viz.imshow, ("img", pixels), 2000),
        "Figure.plot": (lambda data: figure.plot(data, "r-"), ([1, 3, 2],), 400),
        "Figure3D.plot3d, equal aspect": (lambda xs: figure3d.plot3d(xs, xs, xs, aspect="equal"), ([0, 2, 1],), 300),
    }


CASES = [
    "new window", "is_instance", "is_instance, other type", "refused identifier", "binding error",
    "figure found", "figure not found", "Figure.imshow", "Visualizer.imshow", "Figure.plot",
    "Figure3D.plot3d, equal aspect",
]  # fmt: skip


@pytest.mark.parametrize("name", CASES)
def test_repeated_calls_leave_counts_and_memory_flat(dv, name):
    call, arguments, loops = make_cases(dv)[name]
    counts, blocks = growth(call, arguments, loops)
    assert counts == [0] * len(arguments)
    # one object kept per call would add `loops` blocks; allocator noise stays well below half
    assert blocks < loops // 2, f"{blocks} more memory blocks after {loops} calls"
