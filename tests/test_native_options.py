"""A panel's keyword-only options: names (a legend row), span, an empty start and peak decimation."""

from __future__ import annotations

import collections
import math
import random

import numpy as np
import pytest

import headless
from caught import first_error_of
from native_trees import GREEN, RED, legend_row, panel as panel_tree, span_row


@pytest.fixture
def add_panel(dv):
    """Each call adds a panel to a window of its own, so no later add_plot draws it again."""
    count = iter(range(1000))
    return lambda **keywords: dv.NativeFigure(f"options {next(count)}").add_plot(**keywords)


def content(panel):
    """The widgets the panel's window shows: its one panel, without the closing spacer."""
    return headless.describe(panel._window.frame)[3][0][3][:-1]


def labels(panel):
    return panel._label_min.text, panel._label_max.text


def values(panel):
    return [value.text for value in panel._legend_values]


@pytest.mark.parametrize(
    "keywords, row, expected",
    [
        ({}, [1.23456, 2.0], ["1.235", "2.0"]),
        ({}, [3, -4], ["3", "-4"]),
        ({}, [np.float32(0.5), np.int64(7)], ["0.5", "7"]),
        ({"ylim": (0, 10)}, [1.5, 2.5], ["1.5", "2.5"]),
    ],
    ids=["floats", "ints", "numpy scalars", "fixed range"],
)
def test_the_legend_row_shows_each_lines_name_colour_and_newest_sample(add_panel, keywords, row, expected):
    panel = add_panel(lines=2, window_size=3, names=["cpu", "memory"], **keywords)
    lower, upper = keywords.get("ylim", (-1, 1))
    drawn = panel_tree(lower, upper, [([0.0] * 3, RED), ([0.0] * 3, GREEN)])
    legend = legend_row([("cpu", RED, "0.0"), ("memory", GREEN, "0.0")])
    assert content(panel) == drawn + [legend]
    widgets = list(panel._legend_values)
    with headless.record() as events:
        panel.add_data(row)
    assert values(panel) == expected
    assert [id(value) for value in panel._legend_values] == [id(value) for value in widgets]
    assert content(panel) == drawn + [legend]  # nothing built again: only texts changed
    assert {op for op, _, _ in events} == {"set", "set_data"}
    texts_set = [target for op, target, detail in events if op == "set" and detail[0] == "text"]
    assert all(any(target is value for value in widgets) for target in texts_set[-2:])
    assert len(texts_set) == (2 if "ylim" in keywords else 4)


def test_the_legend_row_follows_one_sample_for_line_zero_and_blocks(add_panel):
    panel = add_panel(lines=2, window_size=2, names=["a", "b"])
    panel.add_data(4.5)
    assert values(panel) == ["4.5", "0.0"]
    panel.add_block([[1, 2], [3, 4]])
    assert values(panel) == ["3", "4"]


@pytest.mark.parametrize(
    "names, message",
    [
        (["one", "two"], "names must give one name per line: the panel has 3 lines and got 2 names"),
        (["one"], "names must give one name per line: the panel has 3 lines and got 1 name"),
    ],
)
def test_a_wrong_count_of_names_names_both_counts(dv, names, message):
    figure = dv.NativeFigure("names")
    assert first_error_of(figure.add_plot, lines=3, names=names) == (ValueError, message)
    assert figure._native_plots == []
    assert first_error_of(dv.NativeFigure.NativePlot, "p", lines=3, names=names) == (ValueError, message)


@pytest.mark.parametrize(
    "span, unit, oldest, newest",
    [((-5, 0), "s", "-5 s", "0 s"), ((-2.5, 0.0), "", "-2.5", "0.0"), ((0, 1.23456), "min", "0 min", "1.235 min")],
)
def test_the_span_labels_sit_under_the_plot_oldest_left(add_panel, span, unit, oldest, newest):
    panel = add_panel(window_size=2, span=span, span_unit=unit)
    assert content(panel) == panel_tree(-1, 1, [([0.0] * 2, RED)]) + [span_row(oldest, newest)]
    panel.add_data(1)
    assert content(panel)[-1] == span_row(oldest, newest)


