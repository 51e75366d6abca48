"""Constructing a native panel: attributes, sample buffers, theme and colours."""

from __future__ import annotations

import collections

import pytest

import headless
from native_trees import BLUE, DARK, GREEN, LIGHT, RED
from caught import first_message

ATTRIBUTES = ["_uid", "_title", "_lines", "_colors", "_xlim", "_ylim", "_plots", "_plots_data", "_theme"]


@pytest.fixture
def NativePlot(dv):
    return dv.NativeFigure.NativePlot


def test_defaults(NativePlot):
    panel = NativePlot("p")
    assert list(vars(panel)) == ATTRIBUTES
    assert (panel._uid, panel._title, panel._lines, panel._xlim, panel._ylim) == ("p", "", 1, None, None)
    assert panel._plots == []
    assert panel._theme == LIGHT
    assert panel._colors == [RED]
    (buffer,) = panel._plots_data
    assert type(buffer) is collections.deque
    assert buffer.maxlen == 250
    assert list(buffer) == [0.0] * 250
    assert all(type(sample) is float for sample in buffer)
    assert not hasattr(panel, "_label_max")
    assert not hasattr(panel, "_label_min")


def test_construction_shows_nothing(NativePlot):
    NativePlot("p", "title", 3)
    assert headless.windows() == []
    assert headless.open_containers() == []


def test_arguments_bind_by_position_and_keyword(NativePlot):
    xlim, ylim = object(), (0, 10)
    panel = NativePlot("p", "T", 2, [], xlim, ylim, 3, "dark")
    assert (panel._title, panel._lines, panel._xlim, panel._ylim, panel._theme) == ("T", 2, xlim, ylim, DARK)
    assert panel._xlim is xlim
    assert panel._ylim is ylim
    assert NativePlot(theme="dark", uid=7, lines=0)._uid == 7
    with pytest.raises(TypeError) as caught:
        NativePlot()
    assert str(caught.value) == "NativeFigure.NativePlot.__init__() missing 1 required positional argument: 'uid'"


@pytest.mark.parametrize(
    "window_size, kind, maxlen, length",
    [
        (250, collections.deque, 250, 250),
        (1, collections.deque, 1, 1),
        (3, collections.deque, 3, 3),
        (0, list, None, 1),
        (-5, list, None, 1),
        (None, list, None, 1),
        (False, list, None, 1),
    ],
)
def test_buffer_kind_follows_the_window_size(NativePlot, window_size, kind, maxlen, length):
    panel = NativePlot("p", lines=3, window_size=window_size)
    buffers = panel._plots_data
    assert len(buffers) == 3
    assert len({id(buffer) for buffer in buffers}) == 3
    for buffer in buffers:
        assert type(buffer) is kind
        assert list(buffer) == [0.0] * length
        assert getattr(buffer, "maxlen", None) == maxlen


@pytest.mark.parametrize("lines, buffers", [(0, 0), (-3, 0), (2, 2), (True, 1)])
def test_one_buffer_per_line_and_none_for_a_negative_count(NativePlot, lines, buffers):
    assert len(NativePlot("p", lines=lines)._plots_data) == buffers


@pytest.mark.parametrize(
    "theme, background",
    [("dark", DARK), ("light", LIGHT), ("Dark", LIGHT), ("DARK", LIGHT), ("black", LIGHT), (None, LIGHT), ("", LIGHT)],
)
def test_only_dark_gives_the_dark_background(NativePlot, theme, background):
    assert NativePlot("p", theme=theme)._theme == background


@pytest.mark.parametrize(
    "lines, colors, expected",
    [
        (3, ["red", "#00FF00", (0, 0, 1)], [RED, 0xFF00FF00, BLUE]),
        (3, ["blue"], [RED, GREEN, BLUE]),  # one colour for three lines: all given colours are ignored
        (2, ["blue", "red", "green"], [RED, GREEN]),
        (1, [], [RED]),
        (0, [], []),
        (0, ["red"], []),
        (1, ("navy",), [0xFF800000]),
    ],
)
def test_given_colours_count_only_with_one_per_line(NativePlot, lines, colors, expected):
    panel = NativePlot("p", lines=lines, colors=colors)
    assert panel._colors == expected
    assert panel._colors is not colors


def test_colour_generation_is_looked_up_on_the_panel(NativePlot):
    calls = []

    class Recording(NativePlot):
        def _generate_lines_color(self, *args):
            calls.append(args)
            return ["made"]

    given = ["red", "blue"]
    assert Recording("p", lines=2, colors=given)._colors == ["made"]
    assert Recording("p", lines=3, colors=given)._colors == ["made"]
    assert calls == [(2, given), (3,)]
    assert calls[0][1] is given


def test_default_colour_lists_are_shared_and_never_changed(dv, NativePlot):
    seen = []

    class Recording(NativePlot):
        def _generate_lines_color(self, amount, colors=None):
            seen.append(colors)
            return super()._generate_lines_color(amount, colors)

    first, second = Recording("a", lines=0), Recording("b", lines=0)
    constructor_default = seen[0]
    assert constructor_default == []
    assert seen[1] is constructor_default
    assert first._colors is not constructor_default
    assert second._colors is not first._colors

    base = NativePlot

    class Panels(dv.NativeFigure):
        class NativePlot(base):
            def __init__(self, **keywords):
                seen.append(keywords["colors"])
                super().__init__(**keywords)

    figure = Panels("f")
    figure.add_plot()
    figure.add_plot(lines=3)
    add_plot_default = seen[2]
    assert add_plot_default == []
    assert seen[3] is add_plot_default
    assert add_plot_default is not constructor_default
    assert [panel._colors for panel in figure._native_plots] == [[RED], [RED, GREEN, BLUE]]


@pytest.mark.parametrize(
    "arguments, error, message, attributes",
    [
        ({"colors": None}, TypeError, "object of type 'NoneType' has no len()", ATTRIBUTES),
        ({"colors": 5}, TypeError, "object of type 'int' has no len()", ATTRIBUTES),
        ({"lines": 2.0}, TypeError, "'float' object cannot be interpreted as an integer", ATTRIBUTES[:8]),
        ({"lines": "3"}, TypeError, "'str' object cannot be interpreted as an integer", ATTRIBUTES[:8]),
        ({"window_size": 100.0}, TypeError, "can't multiply sequence by non-int of type 'float'", ATTRIBUTES[:8]),
        ({"window_size": "3"}, TypeError, "'<=' not supported between instances of 'str' and 'int'", ATTRIBUTES[:8]),
        (
            {"lines": 2, "colors": ["red", "no-such-colour"]},
            ValueError,
            "Invalid RGBA argument: 'no-such-colour'",
            ATTRIBUTES,
        ),
    ],
)
def test_bad_arguments_raise_pythons_error_where_they_are_used(NativePlot, arguments, error, message, attributes):
    panel = NativePlot.__new__(NativePlot)
    with pytest.raises(error) as caught:
        panel.__init__("p", **arguments)
    assert first_message(caught.value) == message
    assert list(vars(panel)) == attributes
    if "_theme" in attributes:  # the colours failed: the caller's object is still there
        assert panel._colors is arguments["colors"]


def test_zero_lines_accept_any_window_size(NativePlot):
    assert NativePlot("p", lines=0, window_size="not a size")._plots_data == []
