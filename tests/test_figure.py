"""The 2D figure: construction, the render step, its shortcuts and options."""

from __future__ import annotations


import matplotlib.axes
import numpy as np
import pytest

import headless
from caught import error_of
from charts import CHARTS_2D, DATES, DATE_VALUES, FIGURE_SHORTCUTS, RELEASED_2D, Chart, direct_render
from charts import drawn_cases, plot_dates_directly, render_chart
from memory import run_address_bounded
from shown import only_window, shown_pixels

OWN_MEMBERS = ["__init__", "imshow", "_render", "drawing", "save"]


def test_new_figure_opens_an_empty_window(dv, fixed_clock):
    figure = dv.Figure(anything="ignored")
    window = only_window()
    assert window.title == "Figure: 09:41:07.250031"
    assert (window.width, window.height, window.visible) == (640, 480, True)
    assert list(vars(figure)) == ["_num", "_ppu", "_figsize", "_window", "_byte_provider"]
    assert figure._byte_provider is None
    assert window.frame.children == []


def test_prefix_is_refused_before_any_window_opens(dv):
    with pytest.raises(TypeError) as caught:
        dv.Figure(num=1, prefix="Other")
    assert str(caught.value) == "Figure.__init__() got multiple values for keyword argument 'prefix'"
    assert headless.windows() == []


def test_members_are_the_own_methods_then_the_shortcuts_in_order(dv):
    members = [name for name in vars(dv.Figure) if name not in ("__module__", "__doc__")]
    assert members == OWN_MEMBERS + [name for name, _ in FIGURE_SHORTCUTS]
    assert [name for name in members if name in RELEASED_2D] == RELEASED_2D


@pytest.fixture(scope="module")
def blank_2d():
    return direct_render(lambda axes: None).tobytes()


@pytest.mark.parametrize("chart", drawn_cases(CHARTS_2D), ids=str)
def test_every_shortcut_shows_what_matplotlib_draws(dv, chart: Chart, blank_2d):
    figure = dv.Figure()
    args, kwargs = chart.make()
    assert getattr(figure, chart.shortcut)(*args, **kwargs) is None
    expected = render_chart(chart).tobytes()
    assert expected != blank_2d, "the case draws nothing: it would prove nothing"
    assert shown_pixels(figure) == expected


def test_chart_size_is_the_window_size(dv):
    figure = dv.Figure(figsize=(3, 2), ppu=50)
    figure.plot([1, 3, 2])
    assert figure._byte_provider.size == [150, 100]
    expected = direct_render(lambda axes: axes.plot([1, 3, 2]), figsize=(3, 2), dpi=50)
    assert expected.shape == (100, 150, 4)
    assert shown_pixels(figure) == expected.tobytes()


def test_render_without_arguments_draws_an_empty_line_chart(dv):
    figure = dv.Figure()
    assert figure._render() is None
    assert shown_pixels(figure) == direct_render(lambda axes: axes.plot()).tobytes()


def test_a_later_chart_replaces_the_picture_and_only_swaps_pixels(dv):
    figure = dv.Figure()
    figure.plot([1, 2, 3])
    provider = figure._byte_provider
    tree = headless.describe(figure._window.frame)
    events = []
    with headless.listening(lambda op, target, detail: events.append((op, target, detail))):
        figure.scatter([1, 2, 3], [3, 1, 2])
    assert events == [("set_bytes_data", provider, [640, 480])]
    assert figure._byte_provider is provider
    assert headless.describe(figure._window.frame) == tree
    assert shown_pixels(figure) == direct_render(lambda axes: axes.scatter([1, 2, 3], [3, 1, 2])).tobytes()
    # and the picture shown, which save() writes
    assert list(vars(figure)) == ["_num", "_ppu", "_figsize", "_window", "_byte_provider", "_shown_picture"]
    assert figure._shown_picture.tobytes() == shown_pixels(figure)


WIDE = ([0, 10], [0, 1])


@pytest.mark.parametrize(
    "aspect, equal", [("equal", True), ("auto", False), ("bogus", False), (None, False), (2, False)]
)
def test_aspect_option_is_taken_out_and_only_equal_applies(dv, aspect, equal):
    def expected(axes):
        if equal:
            axes.set_aspect("equal")
        axes.plot(*WIDE)

    figure = dv.Figure()
    figure.plot(*WIDE, aspect=aspect)  # a Line2D given `aspect` would raise
    assert shown_pixels(figure) == direct_render(expected).tobytes()


