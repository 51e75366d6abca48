"""Random call sequences with hostile values: every call returns or raises a
Python exception, the interpreter never crashes, and the objects keep their
invariants (lists only grow, panels keep one buffer per line, a failed
construction adds nothing)."""
from __future__ import annotations

import math
import os

import numpy as np
import pytest
from hypothesis import HealthCheck, given, settings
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


scalars = st.one_of(
    st.none(),
    st.booleans(),
    st.integers(min_value=-(2**70), max_value=2**70),
    st.integers(min_value=-5, max_value=300),
    st.floats(allow_nan=True, allow_infinity=True),
    st.text(max_size=8),
    st.sampled_from([np.int64(3), np.float64(-0.5), np.uint8(200), np.bool_(True), np.float32(math.nan)]),
    st.sampled_from(["eq", "len", "getitem", "iter", "str", "bool", "mul", "lt"]).map(Hostile),
)

arrays = st.one_of(
    st.tuples(
        st.sampled_from([np.uint8, np.float64, np.int32, np.bool_, object]),
        st.lists(st.integers(min_value=0, max_value=4), min_size=0, max_size=4),
    ).map(lambda spec: np.zeros(spec[1], dtype=spec[0])),
    st.just(np.zeros((3, 2, 4), np.uint8)),
)

values = st.recursive(
    st.one_of(scalars, arrays),
    lambda children: st.one_of(st.lists(children, max_size=4), st.tuples(children, children)),
    max_leaves=6,
)

small_sizes = st.one_of(values, st.tuples(st.floats(0.05, 0.6), st.floats(0.05, 0.6)))
small_ppu = st.one_of(values, st.integers(1, 30))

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
                "lines": st.one_of(st.integers(-2, 4), values),
                "colors": values,
                "ylim": values,
                "window_size": st.one_of(st.integers(-3, 50), values),
                "theme": st.one_of(st.sampled_from(["dark", "light"]), values),
                "uid": values,
            },
        ),
    ),
    st.tuples(st.just("add_data"), values),
    st.tuples(st.just("set_data"), values),
    st.tuples(st.just("lookup"), values),
)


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


@pytest.mark.filterwarnings("ignore::UserWarning", "ignore::RuntimeWarning")
@settings(
    max_examples=EXAMPLES,
    deadline=None,
    suppress_health_check=[HealthCheck.too_slow, HealthCheck.data_too_large, HealthCheck.function_scoped_fixture],
)
@given(st.lists(operations, min_size=1, max_size=6))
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
            pass  # any Python exception is an acceptable answer to hostile input
        now = lengths(viz)
        assert all(a >= b for a, b in zip(now, previous)), "figure lists only grow"
        previous = now
        for window in viz._native_figures:
            for panel in window._native_plots:
                check_panel(panel)
