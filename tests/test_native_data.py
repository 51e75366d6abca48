"""Feeding a native panel: add_data, set_data and the refresh of labels, scales and samples."""

from __future__ import annotations

import collections
import decimal
import fractions
import math
import numbers
import builtins
import random
import warnings

import numpy as np
import pytest

import headless
from caught import error_of, first_error_of, first_message

ZEROS = [0.0] * 250


@pytest.fixture
def add_panel(dv):
    """A drawn panel of a fresh native figure (keywords as for add_plot)."""
    figure = dv.NativeFigure("data")
    return figure.add_plot


def shown(panel):
    """What the panel's widgets show: label texts, then per plot (scale_min, scale_max, samples)."""
    return (
        panel._label_min.text,
        panel._label_max.text,
        [(plot.scale_min, plot.scale_max, list(plot.samples)) for plot in panel._plots],
    )


def test_a_number_scrolls_into_line_zero(add_panel):
    panel = add_panel()
    assert panel.add_data(3) is None
    assert list(panel._plots_data[0]) == ZEROS[1:] + [3]
    assert shown(panel) == ("0.0", "3", [(0.0, 3, ZEROS[1:] + [3])])
    (plot,) = panel._plots
    assert type(plot.scale_min) is float
    assert type(plot.scale_max) is int


def test_ties_keep_the_first_sample_met(add_panel):
    panel = add_panel()
    panel.add_data(0)
    assert shown(panel)[:2] == ("0.0", "0.0")
    assert type(panel._plots[0].scale_max) is float  # the old 0.0, not the new 0


def test_window_fills_with_the_new_samples(add_panel):
    panel = add_panel()
    for _ in range(250):
        panel.add_data(5)
    assert list(panel._plots_data[0]) == [5] * 250
    assert shown(panel)[:2] == ("5", "5")


def test_a_single_number_goes_to_line_zero_and_every_plot_is_refreshed(add_panel):
    panel = add_panel(lines=3, window_size=2)
    panel.add_data(2.5)
    assert [list(buffer) for buffer in panel._plots_data] == [[0.0, 2.5], [0.0, 0.0], [0.0, 0.0]]
    assert shown(panel) == ("0.0", "2.5", [(0.0, 2.5, [0.0, 2.5]), (0.0, 2.5, [0.0, 0.0]), (0.0, 2.5, [0.0, 0.0])])
    assert [plot.set_data_calls for plot in panel._plots] == [1, 1, 1]


@pytest.mark.parametrize(
    "data",
    [[1, 2, 3, 4], (1, 2, 3), np.array([1, 2, 3]), collections.deque([1, 2, 3]), {0: 1, 1: 2, 2: 3}],
)
def test_a_sequence_gives_one_sample_per_line(add_panel, data):
    panel = add_panel(lines=3, window_size=1)
    panel.add_data(data)
    assert [list(buffer) for buffer in panel._plots_data] == [[1], [2], [3]]
    assert shown(panel) == ("1", "3", [(1, 3, [1]), (1, 3, [2]), (1, 3, [3])])


@pytest.mark.parametrize(
    "data, error, message",
    [
        ([1, 2], IndexError, "list index out of range"),
        ([1.0], IndexError, "list index out of range"),
        ("abc", TypeError, "add_data(): the sample for line 0 is str, not a real number"),
        ([1, None, 3], TypeError, "add_data(): the sample for line 1 is NoneType, not a real number"),
        ([1, 2, decimal.Decimal("3")], TypeError, "add_data(): the sample for line 2 is Decimal, not a real number"),
        ([1, 2, 1j], TypeError, "add_data(): the sample for line 2 is complex, not a real number"),
    ],
)
def test_add_data_changes_every_line_or_none(add_panel, data, error, message):
    panel = add_panel(lines=3, window_size=2)
    with headless.record() as events:
        assert first_error_of(panel.add_data, data) == (error, message)
    assert [list(buffer) for buffer in panel._plots_data] == [[0.0, 0.0]] * 3
    assert events == []
    assert shown(panel) == ("-1", "1", [(-1, 1, [0.0, 0.0])] * 3)
    panel.add_data([1, 2, 3])  # the panel goes on working
    assert shown(panel) == ("0.0", "3", [(0.0, 3, [0.0, 1]), (0.0, 3, [0.0, 2]), (0.0, 3, [0.0, 3])])