def test_equal_aspect_changes_the_picture(dv):
    figure = dv.Figure()
    figure.plot(*WIDE)
    plain = shown_pixels(figure)
    figure.plot(*WIDE, aspect="equal")
    assert shown_pixels(figure) != plain


def test_polar_draws_a_line_on_polar_axes_with_the_aspect_option(dv):
    theta, radius = np.linspace(0, np.pi, 30), np.linspace(1, 2, 30)

    def expected(axes):
        axes.set_aspect("equal")
        axes.plot(theta, radius, "m-", linewidth=3)

    figure = dv.Figure(figsize=(4, 2))
    figure.polar(theta, radius, "m-", linewidth=3, aspect="equal")
    assert (
        shown_pixels(figure)
        == direct_render(expected, lambda f: f.add_subplot(projection="polar"), figsize=(4, 2)).tobytes()
    )


@pytest.mark.parametrize(
    "args, kwargs",
    [
        ((DATES, DATE_VALUES), {}),
        ((DATES, DATE_VALUES, "g^-"), {}),
        ((DATES, DATE_VALUES), {"fmt": "r--", "markersize": 9}),
        ((DATES, DATE_VALUES), {"tz": "Asia/Tokyo"}),
        ((DATES, DATES), {"ydate": True, "tz": "UTC"}),
        ((DATE_VALUES, DATES), {"xdate": False, "ydate": True}),
    ],
)
def test_plot_date_where_the_axes_lack_it_draws_dates_with_plot(dv, monkeypatch, args, kwargs):
    monkeypatch.delattr(matplotlib.axes.Axes, "plot_date", raising=False)
    figure = dv.Figure()
    figure.plot_date(*args, **kwargs)
    expected = direct_render(lambda axes: plot_dates_directly(axes, args, dict(kwargs)))
    assert shown_pixels(figure) == expected.tobytes()


def test_plot_date_equivalent_matches_the_axes_own(dv, monkeypatch):
    if not hasattr(matplotlib.axes.Axes, "plot_date"):
        pytest.skip("this matplotlib has no plot_date to compare with")
    cases = [((DATES, DATE_VALUES), {}), ((DATES, DATE_VALUES, "b-"), {"tz": "UTC"})]
    native = []
    for args, kwargs in cases:
        dv.Figure().plot_date(*args, **kwargs)
        native.append(bytes(headless.windows()[-1].frame.children[0].children[0].provider.data))
    monkeypatch.delattr(matplotlib.axes.Axes, "plot_date")
    for (args, kwargs), pixels in zip(cases, native):
        figure = dv.Figure()
        figure.plot_date(*args, **kwargs)
        assert shown_pixels(figure) == pixels


def test_plot_date_refuses_missing_values_like_the_axes_did(dv, monkeypatch):
    monkeypatch.delattr(matplotlib.axes.Axes, "plot_date", raising=False)
    with pytest.raises(TypeError) as caught:
        dv.Figure().plot_date(DATES)
    assert str(caught.value) == "Axes.plot_date() missing 1 required positional argument: 'y'"


def test_plot_date_of_axes_that_have_it_is_their_own(dv, monkeypatch):
    calls = []

    def plot_date(self, *args, **kwargs):
        calls.append((args, kwargs))
        self.plot([0, 1], [1, 0], "k-")

    monkeypatch.setattr(matplotlib.axes.Axes, "plot_date", plot_date, raising=False)
    figure = dv.Figure()
    figure.plot_date(DATES, DATE_VALUES, "x", tz="UTC", aspect="auto")
    assert calls == [((DATES, DATE_VALUES, "x"), {"tz": "UTC"})]
    assert shown_pixels(figure) == direct_render(lambda axes: axes.plot([0, 1], [1, 0], "k-")).tobytes()


@pytest.mark.parametrize(
    "call, direct",
    [
        (lambda f: f.plot([1, 2], bogus=1), lambda axes: axes.plot([1, 2], bogus=1)),
        (lambda f: f.hist([1, 2], bins="nonsense"), lambda axes: axes.hist([1, 2], bins="nonsense")),
        (lambda f: f.pie(), lambda axes: axes.pie()),
        (lambda f: f._render(plot_method="no_such_chart"), lambda axes: axes.no_such_chart),
        (lambda f: f._render(plot_method=3), lambda axes: axes.__getattribute__(3)),
    ],
    ids=["unknown keyword", "refused value", "missing argument", "unknown chart", "chart name not text"],
)
def test_refused_chart_raises_its_own_error_and_keeps_the_picture(dv, call, direct):
    figure = dv.Figure()
    figure.plot([3, 1, 2])
    before = shown_pixels(figure)
    error_type, message = error_of(direct_render, direct)
    with pytest.raises(error_type) as caught:
        call(figure)
    assert str(caught.value) == message
    assert figure._byte_provider.set_bytes_data_calls == 1
    assert shown_pixels(figure) == before


