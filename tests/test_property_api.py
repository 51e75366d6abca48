"""Random call sequences with hostile values: every call returns or raises a
Python exception, the interpreter never crashes, and the objects keep their
invariants (lists only grow, panels keep one buffer per line, a failed
construction adds nothing). After any call that raised, the next valid call
still works: a panel shows the samples it is fed, a window takes a new
panel, a figure shows a chart. Some calls run while a finalizer, the panel's
own range or another thread changes the panel under them."""

from __future__ import annotations

import gc
import math
import os
import threading

import numpy as np
import pytest
from hypothesis import HealthCheck, example, given, settings
from hypothesis import strategies as st

import headless

EXAMPLES = int(os.environ.get("DATA_VISUALIZER_PROPERTY_EXAMPLES", "300"))


class Hostile:
    """An object whose dunders raise the error it was given."""

    def __init__(self, where: str):
        self.where = where

    def _raise(self, *args, **kwargs):
        raise RuntimeError(f"hostile {self.where}")

    def __eq__(self, other):
        if self.where == "eq":
            self._raise()
        return NotImplemented

    __hash__ = object.__hash__

    def __len__(self):
        if self.where == "len":
            self._raise()
        return 2

    def __getitem__(self, index):
        if self.where == "getitem":
            self._raise()
        if isinstance(index, int) and index >= 3:
            raise IndexError(index)
        return 1.0

    def __iter__(self):
        if self.where == "iter":
            self._raise()
        return iter([1.0, 2.0])

    def __str__(self):
        if self.where == "str":
            self._raise()
        return "hostile"

    def __bool__(self):
        if self.where == "bool":
            self._raise()
        return True

    def __mul__(self, other):
        if self.where == "mul":
            self._raise()
        return 1

    def __lt__(self, other):
        if self.where == "lt":
            self._raise()
        return False

    __gt__ = __lt__


def values_with(integers, floats):
    """Hostile values: scalars of every kind (with these ints and floats), arrays, and nestings of them."""
    scalars = st.one_of(
        st.none(),
        st.booleans(),
        integers,
        floats,
        st.text(max_size=8),
        st.sampled_from([np.int64(3), np.float64(-0.5), np.uint8(200), np.bool_(True), np.float32(math.nan)]),
        st.sampled_from(["eq", "len", "getitem", "iter", "str", "bool", "mul", "lt"]).map(Hostile),
        # iterators, used up by whatever reads them first
        st.lists(st.floats(-2, 2), max_size=3).map(lambda xs: (x for x in xs)),
        st.lists(st.integers(-2, 2), max_size=3).map(lambda xs: map(float, xs)),
    )
    arrays = st.one_of(
        st.tuples(
            st.sampled_from([np.uint8, np.float64, np.int32, np.bool_, object]),
            st.lists(st.integers(min_value=0, max_value=4), min_size=0, max_size=4),
        ).map(lambda spec: np.zeros(spec[1], dtype=spec[0])),
        st.just(np.zeros((3, 2, 4), np.uint8)),
    )
    return st.recursive(
        st.one_of(scalars, arrays),
        lambda children: st.one_of(st.lists(children, max_size=4), st.tuples(children, children)),
        max_leaves=6,
    )


# ints at and beyond the float range: 2**1024 is the first that float() refuses
at_the_float_range = st.sampled_from([2**1023, 2**1024, -(2**1024), 10**400])
values = values_with(
    st.one_of(st.integers(-(2**70), 2**70), st.integers(-5, 300), at_the_float_range),
    st.floats(allow_nan=True, allow_infinity=True),
)
# Counts and sizes (lines, window_size, figsize, ppu) are honoured as asked: a
# panel of 2.6 billion lines is built line by line, a window of 60,000 by
# 60,000 pixels rendered, until memory runs out, as Python would. Their numbers
# are therefore either ones a machine honours at once, or beyond an index or
# a picture's limit (OverflowError, ValueError); nothing in between.
counts = values_with(
    st.one_of(st.integers(-(2**70), -1), st.integers(-5, 60), st.integers(2**63, 2**70)),
    st.one_of(st.floats(-60, 60), st.sampled_from([math.inf, -math.inf, math.nan, 1e300])),
)