def test_every_kind_of_real_number_is_a_sample(add_panel):
    samples = [True, np.float32(0.5), np.int64(-4), fractions.Fraction(7, 2), np.uint8(9)]
    panel = add_panel(lines=len(samples), window_size=1)
    panel.add_data(samples)
    assert [list(buffer) for buffer in panel._plots_data] == [[sample] for sample in samples]
    assert shown(panel)[:2] == ("-4", "9")


@pytest.mark.parametrize(
    "data, message",
    [
        (True, "'bool' object is not subscriptable"),
        (None, "'NoneType' object is not subscriptable"),
        (np.bool_(True), "invalid index to scalar variable."),
    ],
)
def test_not_quite_a_number_is_indexed_and_fails_with_nothing_changed(add_panel, data, message):
    panel = add_panel(lines=2, window_size=2)
    with headless.record() as events:
        with pytest.raises((TypeError, IndexError)) as caught:
            panel.add_data(data)
    assert first_message(caught.value) == message
    assert [list(buffer) for buffer in panel._plots_data] == [[0.0, 0.0], [0.0, 0.0]]
    assert events == []


@pytest.mark.parametrize(
    "sample", [np.float64(1.5), np.float32(1.5), np.float16(1.5), np.int64(-2), np.uint8(9), np.int8(-3)]
)
def test_a_numpy_real_scalar_is_one_sample_for_line_zero(add_panel, sample):
    panel = add_panel(lines=2, window_size=2)
    panel.add_data(sample)
    assert [list(buffer) for buffer in panel._plots_data] == [[0.0, sample], [0.0, 0.0]]
    assert type(panel._plots_data[0][-1]) is type(sample)
    lower, upper = sorted([0.0, sample])
    assert shown(panel) == (
        str(round(lower, 3)),
        str(round(upper, 3)),
        [(lower, upper, [0.0, sample]), (lower, upper, [0.0, 0.0])],
    )


def test_a_single_number_of_another_kind_names_what_a_single_sample_may_be(add_panel):
    panel = add_panel(lines=2, window_size=2)
    assert error_of(panel.add_data, fractions.Fraction(1, 2)) == (
        TypeError,
        "add_data(): a single sample without a list must be an int, a float or a numpy real scalar, not "
        "fractions.Fraction: wrap it in a list, add_data([x]), or call add_data(float(x))",
    )
    assert [list(buffer) for buffer in panel._plots_data] == [[0.0, 0.0], [0.0, 0.0]]


def test_a_buffer_without_append_fails_before_any_line_changes(add_panel):
    panel = add_panel(lines=2, ylim=(0, 1))
    panel.set_data([[1], (2,)])
    with pytest.raises(AttributeError) as caught:
        panel.add_data([3, 4])
    assert first_message(caught.value) == "'tuple' object has no attribute 'append'"
    assert panel._plots_data == [[1], (2,)]


def test_unbounded_buffers_keep_their_first_zero(add_panel):
    panel = add_panel(window_size=0)
    for sample in (4, 6, 5):
        panel.add_data(sample)
    assert panel._plots_data == [[0.0, 4, 6, 5]]
    assert shown(panel)[:2] == ("0.0", "6")
    panel.add_data(-2)
    assert shown(panel) == ("-2", "6", [(-2, 6, [0.0, 4, 6, 5, -2])])


def test_set_data_stores_the_scripts_own_buffer(add_panel):
    panel = add_panel()
    mine = [1, 2, 3]
    assert panel.set_data([mine]) is None
    assert panel._plots_data[0] is mine
    assert shown(panel) == ("1", "3", [(1, 3, [1, 2, 3])])
    panel.add_data(4)
    assert mine == [1, 2, 3, 4]
    assert shown(panel) == ("1", "4", [(1, 4, [1, 2, 3, 4])])
    bounded = collections.deque([9, 8], maxlen=2)
    panel.set_data((bounded,))
    panel.add_data(7)
    assert panel._plots_data[0] is bounded
    assert list(bounded) == [8, 7]


