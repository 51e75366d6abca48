"""Calling a public method many times leaves reference counts and memory flat.

Each case calls one operation in a loop, after as many warm-up calls (caches,
free lists, full bounded buffers and first-display paths settle): the
reference counts of its arguments must not grow (a missing decref in the C++
code shows up as a count that rises with every call), and the interpreter's
count of allocated memory blocks must stay flat (an object kept per call adds
one per call). Error paths count too.
"""

from __future__ import annotations

import sys
import types

import numpy as np
import pytest
from matplotlib.backends.backend_agg import FigureCanvasAgg
from matplotlib.figure import Figure as MatplotlibFigure

import headless
import omni.ui as ui
from caught import error_of
from memory import growth

NATIVE_LOOPS = 600  # more than a default window of 250 samples
# Without the interpreter's own allocator (the sanitizer run) it counts no blocks at all.
BLOCKS_UNCOUNTED = sys.getallocatedblocks() == 0


class Key:
    """An identifier object whose reference count only this test touches."""

    def __eq__(self, other):
        return False

    __hash__ = object.__hash__


def failing(call):
    """call, expected to raise every time."""
    return lambda *arguments: error_of(call, *arguments)


@pytest.fixture
def made(dv):
    """The figures, panels and values the cases call on, made once per case."""
    viz = dv.Visualizer()
    native = dv.NativeFigure("memory")
    frame = ui.Frame()

    def redraw(target):
        with frame:
            target.draw()

    return types.SimpleNamespace(
        dv=dv,
        viz=viz,
        figure=dv.Figure("f", (2.0, 1.5), 50),
        figure3d=dv.Figure3D("g", (1.5, 1.5), 40),
        base=dv.AbstactFigure("P", "base"),
        native=native,
        panel=native.add_plot(lines=3),
        fixed=native.add_plot(lines=2, ylim=(0, 1)),
        mixed=native.add_plot(lines=2),
        never_drawn=dv.NativeFigure.NativePlot("alone"),
        redraw=redraw,
        pixels=np.zeros((8, 8, 4), np.uint8),
        name="refcount",
        size=(2.0, 1.0),
        key=Key(),
        samples=[0.5, -1.5, 2.5],
    )


# (name, the call and its arguments made from the fixture, loops)
CASES = [
    (
        "new window",
        lambda m: (lambda p, n, s: (m.dv.AbstactFigure(p, n, s, 10), headless.reset()), ("P", m.name, m.size)),
        2000,
    ),
    ("is_instance", lambda m: (m.base.is_instance, (m.name,)), 2000),
    ("is_instance, other type", lambda m: (m.base.is_instance, (m.key,)), 2000),
    ("refused identifier", lambda m: (lambda n: error_of(m.dv.AbstactFigure, "P", n), ([1],)), 2000),
    ("binding error", lambda m: (lambda n: error_of(m.dv.AbstactFigure, "P", n, prefix="Q"), (m.name,)), 2000),
    ("figure found", lambda m: (m.viz.figure, (m.name,)), 2000),
    (
        "figure not found",
        lambda m: (lambda k: (m.viz.figure(None, m.size, x=k), m.viz._figures.clear(), headless.reset()), (m.key,)),
        2000,
    ),
    ("Figure.imshow", lambda m: (m.figure.imshow, (m.name, m.pixels)), 2000),
    ("Visualizer.imshow", lambda m: (m.viz.imshow, ("img", m.pixels)), 2000),
    ("Figure.plot", lambda m: (lambda data: m.figure.plot(data, "r-"), ([1, 3, 2],)), 400),
    (
        "Figure3D.plot3d, equal aspect",
        lambda m: (lambda xs: m.figure3d.plot3d(xs, xs, xs, aspect="equal"), ([0, 2, 1],)),
        300,
    ),
    ("add_data, a list", lambda m: (m.panel.add_data, (m.samples,)), NATIVE_LOOPS),
    ("add_data, a number", lambda m: (m.panel.add_data, (1234.56789,)), NATIVE_LOOPS),
    ("add_data, fixed range", lambda m: (m.fixed.add_data, ([1, 2],)), NATIVE_LOOPS),
    ("add_data, numpy samples", lambda m: (m.mixed.add_data, (np.array([1.5, 2.5]),)), NATIVE_LOOPS),
    ("set_data, lists", lambda m: (m.panel.set_data, ([[1, 2], [3.5], [4]],)), NATIVE_LOOPS),
    ("set_data, numpy rows", lambda m: (m.panel.set_data, (np.arange(6.0).reshape(3, 2),)), NATIVE_LOOPS),
    ("set_data, wrong length", lambda m: (failing(m.panel.set_data), ([[1]],)), NATIVE_LOOPS),
    ("set_data, empty buffer", lambda m: (failing(m.mixed.set_data), ([[1.0], []],)), NATIVE_LOOPS),
    ("set_data, no order", lambda m: (failing(m.mixed.set_data), ([[1.0], [None]],)), NATIVE_LOOPS),
    ("add_data, short", lambda m: (failing(m.fixed.add_data), ([1],)), NATIVE_LOOPS),
    ("add_data, never drawn", lambda m: (failing(m.never_drawn.add_data), (m.samples,)), NATIVE_LOOPS),
    ("draw", lambda m: (m.redraw, (m.panel,)), NATIVE_LOOPS),
    ("lookup", lambda m: (m.native.__getitem__, ("absent",)), NATIVE_LOOPS),
    ("colours", lambda m: (m.panel._generate_lines_color, (10**6 + 7, ["red", (0, 0, 1)])), NATIVE_LOOPS),
    ("colours, bad", lambda m: (failing(m.panel._generate_lines_color), (1, ["no-such-colour"])), NATIVE_LOOPS),
    (
        "new panel",
        lambda m: (lambda colors: m.dv.NativeFigure.NativePlot("p", lines=2, colors=colors), (["red", "blue"],)),
        NATIVE_LOOPS,
    ),
]


def plain_matplotlib_plot(data):
    """What Figure.plot asks of matplotlib, without the module."""
    figure = MatplotlibFigure(figsize=(2.0, 1.5), dpi=50)
    canvas = FigureCanvasAgg(figure)
    figure.add_subplot().plot(data, "r-")
    canvas.draw()
    return bytes(canvas.buffer_rgba())


# The calls that draw with matplotlib: matplotlib grows once by itself over
# the first hundreds of charts (its caches; 19,682 blocks over 400 charts with
# 3.7.5 on Python 3.8), in whichever of the module or plain matplotlib draws
# first. The same charts drawn by plain matplotlib first, in the same process,
# take that growth, so that what the module's calls add is theirs.
PLAIN_MATPLOTLIB = {"Figure.plot": plain_matplotlib_plot}


@pytest.mark.parametrize("name, case, loops", CASES, ids=[name for name, _, _ in CASES])
def test_repeated_calls_leave_counts_and_memory_flat(made, name, case, loops):
    call, arguments = case(made)
    plain = PLAIN_MATPLOTLIB.get(name)
    matplotlib_own = growth(plain, arguments, loops)[1] if plain else 0
    counts, blocks = growth(call, arguments, loops)
    assert counts == [0] * len(arguments)
    if BLOCKS_UNCOUNTED:
        pytest.skip("the interpreter counts no memory blocks (PYTHONMALLOC=malloc): the leak check is LeakSanitizer's")
    # One object kept per call adds `loops` blocks; allocator noise stays well below half a block per call.
    assert blocks < loops // 2, (
        f"{blocks} more memory blocks after {loops} calls (plain matplotlib's own growth first: {matplotlib_own})"
    )
