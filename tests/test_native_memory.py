"""Native panels called many times: reference counts and memory stay flat.

Each case calls one operation in a loop after as many warm-up calls (so a
bounded buffer is full and caches have settled): the reference counts of its
arguments must not grow (a missing decref in the C++ code shows as a count
rising with every call), and the interpreter's count of allocated blocks must
stay flat (an object kept per call adds one per call). Error paths count too.
"""
from __future__ import annotations

import numpy as np
import pytest

import omni.ui as ui
from memory import growth

LOOPS = 600  # more than a default window of 250 samples


def failing(call):
    def run(*arguments):
        with pytest.raises(Exception):
            call(*arguments)

    return run


def cases(dv):
    figure = dv.NativeFigure("memory")
    panel = figure.add_plot(lines=3)
    fixed = figure.add_plot(lines=2, ylim=(0, 1))
    mixed = figure.add_plot(lines=2)
    never_drawn = dv.NativeFigure.NativePlot("alone")
    frame = ui.Frame()

    def redraw(target):
        with frame:
            target.draw()

    samples, rows, number = [0.5, -1.5, 2.5], np.arange(6.0).reshape(3, 2), 1234.56789
    return {
        "add_data, a list": (panel.add_data, (samples,)),
        "add_data, a number": (panel.add_data, (number,)),
        "add_data, fixed range": (fixed.add_data, ([1, 2],)),
        "add_data, numpy samples": (mixed.add_data, (np.array([1.5, 2.5]),)),
        "set_data, lists": (panel.set_data, ([[1, 2], [3.5], [4]],)),
        "set_data, numpy rows": (panel.set_data, (rows,)),
        "set_data, wrong length": (failing(panel.set_data), ([[1]],)),
        "set_data, empty buffer": (failing(mixed.set_data), ([[1.0], []],)),
        "set_data, no order": (failing(mixed.set_data), ([[1.0], [None]],)),
        "add_data, short": (failing(fixed.add_data), ([1],)),
        "add_data, never drawn": (failing(never_drawn.add_data), (samples,)),
        "draw": (redraw, (panel,)),
        "lookup": (figure.__getitem__, ("absent",)),
        "colours": (panel._generate_lines_color, (10**6 + 7, ["red", (0, 0, 1)])),
        "colours, bad": (failing(panel._generate_lines_color), (1, ["no-such-colour"])),
        "new panel": (lambda colors: dv.NativeFigure.NativePlot("p", lines=2, colors=colors), (["red", "blue"],)),
    }


CASES = [
    "add_data, a list", "add_data, a number", "add_data, fixed range", "add_data, numpy samples", "set_data, lists",
    "set_data, numpy rows", "set_data, wrong length", "set_data, empty buffer", "set_data, no order",
    "add_data, short", "add_data, never drawn", "draw", "lookup", "colours", "colours, bad", "new panel",
]  # fmt: skip


@pytest.mark.parametrize("name", CASES)
def test_repeated_calls_leave_counts_and_memory_flat(dv, name):
    call, arguments = cases(dv)[name]
    counts, blocks = growth(call, arguments, LOOPS)
    assert counts == [0] * len(arguments)
    assert blocks < LOOPS // 4, f"{blocks} more memory blocks after {LOOPS} calls"