@pytest.mark.parametrize(
    "keywords, message",
    [
        ({"span": "x"}, "span must be an (oldest, newest) pair of numbers, such as (-5, 0); got 'x' (str)"),
        ({"span": (0, 1), "span_unit": 5}, 'span_unit must be a str, such as "s"; got 5 (int)'),
        ({"names": ["a", 2], "lines": 2}, "names must be str, one per line; got 2 (int)"),
        (
            {"max_points": 3},
            "max_points must be a whole number of samples of at least 4 (an int), or None for every sample; "
            "got 3 (int)",
        ),
        (
            {"max_points": 100.0},
            "max_points must be a whole number of samples of at least 4 (an int), or None for every sample; "
            "got 100.0 (float)",
        ),
    ],
)
def test_options_that_cannot_be_shown_are_refused(dv, keywords, message):
    assert first_error_of(dv.NativeFigure.NativePlot, "p", **keywords) == (TypeError, message)


@pytest.mark.parametrize("window_size", [3, None])
def test_an_empty_start_shows_only_the_samples_received(add_panel, window_size):
    panel = add_panel(lines=2, window_size=window_size, start_empty=True, names=["a", "b"])
    assert [list(buffer) for buffer in panel._plots_data] == [[], []]
    assert labels(panel) == ("", "")
    assert values(panel) == ["", ""]
    assert [plot.samples for plot in panel._plots] == [(), ()]
    panel.set_data([[], []]) if window_size is None else None
    assert labels(panel) == ("", "")
    panel.add_data(5)
    assert labels(panel) == ("5", "5")
    assert [(plot.scale_min, plot.scale_max, plot.samples) for plot in panel._plots] == [(5, 5, (5,)), (5, 5, ())]
    assert values(panel) == ["5", ""]
    for row in ([1, 9], [2, 8], [3, 7]):
        panel.add_data(row)
    held = [[1, 2, 3], [9, 8, 7]] if window_size == 3 else [[5, 1, 2, 3], [9, 8, 7]]
    assert [list(buffer) for buffer in panel._plots_data] == held
    assert labels(panel) == (("1", "9") if window_size == 3 else ("1", "9"))
    assert values(panel) == ["3", "7"]


def test_an_empty_start_keeps_its_empty_labels_when_drawn_again(dv):
    figure = dv.NativeFigure("again")
    first = figure.add_plot(start_empty=True, window_size=4)
    figure.add_plot()
    assert labels(first) == ("", "")
    first.add_data(2.0)
    assert labels(first) == ("2.0", "2.0")


def test_a_panel_without_options_is_made_with_the_parameters_alone(dv):
    class OwnPanel(dv.NativeFigure.NativePlot):
        def __init__(self, uid, title="", lines=1, colors=(), xlim=None, ylim=None, window_size=250, theme="light"):
            super().__init__(uid, title, lines, list(colors), xlim, ylim, window_size, theme)

    class OwnFigure(dv.NativeFigure):
        NativePlot = OwnPanel

    panel = OwnFigure("own").add_plot(lines=2, uid="p")
    assert type(panel) is OwnPanel
    for name in ("_names", "_span", "_span_unit", "_start_empty", "_max_points", "_legend_values", "_peaks"):
        assert not hasattr(panel, name)