def test_bad_size_is_matplotlibs_error_and_nothing_is_shown(dv):
    figure = dv.Figure()
    figure._figsize = (-1, 4.8)  # read again by every render
    assert error_of(figure.plot, [1, 2]) == (ValueError, "figure size must be positive finite not (-1, 4.8)")
    assert figure._byte_provider is None
    assert figure._window.frame.children == []


# Run in a fresh interpreter whose address space is bounded, so that a
# picture allocated after all (64,000 x 48,000 pixels is 12 GB of raster)
# fails there as a MemoryError instead of taking down the test run.
WALL_SIZED = """
    import json
    import numpy as np
    import _data_visualizer as dv
    import headless

    def outcome(call):
        try:
            call()
        except BaseException as error:
            return [type(error).__name__, str(error)]
        return None

    viz = dv.Visualizer()
    shown = viz.figure("shown")
    shown.plot([1, 2])
    before = bytes(shown._byte_provider.data)
    outcomes = [outcome(lambda: viz.figure("fs", figsize=(640, 480)).plot([1, 2]))]
    shown._ppu = 10000  # read again by every render
    outcomes.append(outcome(lambda: shown.plot([3, 4])))
    outcomes.append(outcome(lambda: viz.imshow("wall", np.broadcast_to(np.uint8(0), (8193, 8193)))))
    outcomes.append(outcome(lambda: shown.imshow(None, np.broadcast_to(np.uint8(0), (8193, 8193, 4)))))
    print(json.dumps({
        "outcomes": outcomes,
        "figures": [figure._num for figure in viz._figures],
        "windows": [window.title for window in headless.windows()],
        "picture kept": bytes(shown._byte_provider.data) == before,
    }))
"""


def test_a_figure_the_size_of_a_wall_is_refused_before_anything_is_drawn():
    seen = run_address_bounded(WALL_SIZED)
    limits = "more than a window can show (at most 16384 pixels on a side and 67108864 in all)"
    inches = "figsize is in inches of ppu pixels each, such as (6.4, 4.8) at ppu 100.0 for 640 x 480 pixels"
    assert seen["outcomes"] == [
        [
            "ValueError",
            f"figsize and ppu make a window of 64000 x 48000 pixels, {limits}: {inches};"
            " got figsize (640, 480) (tuple) and ppu 100.0 (float)",
        ],
        [
            "ValueError",
            f"figsize and ppu make a picture of 64000 x 48000 pixels, {limits}: {inches};"
            " got figsize (6.4, 4.8) (tuple) and ppu 10000 (int)",
        ],
        ["ValueError", f"imshow(): mat of shape (8193, 8193) is a picture of 8193 x 8193 pixels, {limits}"],
        ["ValueError", f"imshow(): mat of shape (8193, 8193, 4) is a picture of 8193 x 8193 pixels, {limits}"],
    ]
    assert seen["figures"] == ["shown"]
    assert seen["windows"] == ["Figure: shown"]
    assert seen["picture kept"]


def test_plot_method_given_to_a_shortcut_is_a_keyword_given_twice(dv):
    figure = dv.Figure()
    with pytest.raises(TypeError) as caught:
        figure.scatter([1], [2], plot_method="plot")
    assert str(caught.value) == "Figure._render() got multiple values for keyword argument 'plot_method'"
    assert figure._byte_provider is None


def test_shortcuts_and_render_are_looked_up_on_the_instance(dv):
    seen = []

    class Recording(dv.Figure):
        def _render(self, *args, plot_method="plot", **kwargs):
            seen.append(("render", args, plot_method, kwargs))
            return super()._render(*args, plot_method=plot_method, **kwargs) or "discarded"

        def imshow(self, winname, mat):
            seen.append(("imshow", winname, mat.shape, mat.dtype, mat.flags.owndata))
            return super().imshow(winname, mat)

    figure = Recording(num="r")
    assert figure.bar([1, 2], [3, 4], width=0.5) is None
    assert seen == [
        ("render", ([1, 2], [3, 4]), "bar", {"width": 0.5}),
        # the canvas's pixels arrive as a view, not a copy
        ("imshow", None, (480, 640, 4), np.dtype(np.uint8), False),
    ]
    assert shown_pixels(figure) == direct_render(lambda axes: axes.bar([1, 2], [3, 4], width=0.5)).tobytes()