def test_set_data_turns_numpy_rows_into_lists(add_panel):
    panel = add_panel(lines=2)
    rows = np.arange(10.0).reshape(2, 5)
    panel.set_data(rows)
    assert [type(buffer) for buffer in panel._plots_data] == [list, list]
    assert panel._plots_data == [[0.0, 1.0, 2.0, 3.0, 4.0], [5.0, 6.0, 7.0, 8.0, 9.0]]
    assert all(type(sample) is float for buffer in panel._plots_data for sample in buffer)
    assert shown(panel)[:2] == ("0.0", "9.0")
    panel.set_data([np.array([1, 2]), [3.5]])  # row by row: only arrays are converted
    assert panel._plots_data == [[1, 2], [3.5]]
    assert type(panel._plots_data[0][0]) is int


@pytest.mark.parametrize("data", [[[1, 2]], [[1], [2], [3]], [], np.zeros((3, 2))])
def test_wrong_length_raises_invalid_data_length_and_changes_nothing(add_panel, data):
    panel = add_panel(lines=2, window_size=2)
    with headless.record() as events:
        kind, message = error_of(panel.set_data, data)
    assert (kind, message.split(":")[0]) == (Exception, "Invalid data length")
    assert f"the panel has 2 lines and data holds {len(data)} entr" in message
    assert [list(buffer) for buffer in panel._plots_data] == [[0.0, 0.0], [0.0, 0.0]]
    assert events == []


def test_fixed_range_only_hands_over_samples(add_panel):
    panel = add_panel(lines=2, ylim=(0, 10), window_size=2)
    with headless.record() as events:
        panel.add_data([20, -5])
        panel.set_data([[1, 2, 3], []])  # an empty buffer is fine with a fixed range
    assert {op for op, _, _ in events} == {"set_data"}
    assert shown(panel) == ("0", "10", [(0, 10, [1, 2, 3]), (0, 10, [])])


@pytest.mark.parametrize(
    "samples, lower_text, upper_text",
    [
        ([1234.56789, 2000], "1234.568", "2000"),
        ([-0.12345, 2.0], "-0.123", "2.0"),
        ([0.0005, 0.0015], "0.001", "0.002"),  # round half to even on the exact binary value
        ([-0.0001, 10**20], "-0.0", str(10**20)),
        ([math.nan, 1.0], "nan", "nan"),
        ([1.0, math.nan, -math.inf], "-inf", "1.0"),
    ],
)
def test_labels_round_to_three_places_and_scales_keep_the_exact_bounds(add_panel, samples, lower_text, upper_text):
    panel = add_panel()
    panel.set_data([samples])
    (plot,) = panel._plots
    assert shown(panel)[:2] == (lower_text, upper_text)
    assert plot.scale_min is min(samples)
    assert plot.scale_max is max(samples)


def test_an_empty_buffer_has_no_range_and_is_stored(add_panel):
    panel = add_panel(lines=2)
    data = [[1.0], []]
    with headless.record() as events:
        assert first_error_of(panel.set_data, data) == error_of(min, [])
    assert panel._plots_data == data
    assert events == []


@pytest.mark.parametrize(
    "data, message",
    [
        ([[1.0], [None, 2.0]], "set_data(): a sample of line 1 is NoneType, not a real number"),
        ([["a"], [1]], "set_data(): a sample of line 0 is str, not a real number"),
        ([[1, 2], 5], "'int' object is not iterable"),
        ([np.array([1.0, 2.0]), [decimal.Decimal(1)]], "set_data(): a sample of line 1 is Decimal, not a real number"),
        ([np.array(["a", "b"]), [1.0]], "set_data(): a sample of line 0 is str, not a real number"),
    ],
)
def test_set_data_refuses_anything_but_real_samples_before_storing(add_panel, data, message):
    for ylim in (None, (0, 1)):
        panel = add_panel(lines=2, window_size=2, ylim=ylim)
        with headless.record() as events:
            assert first_error_of(panel.set_data, data) == (TypeError, message)
        assert [list(buffer) for buffer in panel._plots_data] == [[0.0, 0.0]] * 2
        assert events == []
        panel.set_data([[1], [2]])  # the panel goes on working
        assert [plot.samples for plot in panel._plots] == [(1,), (2,)]


