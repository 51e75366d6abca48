"""The native figure window: construction, finding panels, adding panels."""

from __future__ import annotations

import pytest

import headless
from shown import only_window
from native_trees import BLUE, GREEN, RED, panel as panel_tree, window_content
from caught import first_error_of, first_message

ZEROS = [0.0] * 250


def test_construction_opens_a_titled_empty_window(dv):
    figure = dv.NativeFigure(3, (2, 1), 50, anything="ignored")
    window = only_window()
    assert window.args == ("Native figure: 3",)
    assert window.kwargs == {"width": 100, "height": 50, "visible": True}
    assert list(vars(figure)) == ["_num", "_ppu", "_figsize", "_window", "_native_plots"]
    assert figure._native_plots == []
    assert figure._window is window
    assert window.frame.children == []
    assert figure.is_instance("3")
    assert figure[3] is None


@pytest.mark.parametrize(
    "arguments, error, message",
    [
        ({"num": [1]}, Exception, "Invalid identifier type for the figure: <class 'list'>"),
        ({"prefix": "Other"}, TypeError, "NativeFigure.__init__() got multiple values for keyword argument 'prefix'"),
    ],
)
def test_refused_construction_opens_no_window(dv, arguments, error, message):
    figure = dv.NativeFigure.__new__(dv.NativeFigure)
    with pytest.raises(error) as caught:
        figure.__init__(**arguments)
    assert type(caught.value) is error
    assert str(caught.value) == message
    assert headless.windows() == []
    assert vars(figure) == {}


def test_indexing_finds_the_first_panel_with_an_equal_identifier(dv):
    figure = dv.NativeFigure("f")
    first = figure.add_plot(uid="a")
    second = figure.add_plot(uid="a")
    number = figure.add_plot(uid=3)
    assert figure._native_plots == [first, second, number]
    assert figure["a"] is first
    assert figure[3] is number
    assert figure[3.0] is number
    assert figure["3"] is None
    assert figure["b"] is None
    assert figure[None] is None


def test_indexing_compares_the_panel_identifier_on_the_left(dv):
    compared = []

    class Key:
        def __eq__(self, other):
            compared.append(other)
            return NotImplemented

    figure = dv.NativeFigure("f")
    figure.add_plot(uid="x")
    # "x" == Key() is NotImplemented for str, then Python asks the Key
    assert figure[Key()] is None
    assert compared == ["x"]


@pytest.mark.parametrize(
    "change",
    [
        lambda panels: panels.pop(1),  # the panel after it moves into the place walked next
        lambda panels: panels.insert(1, panels[2]),
        lambda panels: panels.clear(),
        lambda panels: panels.append(panels[2]),
    ],
)
@pytest.mark.parametrize("asked", ["b", "c"])
def test_indexing_walks_the_live_list_as_a_for_loop_does(dv, change, asked):
    def window_whose_first_identifier_changes_the_list():
        figure = dv.NativeFigure("f")
        for uid in "abc":
            figure.add_plot(uid=uid)
        panels = figure._native_plots

        class Changing(str):
            def __eq__(self, other):
                change(panels)
                return False

            __hash__ = str.__hash__

        panels[0]._uid = Changing("a")
        return figure, panels

    figure, panels = window_whose_first_identifier_changes_the_list()
    found = figure[asked]
    _, walked = window_whose_first_identifier_changes_the_list()
    expected = next((panel for panel in walked if panel._uid == asked), None)
    assert (found is None, found and panels.index(found)) == (expected is None, expected and walked.index(expected))


@pytest.mark.parametrize("uid", [None, "", 0, False])
def test_false_identifier_becomes_the_time_of_day(dv, fixed_clock, uid):
    panel = dv.NativeFigure("f").add_plot(uid=uid)
    assert panel._uid == "09:41:07.250031"


def test_positional_arguments_follow_add_plots_order(dv, fixed_clock):
    figure = dv.NativeFigure("f")
    panel = figure.add_plot("Title", 2)
    assert (panel._title, panel._lines, panel._uid) == ("Title", 2, "09:41:07.250031")
    xlim = object()
    panel = figure.add_plot("T", 1, ["blue"], xlim, (0, 1), 5, "dark", "u")
    assert (panel._colors, panel._xlim, panel._ylim, len(panel._plots_data[0]), panel._uid) == (
        [BLUE],
        xlim,
        (0, 1),
        5,
        "u",
    )
    with pytest.raises(TypeError, match=r"add_plot\(\) takes from 1 to 9 positional arguments but 10 were given"):
        figure.add_plot(*range(9))


