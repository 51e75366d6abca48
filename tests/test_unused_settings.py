"""Settings a call accepts and does not use say so in a UserWarning; sizes that can never draw are refused."""

from __future__ import annotations

import warnings

import numpy as np
import pytest

import headless
from caught import error_of
from shown import shown_pixels

LINE = ([1, 2, 3], [1, 4, 9])
LINE_IMAGE = np.zeros((2, 2, 4), np.uint8)

IGNORED = "is accepted and ignored: a figure takes num, figsize and ppu, and no other setting"
EQUAL_ONLY = (
    'is ignored and the chart is drawn without it: the one aspect understood is aspect="equal" '
    "(lower case), which gives both axes the same scale"
)


def warned(call):
    """What `call()` returns and the messages of the UserWarnings it gave, each checked to name this file."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        result = call()
    for warning in caught:
        assert warning.category is UserWarning
        assert warning.filename == __file__, (warning.filename, str(warning.message))
    return result, [str(warning.message) for warning in caught]


def native_panel(dv, **settings):
    return dv.NativeFigure("n").add_plot(**settings)


# (what is called, the warnings it gives, what it must still have done)
UNUSED = [
    pytest.param(
        lambda dv: dv.Figure("x", dpi=50),
        [f"Figure(): dpi=50 {IGNORED}; did you mean ppu=50?"],
        lambda figure: (figure._ppu, headless.windows()[0].width) == (100.0, 640),
        id="dpi",
    ),
    pytest.param(
        lambda dv: dv.Figure3D("x", fig_size=(3, 2), anything=None),
        [
            f"Figure3D(): fig_size=(3, 2) {IGNORED}; did you mean figsize=(3, 2)?",
            f"Figure3D(): anything=None {IGNORED}",
        ],
        lambda figure: figure._figsize == (6.4, 4.8),
        id="fig_size-and-another",
    ),
    pytest.param(
        lambda dv: dv.Visualizer().native_figure("x", size=2),
        [f"NativeFigure(): size=2 {IGNORED}; did you mean figsize=2?"],
        lambda figure: figure._figsize == (6.4, 4.8),
        id="through-the-finder",
    ),
    pytest.param(
        lambda dv: native_panel(dv, theme="Dark"),
        ['theme=\'Dark\' is neither "light" nor "dark" (lower case), so the panel has the light background'],
        lambda panel: panel._theme == 0xFFDDDDDD,
        id="theme",
    ),
    pytest.param(
        lambda dv: native_panel(dv, lines=2, colors=["red", "green", "blue"]),
        [
            "colors: 3 colours for 2 lines are all dropped, and the lines take the first colours of the built-in "
            "table: give exactly one colour per line"
        ],
        lambda panel: panel._colors == [0xFF0000FF, 0xFF008000],
        id="three-colours-two-lines",
    ),
    pytest.param(
        lambda dv: native_panel(dv, lines=3, colors=["blue"]),
        [
            "colors: 1 colour for 3 lines are all dropped, and the lines take the first colours of the built-in "
            "table: give exactly one colour per line"
        ],
        lambda panel: panel._colors == [0xFF0000FF, 0xFF008000, 0xFFFF0000],
        id="one-colour-three-lines",
    ),
    pytest.param(
        lambda dv: native_panel(dv, xlim=(0, 10)),
        ["xlim=(0, 10) has no effect: a panel spreads its samples over its width, and only ylim sets a range"],
        lambda panel: panel._xlim == (0, 10),
        id="xlim",
    ),
]


@pytest.mark.parametrize("call, messages, still", UNUSED)
def test_an_unused_setting_is_named_in_a_warning_and_changes_nothing(dv, call, messages, still):
    made, given = warned(lambda: call(dv))
    assert given == messages
    assert still(made)


def test_samples_beyond_the_one_line_of_a_panel_are_named(dv):
    panel = native_panel(dv, window_size=2)
    _, given = warned(lambda: panel.add_data([1, 2]))
    assert given == ["add_data(): the panel has 1 line and got 2 samples, one per line: the 2nd is dropped"]
    _, given = warned(lambda: native_panel(dv, colors=["red", "blue"]))
    assert given[0].startswith("colors: 2 colours for 1 line are all dropped")


def test_samples_beyond_the_lines_are_named(dv):
    panel = native_panel(dv, lines=3, window_size=2)
    _, given = warned(lambda: panel.add_data([1, 2, 3, 4]))
    assert given == ["add_data(): the panel has 3 lines and got 4 samples, one per line: the 4th is dropped"]
    _, given = warned(lambda: panel.add_data([5, 6, 7, 8, 9]))
    assert given == ["add_data(): the panel has 3 lines and got 5 samples, one per line: the last 2 are dropped"]
    assert [list(buffer) for buffer in panel._plots_data] == [[1, 5], [2, 6], [3, 7]]


@pytest.mark.parametrize("aspect", ["eqaul", "Equal", 2.0])
def test_an_aspect_other_than_equal_warns_and_draws_as_none(dv, aspect):
    plain = dv.Figure("plain")
    plain.plot(*LINE)
    figure = dv.Figure("aspect")
    _, given = warned(lambda: figure.plot(*LINE, aspect=aspect))
    assert given == [f"aspect={aspect!r} {EQUAL_ONLY}"]
    assert shown_pixels(figure) == shown_pixels(plain)


def test_the_3d_figure_warns_of_its_aspect_too(dv):
    _, given = warned(lambda: dv.Figure3D("a").plot([0, 1], [0, 1], [0, 1], aspect="EQUAL"))
    assert given == [f"aspect='EQUAL' {EQUAL_ONLY}"]


def test_an_existing_figure_found_with_another_size_keeps_its_own(dv):
    viz = dv.Visualizer()
    first = viz.figure("f")
    found, given = warned(lambda: viz.figure("f", figsize=(3, 2), ppu=50, dpi=10))
    assert found is first
    assert given == [
        "figure('f') found the figure it made before, which keeps its size: figsize=(3, 2) is ignored (it has "
        "(6.4, 4.8)), ppu=50 is ignored (it has 100.0), dpi=10 is ignored"
    ]
    assert (found._figsize, found._ppu, headless.windows()[0].width) == ((6.4, 4.8), 100.0, 640)


USED = [
    pytest.param(lambda dv: dv.Figure("x", (3, 2), 50), id="figure"),
    pytest.param(lambda dv: dv.Figure("x").plot(*LINE, aspect="equal"), id="equal"),
    pytest.param(lambda dv: dv.Figure("x").plot(*LINE, aspect="auto"), id="auto"),
    pytest.param(lambda dv: dv.Figure("x").plot(*LINE, aspect=None), id="none"),
    pytest.param(lambda dv: native_panel(dv, lines=2, colors=["red", "blue"], theme="dark"), id="panel"),
    pytest.param(lambda dv: native_panel(dv, lines=2, colors=[], theme="light", xlim=None), id="defaults"),
    pytest.param(lambda dv: native_panel(dv, lines=0, colors=[]), id="no-lines"),
    pytest.param(lambda dv: native_panel(dv, lines=2).add_data([1, 2]), id="add_data"),
    pytest.param(lambda dv: native_panel(dv, lines=2).add_data(1.5), id="one-sample"),
    pytest.param(lambda dv: (lambda viz: [viz.figure("f", (3, 2)) for _ in "ab"])(dv.Visualizer()), id="found-alike"),
    pytest.param(
        lambda dv: (lambda viz: (viz.figure("f", (3, 2), 50), viz.figure("f"), viz.imshow("f", LINE_IMAGE)))(
            dv.Visualizer()
        ),
        id="figure-found-with-defaults",
    ),
]


@pytest.mark.parametrize("call", USED)
def test_a_used_setting_gives_no_warning(dv, call):
    _, given = warned(lambda: call(dv))
    assert given == []


def test_the_default_filter_warns_once_per_calling_line(dv):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("default")
        for _ in range(3):
            dv.Figure("x", dpi=50)
        dv.Figure("x", dpi=50)
    assert [str(warning.message) for warning in caught] == [f"Figure(): dpi=50 {IGNORED}; did you mean ppu=50?"] * 2


def test_a_warning_turned_error_leaves_the_panel_unfed(dv):
    panel = native_panel(dv, lines=2, window_size=1)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert error_of(panel.add_data, [1, 2, 3])[0] is UserWarning
    assert [list(buffer) for buffer in panel._plots_data] == [[0.0], [0.0]]


PPU_POSITIVE = "ppu must be a positive number of pixels per unit (per inch of figsize), such as 100.0; got "
FIGSIZE_POSITIVE = (
    "figsize must be a (width, height) pair of positive numbers, in inches of ppu pixels each, such as (6.4, 4.8); got "
)


@pytest.mark.parametrize(
    "figsize, ppu, message",
    [
        ((6.4, 4.8), 0, PPU_POSITIVE + "0 (int)"),
        ((6.4, 4.8), -2.5, PPU_POSITIVE + "-2.5 (float)"),
        ((0, 4.8), 100, FIGSIZE_POSITIVE + "(0, 4.8) (tuple)"),
        ([-6.4, -4.8], -100, PPU_POSITIVE + "-100 (int)"),
        ([6.4, -1], 100, FIGSIZE_POSITIVE + "[6.4, -1] (list)"),
    ],
)
@pytest.mark.parametrize("kind", ["Figure", "Figure3D", "NativeFigure"])
def test_a_size_that_can_never_draw_is_refused_at_once(dv, kind, figsize, ppu, message):
    assert error_of(getattr(dv, kind), "s", figsize, ppu) == (ValueError, message)
    assert headless.windows() == []