class Unsizable:
    """Iterates over real numbers, but asking its length raises: the plots could never be handed its samples."""

    def __iter__(self):
        return iter([1.0, 2.0])

    def __len__(self):
        raise RuntimeError("no length")


def test_a_buffer_the_plots_cannot_read_is_refused_before_storing(dv, add_panel):
    window = dv.NativeFigure("unreadable")
    panel = window.add_plot(lines=2, window_size=2)
    for second in ([1.0], []):
        with headless.record() as events:
            assert error_of(panel.set_data, [Unsizable(), second]) == (RuntimeError, "no length")
        assert [list(buffer) for buffer in panel._plots_data] == [[0.0, 0.0]] * 2
        assert events == []
    window.add_plot(lines=1)  # redrawing the first panel still works
    assert len(window._native_plots) == 2
    assert window._native_plots[0]._plots[0].samples == (0.0, 0.0)


def test_zero_lines_have_no_range(dv, add_panel):
    panel = add_panel(lines=0)
    assert first_error_of(panel.add_data, []) == error_of(min, [])
    assert first_error_of(panel.set_data, []) == error_of(min, [])
    assert add_panel(lines=0, ylim=(0, 1)).add_data([]) is None


def test_a_panel_never_drawn_needs_a_fixed_range(dv):
    panel = dv.NativeFigure.NativePlot("p", window_size=2)
    with pytest.raises(AttributeError) as caught:
        panel.add_data(1)
    assert first_message(caught.value) == "'NativePlot' object has no attribute '_label_min'"
    assert list(panel._plots_data[0]) == [0.0, 1]
    fixed = dv.NativeFigure.NativePlot("p", window_size=2, ylim=(0, 1))
    fixed.add_data(1)
    assert list(fixed._plots_data[0]) == [0.0, 1]


def test_toolkit_error_keeps_the_plots_before_it_updated(add_panel):
    panel = add_panel(lines=3, ylim=(0, 1))

    class BrokenPlot:
        def set_data(self, *samples):
            raise RuntimeError("the toolkit refuses")

    panel._plots[1] = BrokenPlot()
    with pytest.raises(RuntimeError, match="the toolkit refuses"):
        panel.set_data([[1], [3], [2]])
    assert [plot.set_data_calls for plot in panel._plots[::2]] == [1, 0]
    assert panel._plots[0].samples == (1,)


def test_buffers_changed_between_updates_are_read_afresh(add_panel):
    panel = add_panel(lines=2, window_size=3)
    panel.add_data([1, 2])
    panel._plots_data[1].append(9)  # the script's own change shows at the next update
    panel._plots_data[0] = [4.5]
    panel.add_data([6, 3])
    assert shown(panel) == ("2", "9", [(2, 9, [4.5, 6]), (2, 9, [2, 9, 3])])


# The range is Python's min and max over every sample held, line by line.
# Random buffers mix the kinds of samples a script may hold, so both the exact
# comparisons of plain numbers and Python's own comparisons are exercised.
def random_sample(rng: random.Random):
    kind = rng.randrange(12)
    if kind < 3:
        return rng.choice([0.0, -0.0, 1.0, 0.5, -2.5, rng.uniform(-3, 3)])
    if kind < 6:
        return rng.choice([0, 1, -1, 2, 3, rng.randrange(-5, 5)])
    return [
        lambda: rng.choice([math.nan, math.inf, -math.inf]),
        lambda: rng.choice([2**53, 2**53 + 1, -(2**53) - 1, 2**63, 10**30]),
        lambda: float(rng.choice([2**53, 2**53 + 2])),
        lambda: rng.choice([True, False]),
        lambda: np.float64(rng.uniform(-3, 3)),
        lambda: rng.choice([fractions.Fraction(1, 3), fractions.Fraction(-7, 2)]),
    ][kind - 6]()