small_sizes = st.one_of(counts, st.tuples(st.floats(0.05, 0.6), st.floats(0.05, 0.6)))
small_ppu = st.one_of(counts, st.integers(1, 30))

operations = st.one_of(
    st.tuples(st.just("figure"), values, small_sizes, small_ppu),
    st.tuples(st.just("figure3d"), values, small_sizes, small_ppu),
    st.tuples(st.just("native_figure"), values, small_sizes, small_ppu),
    st.tuples(st.just("imshow"), values, values),
    st.tuples(st.just("chart"), st.sampled_from(["plot", "scatter", "hist", "bar", "pie", "polar"]), values),
    st.tuples(st.just("chart3d"), st.sampled_from(["plot3d", "scatter3d", "bar3d", "text3d"]), values),
    st.tuples(
        st.just("add_plot"),
        st.fixed_dictionaries(
            {},
            optional={
                "title": values,
                "lines": st.one_of(st.integers(-2, 4), counts),
                "colors": values,
                "ylim": values,
                "window_size": st.one_of(st.integers(-3, 50), counts),
                "theme": st.one_of(st.sampled_from(["dark", "light"]), values),
                "uid": values,
            },
        ),
    ),
    st.tuples(st.just("add_data"), values),
    st.tuples(st.just("set_data"), values),
    st.tuples(st.just("lookup"), values),
    st.tuples(
        st.just("under_attack"),
        st.sampled_from(["add_data", "set_data", "add_plot"]),
        st.sampled_from(["finalizer", "range", "thread"]),
        st.sampled_from(["clear", "replace", "append", "rebind_plots"]),
    ),
)


def change_panel(panel, how):
    """One change a script's code may make to a panel while a call runs."""
    if how == "clear":
        panel._plots_data.clear()
    elif how == "replace":
        panel._plots_data[:] = [[1.0, 2.0] for _ in panel._plots_data]
    elif how == "append":
        for buffer in panel._plots_data:
            buffer.append(7.0)
    else:
        panel._plots = []


class Finalizer:
    """Cyclic garbage whose finalizer changes a panel when a collection runs."""

    def __init__(self, panel, how):
        self.panel, self.how, self.cycle = panel, how, self

    def __del__(self):
        change_panel(self.panel, self.how)


class ChangingRange:
    """A panel's _ylim whose truth test changes the panel (and says: no fixed range)."""

    def __init__(self, panel, how):
        self.panel, self.how = panel, how

    def __bool__(self):
        change_panel(self.panel, self.how)
        return False


def attacked_call(window, panel, call, attack, how):
    """`call` on `panel` (or its window) while `attack` changes the panel.

    Afterwards the script mends what it broke itself (one buffer per line).
    """
    try:
        attack_panel(window, panel, call, attack, how)
    finally:
        lines = int(panel._lines)
        if len(panel._plots_data) != lines:
            panel._plots_data[:] = [[0.0] for _ in range(lines)]


def attack_panel(window, panel, call, attack, how):
    act = {
        "add_data": lambda: panel.add_data([0.5] * 8),
        "set_data": lambda: panel.set_data([[0.5]] * len(panel._plots_data)),
        "add_plot": lambda: window.add_plot(lines=2),
    }[call]
    if attack == "finalizer":
        Finalizer(panel, how)
        threshold = gc.get_threshold()
        gc.set_threshold(1)
        try:
            act()
        finally:
            gc.set_threshold(*threshold)
            gc.collect()
    elif attack == "range":
        saved, panel._ylim = panel._ylim, ChangingRange(panel, how)
        try:
            act()
        finally:
            panel._ylim = saved
    else:
        stop = threading.Event()

        def feed():
            while not stop.is_set():
                try:
                    change_panel(panel, how)
                    panel.add_data([0.25] * 8)
                except Exception:
                    pass

        feeder = threading.Thread(target=feed, daemon=True)
        feeder.start()
        try:
            for _ in range(20):
                try:
                    act()
                except Exception:
                    pass
        finally:
            stop.set()
            feeder.join()


def lengths(viz):
    return len(viz._figures), len(viz._figures3d), len(viz._native_figures)