# Peak decimation: the buckets are fixed to the count of samples a line has
# held since its buckets were built (the construction's zeros count), each
# `size` samples long, size = ceil(capacity / (max_points // 2 - 1)).
def peaks_of(history, held, size):
    """What a decimated plot gets: per bucket of the newest `held` samples of `history`, low and high in order."""
    start = len(history) - held
    buckets = collections.OrderedDict()
    for at in range(start, len(history)):
        buckets.setdefault(at // size, []).append((history[at], at))
    handed = []
    for entries in buckets.values():
        low = min(entries, key=lambda entry: entry[0])
        high = max(entries, key=lambda entry: entry[0])
        if low[1] == high[1]:
            handed.append(low[0])
        else:
            handed += [value for value, _ in sorted([low, high], key=lambda entry: entry[1])]
    return [float(value) for value in handed]


def spiky(count, seed):
    rng = random.Random(seed)
    samples = [math.sin(step / 7) + rng.gauss(0, 0.1) for step in range(count)]
    for place in rng.sample(range(count), 5):
        samples[place] = rng.choice([-1, 1]) * rng.uniform(5, 50)
    return samples


@pytest.mark.parametrize("seed", range(3))
@pytest.mark.parametrize("feed", ["add_data", "add_block"])
def test_a_decimated_plot_gets_each_buckets_low_and_high_in_order(add_panel, seed, feed):
    panel = add_panel(window_size=100, max_points=10)
    fed = spiky(237, seed)
    if feed == "add_data":
        for sample in fed:
            panel.add_data(sample)
    else:
        for start in range(0, len(fed), 16):
            panel.add_block([[sample] for sample in fed[start : start + 16]])
    (plot,) = panel._plots
    history = [0.0] * 100 + fed
    assert list(panel._plots_data[0]) == fed[-100:]
    assert list(plot.samples) == peaks_of(history, 100, math.ceil(100 / 4))
    assert len(plot.samples) <= 10
    lowest, highest = min(fed[-100:]), max(fed[-100:])
    assert labels(panel) == (str(round(lowest, 3)), str(round(highest, 3)))
    assert (plot.scale_min, plot.scale_max) == (lowest, highest)


def test_a_line_within_the_bound_is_handed_whole(add_panel):
    panel = add_panel(window_size=None, max_points=8)
    for sample in [3, 1, 4, 1, 5, 9, 2]:
        panel.add_data(sample)
    assert panel._plots[0].samples == (0.0, 3, 1, 4, 1, 5, 9, 2)
    panel.add_data(6)
    assert len(panel._plots[0].samples) <= 8
    assert labels(panel) == ("0.0", "9")


def decimated_fresh(dv, buffer, max_points):
    fresh = dv.NativeFigure("fresh").add_plot(window_size=len(buffer), max_points=max_points)
    fresh.set_data([collections.deque(buffer, maxlen=buffer.maxlen) if hasattr(buffer, "maxlen") else list(buffer)])
    return fresh


@pytest.mark.parametrize("change", ["set_data", "own append", "own item", "growing list"])
def test_after_a_script_changes_a_buffer_the_plot_is_as_a_fresh_panels(dv, add_panel, change):
    panel = add_panel(window_size=60, max_points=12)
    for sample in spiky(150, 7):
        panel.add_data(sample)
    if change == "set_data":
        panel.set_data([collections.deque(spiky(60, 8), maxlen=60)])
    elif change == "own append":
        panel._plots_data[0].append(99.0)
        panel.add_data(-3.0)
    elif change == "own item":
        panel._plots_data[0][-1] = 77.0
        panel.add_data(-2.0)
    else:
        panel.set_data([spiky(40, 9)])
        for sample in spiky(200, 10):
            panel.add_data(sample)
    buffer = panel._plots_data[0]
    fresh = decimated_fresh(dv, buffer, 12)
    assert list(fresh._plots_data[0]) == list(buffer)
    if change in ("set_data", "own append"):
        assert panel._plots[0].samples == fresh._plots[0].samples
    assert len(panel._plots[0].samples) <= 12
    assert labels(panel) == labels(fresh)
    assert labels(panel) == (str(round(min(buffer), 3)), str(round(max(buffer), 3)))


class OwnBuffer:
    """A script's own buffer: it appends and reads forward, but knows no negative places."""

    def __init__(self, samples):
        self.samples = list(samples)

    def __len__(self):
        return len(self.samples)

    def __getitem__(self, place):
        if place < 0:
            raise IndexError("no negative places")
        return self.samples[place]

    def append(self, sample):
        self.samples.append(sample)


def test_a_scripts_own_buffer_is_read_whole_at_every_update(add_panel):
    panel = add_panel(max_points=4)
    panel.set_data([OwnBuffer([5.0, 1.0, 3.0, 2.0, 4.0, 0.5])])
    panel.add_data([6.0])
    assert len(panel._plots[0].samples) <= 4
    assert max(panel._plots[0].samples) == 6.0
    assert labels(panel) == ("0.5", "6.0")