@pytest.mark.parametrize("seed", range(8))
def test_range_matches_pythons_min_and_max_exactly(add_panel, seed):
    rng = random.Random(seed)
    panel = add_panel(lines=3)
    for case in range(150):
        plain = rng.random() < 0.5  # half the cases hold plain ints and floats only
        draw = (
            (lambda: rng.choice([0.0, -0.0, 1, 2.0, -1, math.nan, 2**53, rng.uniform(-2, 2)]))
            if plain
            else (lambda: random_sample(rng))
        )
        data = [[draw() for _ in range(rng.randrange(1, 6))] for _ in range(3)]
        if rng.random() < 0.5:
            data = [collections.deque(buffer, maxlen=8) for buffer in data]
        lower = min([min(buffer) for buffer in data])
        upper = max([max(buffer) for buffer in data])
        panel.set_data(data)
        for plot, buffer in zip(panel._plots, data):
            assert plot.scale_min is lower, (case, data)
            assert plot.scale_max is upper, (case, data)
            assert list(plot.samples) == list(buffer)
        assert shown(panel)[:2] == (str(round(lower, 3)), str(round(upper, 3)))


# numpy's scalars compare in numpy's own way: float16 and float32 cast a
# Python number to their precision (0.1 equals np.float32(0.1), 2049 equals
# np.float16(2048)) and warn when it overflows, integers of different kinds
# meet as float64. Whatever the mix, the range is the one Python's min and
# max give, with the same warnings (the labels' rounding may give its own).
NUMPY_DRAWS = [
    lambda rng: np.float16(rng.choice([0.1, 2048, -0.5, 1, 65504])),
    lambda rng: np.float32(rng.choice([0.1, 16777216, -2.5, 1, 3.4e38, rng.uniform(-3, 3)])),
    lambda rng: np.float64(rng.choice([0.1, -0.0, math.nan, 1e300, rng.uniform(-3, 3)])),
    lambda rng: rng.choice([np.int8, np.int16, np.int32, np.int64, np.longlong])(rng.randrange(-3, 100)),
    lambda rng: rng.choice([np.uint8, np.uint16, np.uint32, np.ulonglong])(rng.randrange(0, 250)),
    lambda rng: np.uint64(rng.choice([1, 2**53, 2**53 + 1, 2**64 - 1])),
    lambda rng: np.int64(rng.choice([-(2**53), -(2**53) - 1, 2**62])),
    lambda rng: rng.choice([0.1, 0.5, 0.0, -0.0, 1e300, math.inf, math.nan, rng.uniform(-3, 3)]),
    lambda rng: rng.choice([0, 1, 2049, 16777217, -5, 2**53 + 1]),
    lambda rng: rng.choice([True, fractions.Fraction(1, 10)]),
]


def warnings_of(compute, *args):
    """What `compute(*args)` returns and the warnings it gives, each of them."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        result = compute(*args)
    return result, [(warning.category, str(warning.message)) for warning in caught]


def range_in_python(data):
    """The range and its two labels as Python works them out: min and max over the lines' own."""
    lower = min([min(buffer) for buffer in data])
    upper = max([max(buffer) for buffer in data])
    return lower, upper, str(round(lower, 3)), str(round(upper, 3))


@pytest.mark.parametrize("seed", range(8))
def test_range_of_numpy_scalars_matches_pythons_min_and_max_exactly(add_panel, seed):
    rng = random.Random(seed)
    panel = add_panel(lines=3)
    for case in range(150):
        kinds = rng.sample(NUMPY_DRAWS, rng.randrange(1, 4))  # a few kinds met together
        data = [[rng.choice(kinds)(rng) for _ in range(rng.randrange(1, 6))] for _ in range(3)]
        if rng.random() < 0.5:
            data = [collections.deque(buffer, maxlen=8) for buffer in data]

        (lower, upper, *labels), expected_warnings = warnings_of(range_in_python, data)
        _, given_warnings = warnings_of(panel.set_data, data)
        for plot in panel._plots:
            assert plot.scale_min is lower, (case, data)
            assert plot.scale_max is upper, (case, data)
        assert given_warnings == expected_warnings, (case, data)
        assert list(shown(panel)[:2]) == labels