def check_panel(panel):
    lines = panel._lines
    if isinstance(lines, int):
        assert len(panel._plots_data) == max(lines, 0)
        assert isinstance(panel._colors, list)


def run(dv, viz, op):
    kind = op[0]
    if kind in ("figure", "figure3d", "native_figure"):
        _, num, figsize, ppu = op
        before = lengths(viz)
        try:
            getattr(viz, kind)(num, figsize, ppu)
        except Exception:
            assert lengths(viz) == before  # a failed construction adds nothing
    elif kind == "imshow":
        viz.imshow(op[1], op[2])
    elif kind == "chart":
        dv.Figure("c", (0.4, 0.3), 20).__getattribute__(op[1])(op[2])
    elif kind == "chart3d":
        viz_fig = dv.Figure3D("c", (0.4, 0.3), 20)
        getattr(viz_fig, op[1][:-2] if op[1] != "bar3d" else "bar")(op[2], op[2], op[2], aspect="equal")
    elif kind == "add_plot":
        window = viz._native_figures[-1] if viz._native_figures else viz.native_figure("n", (1, 1), 10)
        count = len(window._native_plots)
        try:
            window.add_plot(**op[1])
        except Exception:
            pass
        assert len(window._native_plots) >= count
    elif kind in ("add_data", "set_data"):
        for window in viz._native_figures:
            for panel in window._native_plots:
                try:
                    getattr(panel, kind)(op[1])
                finally:
                    check_panel(panel)
    elif kind == "lookup":
        for window in viz._native_figures:
            window[op[1]]
    elif kind == "under_attack":
        window = viz._native_figures[-1] if viz._native_figures else viz.native_figure("n", (1, 1), 10)
        panel = window._native_plots[-1] if window._native_plots else window.add_plot(lines=2, window_size=4)
        attacked_call(window, panel, *op[1:])


def check_next_valid_calls_work(dv, viz, op):
    """After `op` raised: valid calls on what it touched still do what they say."""
    for window in viz._native_figures:
        count = len(window._native_plots)
        panel = window.add_plot(lines=2, window_size=3)
        assert len(window._native_plots) == count + 1
        assert window._native_plots[-1] is panel
        for panel in window._native_plots:
            lines = int(panel._lines)
            if lines < 1:
                continue
            panel.set_data([[0.0, 1.0] for _ in range(lines)])
            panel.add_data([0.75] * lines)
            assert all(list(plot.samples) == [0.0, 1.0, 0.75] for plot in panel._plots[:lines])
            if not panel._ylim:
                assert (panel._label_min.text, panel._label_max.text) == ("0.0", "1.0")
    if op[0] in ("chart", "imshow"):
        figure = viz.figure("after a failure", (0.3, 0.2), 20)
        figure.plot([1, 2, 3])
        provider = figure._byte_provider
        shown = provider.set_bytes_data_calls
        figure.plot([3, 2, 1])
        assert provider.size == [6, 4]
        assert provider.set_bytes_data_calls == shown + 1


@pytest.mark.filterwarnings("ignore::UserWarning", "ignore::RuntimeWarning")
@settings(
    max_examples=EXAMPLES,
    deadline=None,
    suppress_health_check=[HealthCheck.too_slow, HealthCheck.data_too_large, HealthCheck.function_scoped_fixture],
)
@given(st.lists(operations, min_size=1, max_size=6))
# once found: set_data stored a buffer whose len() raises, and every later add_plot failed redrawing it
@example(sequence=[("add_plot", {"lines": 2}), ("set_data", (Hostile("len"), []))])
def test_random_call_sequences_raise_only_python_errors(dv, sequence):
    headless.reset()
    viz = dv.Visualizer()
    previous = lengths(viz)
    for op in sequence:
        try:
            run(dv, viz, op)
        except AssertionError:
            raise
        except Exception:
            # any Python exception is an acceptable answer to hostile input,
            # as long as the objects it touched go on working
            check_next_valid_calls_work(dv, viz, op)
        now = lengths(viz)
        assert all(a >= b for a, b in zip(now, previous)), "figure lists only grow"
        previous = now
        for window in viz._native_figures:
            for panel in window._native_plots:
                check_panel(panel)