def test_panel_is_made_by_keyword_through_the_figures_own_class(dv):
    made = []

    class Figure(dv.NativeFigure):
        class NativePlot(dv.NativeFigure.NativePlot):
            def __init__(self, *args, **keywords):
                made.append((args, keywords))
                super().__init__(*args, **keywords)

    colors, xlim = ["red"], object()
    panel = Figure("f").add_plot("T", 1, colors, xlim, None, 10, "dark", "id")
    assert type(panel) is Figure.NativePlot
    ((args, keywords),) = made
    assert args == ()
    assert list(keywords) == ["uid", "title", "lines", "colors", "xlim", "ylim", "window_size", "theme"]
    assert keywords == {
        "uid": "id",
        "title": "T",
        "lines": 1,
        "colors": colors,
        "xlim": xlim,
        "ylim": None,
        "window_size": 10,
        "theme": "dark",
    }
    assert keywords["colors"] is colors
    assert keywords["xlim"] is xlim


def test_three_panels_are_stacked_with_spacers_and_drawn_again_each_time(dv):
    draws = []

    class Figure(dv.NativeFigure):
        class NativePlot(dv.NativeFigure.NativePlot):
            def draw(self):
                draws.append(self._uid)
                super().draw()

    figure = Figure("f")
    one = figure.add_plot("One", uid="1")
    one.add_data(5)  # scales and labels follow the data until the next rebuild
    two = figure.add_plot(lines=2, ylim=(0, 10), window_size=1, uid="2")
    three = figure.add_plot(lines=3, theme="dark", window_size=None, uid="3")
    assert figure._native_plots == [one, two, three]
    assert [draws.count(uid) for uid in "123"] == [3, 2, 1]

    window = only_window()
    assert headless.describe(window.frame) == window_content(
        panel_tree(-1, 1, [(ZEROS[1:] + [5], RED)], title="One"),
        panel_tree(0, 10, [([0.0], RED), ([0.0], GREEN)]),
        panel_tree(-1, 1, [([0.0], RED), ([0.0], GREEN), ([0.0], BLUE)], theme=0xFF555555),
    )
    # every panel refers to the widgets now shown
    shown = headless.find(window.frame, "Plot")
    assert one._plots + two._plots + three._plots == shown
    one.add_data(7)
    assert one._label_max.text == "7"
    assert one._label_max.parent is window.frame.children[0]


def test_add_plot_returns_the_last_panel(dv):
    figure = dv.NativeFigure("f")
    panel = figure.add_plot(uid="only")
    assert figure._native_plots[-1] is panel is figure["only"]


def test_failed_construction_appends_nothing_and_keeps_the_content(dv):
    figure = dv.NativeFigure("f")
    figure.add_plot(uid="kept")
    before = headless.describe(only_window().frame)
    assert first_error_of(figure.add_plot, colors=["no-such-colour"]) == (
        ValueError,
        "Invalid RGBA argument: 'no-such-colour'",
    )
    with pytest.raises(TypeError) as bad_lines:
        figure.add_plot(lines=2.0)
    assert first_message(bad_lines.value) == "'float' object cannot be interpreted as an integer"
    assert [panel._uid for panel in figure._native_plots] == ["kept"]
    assert headless.describe(only_window().frame) == before


def test_a_panel_that_cannot_be_drawn_is_taken_out_again(dv):
    figure = dv.NativeFigure("f")
    figure.add_plot(uid="first")
    shown_before = headless.describe(only_window().frame)
    with pytest.raises(IndexError) as caught:
        figure.add_plot(uid="bad", ylim=(1,))
    assert first_message(caught.value) == "tuple index out of range"
    assert headless.open_containers() == []
    assert [panel._uid for panel in figure._native_plots] == ["first"]
    assert headless.describe(only_window().frame) == shown_before

    second = figure.add_plot(uid="second")  # the window goes on working
    assert headless.describe(only_window().frame) == window_content(
        *(panel_tree(-1, 1, [(ZEROS, RED)]) for _ in range(2))
    )
    assert second is figure._native_plots[-1]
    assert figure["bad"] is None


def test_a_failing_old_panel_keeps_the_first_error_and_the_old_panels(dv):
    figure = dv.NativeFigure("f")
    first = figure.add_plot(uid="first")
    first._colors = []  # every drawing of it now fails at its first line
    with pytest.raises(IndexError) as caught:
        figure.add_plot(uid="second")
    assert first_message(caught.value) == "list index out of range"
    assert headless.open_containers() == []
    assert [panel._uid for panel in figure._native_plots] == ["first"]

    first._colors = [GREEN]
    figure.add_plot(uid="third")
    assert headless.describe(only_window().frame) == window_content(
        *(panel_tree(-1, 1, [(ZEROS, colour)]) for colour in (GREEN, RED))
    )


def test_an_interrupt_while_drawing_is_not_undone(dv):
    figure = dv.NativeFigure("f")
    figure.add_plot(uid="first")

    class Interrupting:
        def __bool__(self):
            raise KeyboardInterrupt

    figure._native_plots[0]._ylim = Interrupting()
    with pytest.raises(KeyboardInterrupt):
        figure.add_plot(uid="second")
    assert [panel._uid for panel in figure._native_plots] == ["first", "second"]