# The Python numbers that numpy's float16 or float32 round when comparing,
# beside the ones they keep: a tie where exact values differ, within a line
# and across lines, at the edges of float16's range and precision.
@pytest.mark.parametrize(
    "data",
    [
        [[np.float16(2048)], [2049]],  # float32 keeps 2049, float16 does not
        [[2049, np.float16(2048)], [np.float32(1)]],
        [[np.float16(0.0)], [2.0**-26]],  # below float16's smallest step
        [[np.float16(0.0), 2.0**-24], [np.float16(-1)]],  # its smallest step, kept
        [[np.float16(65504)], [65520.0]],  # rounds to inf in float16
        [[np.float32(0.1)], [0.1, 0.5]],
        [[np.float32(16777216)], [16777217]],
        [[np.float32(3.4e38)], [1e39]],  # beyond float32's range
        [[0.5, 0.25, np.float32(0.125)], [np.float16(0.5), 0.125]],  # kept by both
        [collections.deque([np.float16(2048), 2049.0]), [1.0]],
    ],
)
def test_range_where_numpy_rounds_a_python_number_matches_python(add_panel, data):
    panel = add_panel(lines=len(data))

    (lower, upper, *labels), expected_warnings = warnings_of(range_in_python, data)
    _, given_warnings = warnings_of(panel.set_data, data)
    assert [(plot.scale_min, plot.scale_max) for plot in panel._plots] == [(lower, upper)] * len(data)
    assert all(plot.scale_min is lower and plot.scale_max is upper for plot in panel._plots)
    assert given_warnings == expected_warnings
    assert list(shown(panel)[:2]) == labels


def test_numpy_scalars_are_samples_and_keep_their_type(add_panel):
    panel = add_panel(lines=3, window_size=2)
    samples = [np.float32(0.25), np.int64(-3), np.float16(2.5)]
    panel.add_data(samples)
    assert [list(buffer) for buffer in panel._plots_data] == [[0.0, 0.25], [0.0, -3], [0.0, 2.5]]
    assert [type(buffer[-1]) for buffer in panel._plots_data] == [np.float32, np.int64, np.float16]
    assert (panel._plots[0].scale_min, panel._plots[0].scale_max) == (-3, 2.5)
    assert shown(panel)[:2] == ("-3", "2.5")


def test_each_plot_gets_its_buffer_as_it_is_when_handed_over(add_panel):
    panel = add_panel(lines=1, window_size=0)
    panel.add_data(5.0)

    class AppendingLabel:
        # A label whose update runs code that feeds the buffer.
        @property
        def text(self):
            return ""

        @text.setter
        def text(self, value):
            panel._plots_data[0].append(99.0)

    panel._label_max = AppendingLabel()
    panel.add_data(6.0)
    assert panel._plots_data == [[0.0, 5.0, 6.0, 99.0]]
    assert panel._plots[0].samples == (0.0, 5.0, 6.0, 99.0)


# A sample must convert to a float: the toolkit's scales and labels need one.
# One beyond the float range would pass every other check and then fail each
# refresh until it scrolled out, which with an unbounded buffer is never.
HUGE = 10**400
TOO_LARGE = "does not convert to a float: int too large to convert to float"


@pytest.mark.parametrize(
    "method, data, message",
    [
        ("add_data", HUGE, f"add_data(): the sample for line 0 {TOO_LARGE}"),
        ("add_data", [1, -HUGE], f"add_data(): the sample for line 1 {TOO_LARGE}"),
        (
            "add_data",
            [fractions.Fraction(HUGE), 1],
            "add_data(): the sample for line 0 does not convert to a float: "
            "integer division result too large for a float",
        ),
        ("set_data", [[1.0], [2, HUGE]], f"set_data(): a sample of line 1 {TOO_LARGE}"),
    ],
)
def test_a_sample_beyond_the_float_range_is_refused_before_anything_changes(add_panel, method, data, message):
    for window_size, before in ((2, [0.0, 0.0]), (None, [0.0])):
        panel = add_panel(lines=2, window_size=window_size)
        with headless.record() as events:
            assert error_of(getattr(panel, method), data) == (OverflowError, message)
        assert [list(buffer) for buffer in panel._plots_data] == [before] * 2
        assert events == []
        panel.add_data([3, 4])  # the next valid call shows its samples
        assert shown(panel) == ("0.0", "4", [(0.0, 4, [0.0, 3]), (0.0, 4, [0.0, 4])])


