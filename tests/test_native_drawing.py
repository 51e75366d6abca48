"""Drawing a native panel: the widgets it builds and the ones it keeps."""

from __future__ import annotations

import pytest

import headless
import omni.ui as ui
from native_trees import BLUE, DARK, GREEN, RED, panel as panel_tree
from caught import first_message

ZEROS = [0.0] * 250


@pytest.fixture
def draw_in_stack(dv):
    """Draws a panel inside a fresh VStack; returns the stack's tree."""

    def draw(panel):
        with ui.VStack() as stack:
            assert panel.draw() is None
        return stack

    return draw


def tree(stack):
    return headless.describe(stack)[3]


def test_fresh_panel_shows_minus_one_to_one(dv, draw_in_stack):
    panel = dv.NativeFigure.NativePlot("p")
    stack = draw_in_stack(panel)
    assert tree(stack) == panel_tree(-1, 1, [(ZEROS, RED)])
    (plot,) = panel._plots
    assert (panel._label_max.text, panel._label_min.text) == ("1", "-1")
    assert type(plot.scale_min) is int
    assert (plot.scale_min, plot.scale_max) == (-1, 1)
    assert plot.samples == tuple(ZEROS)
    assert list(vars(panel))[-2:] == ["_label_max", "_label_min"]


def test_title_dark_theme_and_three_lines(dv, draw_in_stack):
    panel = dv.NativeFigure.NativePlot("p", "Speed", 3, theme="dark", window_size=2)
    stack = draw_in_stack(panel)
    expected = panel_tree(
        -1, 1, [([0.0, 0.0], RED), ([0.0, 0.0], GREEN), ([0.0, 0.0], BLUE)], title="Speed", theme=DARK
    )
    assert tree(stack) == expected
    overlay = headless.find(stack, "ZStack")[1]
    assert panel._plots == overlay.children  # in line order, all in one overlay
    assert [list(plot.kwargs["style"]) for plot in panel._plots] == [["color", "background_color"]] * 3
    (rectangle,) = headless.find(stack, "Rectangle")
    assert list(rectangle.kwargs["style"]) == ["background_color", "border_color", "border_width"]


@pytest.mark.parametrize(
    "ylim, upper_text, lower_text",
    [((0, 10), "10", "0"), ((0.0, 2.5), "2.5", "0.0"), ([-3, 1234.56789], "1234.56789", "-3")],
)
def test_fixed_range_is_shown_unrounded(dv, draw_in_stack, ylim, upper_text, lower_text):
    panel = dv.NativeFigure.NativePlot("p", lines=2, ylim=ylim, window_size=1)
    draw_in_stack(panel)
    assert (panel._label_max.text, panel._label_min.text) == (upper_text, lower_text)
    for plot in panel._plots:
        assert plot.args[1] is ylim[0]
        assert plot.args[2] is ylim[1]


def test_zero_lines_draw_an_empty_area(dv, draw_in_stack):
    panel = dv.NativeFigure.NativePlot("p", lines=0)
    assert tree(draw_in_stack(panel)) == panel_tree(-1, 1, [])
    assert panel._plots == []


def test_drawing_shows_the_buffers_as_they_are_and_keeps_the_newest_widgets(dv, draw_in_stack):
    panel = dv.NativeFigure.NativePlot("p", lines=2, window_size=None)
    panel._plots_data[0].extend([5, 7])
    first = draw_in_stack(panel)
    before = (panel._label_max, panel._plots, panel._label_min)
    second = draw_in_stack(panel)
    assert tree(second) == tree(first) == panel_tree(-1, 1, [([0.0, 5, 7], RED), ([0.0], GREEN)])
    after = (panel._label_max, panel._plots, panel._label_min)
    assert all(new is not old for new, old in zip(after, before))
    assert panel._plots == headless.find(second, "Plot")
    assert panel._plots_data == [[0.0, 5, 7], [0.0]]


def test_title_is_drawn_only_when_true(dv, draw_in_stack):
    for title in ("", None, 0):
        panel = dv.NativeFigure.NativePlot("p", title=title)
        assert headless.kinds(draw_in_stack(panel))[1][0] == ("Label", [])
        assert headless.find(draw_in_stack(panel), "Spacer") == []


def test_too_short_range_fails_after_the_title(dv):
    panel = dv.NativeFigure.NativePlot("p", "T", ylim=(5,))
    with ui.VStack() as stack:
        with pytest.raises(IndexError) as caught:
            panel.draw()
    assert first_message(caught.value) == "tuple index out of range"
    assert [child.kind for child in stack.children] == ["Label", "Spacer"]
    assert not hasattr(panel, "_label_max")
    assert panel._plots == []


def test_missing_colour_keeps_the_earlier_lines_and_leaves_every_context(dv):
    panel = dv.NativeFigure.NativePlot("p", lines=3, window_size=1)
    panel._colors = [BLUE]
    with ui.VStack() as stack:
        with pytest.raises(IndexError) as caught:
            panel.draw()
        assert headless.open_containers() == [stack]
    assert first_message(caught.value) == "list index out of range"
    (plot,) = panel._plots
    assert plot.kwargs["style"]["color"] == BLUE
    assert headless.find(stack, "Plot") == [plot]
    assert not hasattr(panel, "_label_min")
    assert [child.kind for child in stack.children] == ["Label", "ZStack"]


def test_toolkit_error_for_a_line_keeps_the_plots_before_it(dv):
    panel = dv.NativeFigure.NativePlot("p", lines=3, window_size=None)
    panel._plots_data[1] = ["not a number"]
    with ui.VStack():
        with pytest.raises(TypeError, match="Plot: sample 0 must be a real number, not str"):
            panel.draw()
    assert len(panel._plots) == 1
    assert headless.open_containers() == []


def test_plots_go_to_the_list_the_panel_holds_when_each_is_made(dv, draw_in_stack, monkeypatch):
    panel = dv.NativeFigure.NativePlot("p", lines=2)

    class Toolkit:
        # The toolkit, but making a plot rebinds the panel's list first.
        def __getattr__(self, name):
            return getattr(ui, name)

        def Plot(self, *args, **kwargs):
            panel._plots = ["rebound"]
            return ui.Plot(*args, **kwargs)

    monkeypatch.setattr(dv, "ui", Toolkit())
    draw_in_stack(panel)
    assert len(panel._plots) == 2
    assert panel._plots[0] == "rebound"
    assert panel._plots[1].kind == "Plot"