@pytest.mark.parametrize(
    "samples",
    [
        [np.longdouble("1e400"), -math.inf, math.nan, 1.5],  # a longdouble beyond it converts to inf
        [2**1023, fractions.Fraction(10**300, 3), -(2**1023), 10**20],
    ],
)
def test_samples_up_to_the_float_range_and_beyond_its_precision_are_kept(add_panel, samples):
    panel = add_panel(lines=len(samples), window_size=1)
    panel.add_data(samples)
    assert [list(buffer) for buffer in panel._plots_data] == [[sample] for sample in samples]
    panel.set_data([[sample] for sample in samples])
    assert [plot.samples for plot in panel._plots] == [(sample,) for sample in samples]


# An iterator is used up by the check that reads it: stored, it would leave
# every later refresh an empty line, and add_data nothing to append to.
@pytest.mark.parametrize(
    "entry, kind",
    [
        ((x * 2 for x in [1.0, 2.0]), "generator"),
        (map(float, [1, 2]), "map"),
        (iter([1.0, 2.0]), "list_iterator"),
        (zip([1.0], [2.0]), "zip"),
    ],
)
def test_set_data_refuses_an_iterator_before_storing(add_panel, entry, kind):
    panel = add_panel(lines=2, window_size=2)
    with headless.record() as events:
        assert error_of(panel.set_data, [[1.0], entry]) == (
            TypeError,
            f"set_data(): line 1 is a {kind}, an iterator that reading uses up: give a list, tuple or array",
        )
    assert [list(buffer) for buffer in panel._plots_data] == [[0.0, 0.0]] * 2
    assert events == []
    panel.add_data([3, 4])
    assert shown(panel) == ("0.0", "4", [(0.0, 4, [0.0, 3]), (0.0, 4, [0.0, 4])])


def test_set_data_keeps_taking_reusable_sequences(add_panel):
    entries = [range(3), collections.deque([1.5, 2.5]), (4, 5), np.array([6.0]), [7]]
    panel = add_panel(lines=len(entries))
    panel.set_data(entries)
    assert panel._plots_data[:3] == entries[:3]
    assert panel._plots_data[3:] == [[6.0], [7]]
    assert [plot.samples for plot in panel._plots] == [(0, 1, 2), (1.5, 2.5), (4, 5), (6.0,), (7,)]


class Unordered(numbers.Real):
    """A real number that converts to a float but has no order with floats."""

    def __float__(self):
        return 2.0

    def __lt__(self, other):
        return NotImplemented

    __gt__ = __le__ = __ge__ = __lt__
    __abs__ = __add__ = __ceil__ = __floor__ = __floordiv__ = __mod__ = __mul__ = __neg__ = None
    __pos__ = __pow__ = __radd__ = __rfloordiv__ = __rmod__ = __rmul__ = __round__ = __rpow__ = None
    __rtruediv__ = __truediv__ = __trunc__ = __eq__ = __hash__ = None


def min_returning_text(*args, **kwargs):
    return "lowest"


@pytest.mark.parametrize(
    "first, after, lower",
    [
        (lambda: collections.deque([1.0, fractions.Fraction(1, 2), 3.0], maxlen=3), [7.0] * 3, "4.0"),
        (lambda: [1.0, fractions.Fraction(1, 2), 3.0], [1.0, fractions.Fraction(1, 2), 3.0] + [7.0] * 3, "1/2"),
    ],
    ids=["full deque", "list"],
)
@pytest.mark.parametrize("refusal", ["unordered sample", "script's own min"])
def test_a_refused_add_data_leaves_the_buffers_as_they_were_and_the_panel_working(
    add_panel, monkeypatch, refusal, first, after, lower
):
    panel = add_panel(lines=2)
    first = first()
    panel.set_data([first, [4.0]])
    before = [list(buffer) for buffer in panel._plots_data]
    shown_before = shown(panel)
    if refusal == "unordered sample":
        error = first_error_of(panel.add_data, [5.0, Unordered()])
    else:
        monkeypatch.setattr(builtins, "min", min_returning_text)
        try:
            error = first_error_of(panel.add_data, [5.0, 6.0])
        finally:
            monkeypatch.undo()
    assert error[0] is TypeError
    assert [list(buffer) for buffer in panel._plots_data] == before
    assert panel._plots_data[0] is first
    assert shown(panel) == shown_before
    for _ in range(3):
        panel.add_data([7.0, 8.0])
    assert [list(buffer) for buffer in panel._plots_data] == [after, [4.0, 8.0, 8.0, 8.0]]
    assert shown(panel)[:2] == (lower, "8.0")


def widgets_got(panel):
    """What the widgets show, with the type of every sample each plot was handed."""
    labels_and_plots = shown(panel)
    return labels_and_plots, [[type(sample) for sample in plot.samples] for plot in panel._plots]


BLOCK_ROWS = [[1, 2.5, 3], [-4.0, 5, 6], [7, 8, 9.25], [0.5, -1, 2]]


@pytest.mark.parametrize(
    "block",
    [
        BLOCK_ROWS,
        [tuple(row) for row in BLOCK_ROWS],
        np.array(BLOCK_ROWS),
        np.array(BLOCK_ROWS, dtype=np.float32),
        [np.array(row) for row in BLOCK_ROWS],
    ],
    ids=["lists", "tuples", "float64 array", "float32 array", "row arrays"],
)
@pytest.mark.parametrize("keywords", [{"window_size": 3}, {"window_size": None}, {"window_size": 3, "ylim": (0, 9)}])
def test_a_block_leaves_what_one_add_data_per_row_leaves_with_one_refresh(add_panel, block, keywords):
    one_at_a_time = add_panel(lines=3, **keywords)
    panel = add_panel(lines=3, **keywords)
    for row in block:
        one_at_a_time.add_data(row)
    assert panel.add_block(block) is None
    assert [list(buffer) for buffer in panel._plots_data] == [list(buffer) for buffer in one_at_a_time._plots_data]
    assert [[type(s) for s in buffer] for buffer in panel._plots_data] == [
        [type(s) for s in buffer] for buffer in one_at_a_time._plots_data
    ]
    assert widgets_got(panel) == widgets_got(one_at_a_time)
    assert [plot.set_data_calls for plot in panel._plots] == [1, 1, 1]


@pytest.mark.parametrize(
    "block, error, message",
    [
        ([[1, 2], [3]], IndexError, "list index out of range"),
        ([[1, 2], [3, "x"]], TypeError, "add_block(): the sample for line 1 is str, not a real number"),
        (5, TypeError, "'int' object is not iterable"),
    ],
)
def test_a_refused_block_changes_nothing(add_panel, block, error, message):
    panel = add_panel(lines=2, window_size=2)
    assert first_error_of(panel.add_block, block) == (error, message)
    assert [list(buffer) for buffer in panel._plots_data] == [[0.0, 0.0], [0.0, 0.0]]
    assert shown(panel) == ("-1", "1", [(-1, 1, [0.0, 0.0])] * 2)


def test_a_block_whose_range_is_refused_is_taken_out_again(add_panel):
    panel = add_panel(lines=1, window_size=3)
    panel.add_data(1.0)
    with pytest.raises(TypeError):
        panel.add_block([[2.0], [3.0], [Unordered()], [4.0]])
    assert list(panel._plots_data[0]) == [0.0, 0.0, 1.0]
    panel.add_block([[5.0], [6.0]])
    assert shown(panel)[:2] == ("1.0", "6.0")


@pytest.mark.parametrize("feed", ["add_data", "add_block", "set_data", "add_plot"])
def test_a_closed_window_comes_back_when_a_panel_is_fed_or_added(dv, feed):
    figure = dv.NativeFigure("closed")
    panel = figure.add_plot(lines=1)
    figure._window.visible = False  # the user closes the window
    {
        "add_data": lambda: panel.add_data(1.0),
        "add_block": lambda: panel.add_block([[1.0], [2.0]]),
        "set_data": lambda: panel.set_data([[1.0, 2.0]]),
        "add_plot": lambda: figure.add_plot(),
    }[feed]()
    assert figure._window.visible is True
    assert panel._window is figure._window
