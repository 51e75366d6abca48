"""The 3D figure: construction, the render step on 3D axes, the equal cube, the shortcuts."""

from __future__ import annotations


import numpy as np
import pytest

import headless
from charts import CHARTS_3D, CHARTS_3D_NAMES, FIGURE3D_SHORTCUTS, GRID_X, GRID_Y, GRID_Z, HELIX, RELEASED_3D
from charts import Chart, axes_3d, direct_render, render_chart
from shown import shown_pixels
from caught import first_message


def render_3d(draw, **size) -> bytes:
    return direct_render(draw, axes_3d, **size).tobytes()


def test_new_figure_opens_an_empty_window(dv):
    figure = dv.Figure3D(5, (3, 2), 10, extra=True)
    (window,) = headless.windows()
    assert (window.title, window.width, window.height) == ("Figure3D: 5", 30, 20)
    assert list(vars(figure)) == ["_num", "_ppu", "_figsize", "_window", "_byte_provider"]
    assert figure._byte_provider is None
    assert window.frame.children == []
    assert not isinstance(figure, dv.Figure)


def test_prefix_is_refused_before_any_window_opens(dv):
    with pytest.raises(TypeError) as caught:
        dv.Figure3D(prefix="Figure")
    assert str(caught.value) == "Figure3D.__init__() got multiple values for keyword argument 'prefix'"
    assert headless.windows() == []


def test_members_are_render_then_the_shortcuts_in_order(dv):
    members = [name for name in vars(dv.Figure3D) if name not in ("__module__", "__doc__")]
    assert members == ["__init__", "_render"] + [name for name, _ in FIGURE3D_SHORTCUTS]
    assert [(chart, name_3d) for chart, name_3d in CHARTS_3D_NAMES if chart in RELEASED_3D] == list(RELEASED_3D.items())
    assert set(RELEASED_3D) | set(RELEASED_3D.values()) <= set(members)


@pytest.fixture(scope="module")
def blank_3d():
    return render_3d(lambda axes: None)


@pytest.mark.parametrize("chart", CHARTS_3D, ids=str)
def test_every_shortcut_shows_what_the_3d_axes_draw(dv, chart: Chart, blank_3d):
    figure = dv.Figure3D()
    args, kwargs = chart.make()
    assert getattr(figure, chart.shortcut)(*args, **kwargs) is None
    expected = render_chart(chart, three_d=True).tobytes()
    assert expected != blank_3d, "the case draws nothing: it would prove nothing"
    assert shown_pixels(figure) == expected


def test_chart_size_is_the_window_size(dv):
    figure = dv.Figure3D(figsize=(3, 2), ppu=60)
    figure.scatter(*HELIX)
    assert figure._byte_provider.size == [180, 120]
    assert shown_pixels(figure) == render_3d(lambda axes: axes.scatter(*HELIX), figsize=(3, 2), dpi=60)


def grid_cube():
    half = max(np.ptp(GRID_X), np.ptp(GRID_Y), np.ptp(GRID_Z)) / 2
    middles = [(values.max() + values.min()) / 2 for values in (GRID_X, GRID_Y, GRID_Z)]
    return [(middle - half, middle + half) for middle in middles]


@pytest.mark.filterwarnings("ignore:Attempting to set identical low and high")
@pytest.mark.parametrize(
    "shortcut, xs, ys, zs, limits",
    [
        ("plot", [0, 2], [0, 4], [1, 1], [(-1, 3), (0, 4), (-1, 3)]),
        ("plot_wireframe", GRID_X, GRID_Y, GRID_Z, grid_cube()),  # every element of a grid counts
        ("plot", [5, 5], [5, 5], [5, 5], [(5, 5), (5, 5), (5, 5)]),  # no extent: each range is one point
        ("scatter", [-3.0, 1.0], [0.25, 0.5], [10, 12], [(-3, 1), (-1.625, 2.375), (9, 13)]),
    ],
    ids=["issue example", "surface grid", "constant", "mixed"],
)
def test_equal_aspect_sets_a_cube_around_the_data_before_the_chart(dv, recorded_axes, shortcut, xs, ys, zs, limits):
    figure = dv.Figure3D()
    getattr(figure, shortcut)(xs, ys, zs, aspect="equal", color="r")
    (axes,) = recorded_axes
    assert [call[0] for call in axes.calls[:3]] == ["x", "y", "z"]
    assert all(len(call[1]) == 2 and call[2] == {} for call in axes.calls[:3])
    got = [float(value) for call in axes.calls[:3] for value in call[1]]
    assert got == pytest.approx([float(value) for pair in limits for value in pair], abs=1e-12)
    if shortcut == "plot":
        assert axes.calls[3:] == [("plot", 3, {"color": "r"})]  # drawn after the limits, without `aspect`


def test_equal_cube_reaches_the_picture(dv):
    figure = dv.Figure3D()
    figure.plot([0, 2], [0, 4], [1, 1], aspect="equal")

    def expected(axes):
        axes.set_xlim(-1.0, 3.0)
        axes.set_ylim(0.0, 4.0)
        axes.set_zlim(-1.0, 3.0)
        axes.plot([0, 2], [0, 4], [1, 1])

    assert shown_pixels(figure) == render_3d(expected)
    figure.plot([0, 2], [0, 4], [1, 1])
    assert shown_pixels(figure) == render_3d(lambda axes: axes.plot([0, 2], [0, 4], [1, 1]))


@pytest.mark.parametrize("aspect", ["auto", "EQUAL", None, 1])
def test_other_aspect_values_are_dropped_and_arguments_not_read(dv, recorded_axes, aspect):
    figure = dv.Figure3D()
    figure.plot([0, 1, 3], [2, 0, 1], aspect=aspect)  # two positional arguments only
    (axes,) = recorded_axes
    assert axes.calls == [("plot", 2, {})]
    assert shown_pixels(figure) == render_3d(lambda a: a.plot([0, 1, 3], [2, 0, 1]))


@pytest.mark.parametrize(
    "call, error, message",
    [
        (lambda f: f.plot([0, 1], [0, 1], aspect="equal"), IndexError, "tuple index out of range"),
        (lambda f: f.scatter([], [], [], aspect="equal"), ValueError, None),
        (lambda f: f._render(plot_method="bar3dd"), AttributeError, "'Axes3D' object has no attribute 'bar3dd'"),
        (lambda f: f.plot_surface([1, 2, 3]), TypeError, None),
        (
            lambda f: f.text3d(0, 0, 0, "t", plot_method="text"),
            TypeError,
            "Figure3D._render() got multiple values for keyword argument 'plot_method'",
        ),
    ],
    ids=["equal with two arguments", "empty data", "unknown chart", "refused arguments", "plot_method twice"],
)
def test_failed_render_raises_and_keeps_the_picture(dv, call, error, message):
    figure = dv.Figure3D()
    figure.plot(*HELIX)
    before = shown_pixels(figure)
    with pytest.raises(error) as caught:
        call(figure)
    if message is not None:
        assert first_message(caught.value) == message
    assert figure._byte_provider.set_bytes_data_calls == 1
    assert shown_pixels(figure) == before


def test_second_chart_replaces_the_first_in_the_same_widget(dv):
    figure = dv.Figure3D()
    figure.plot(*HELIX)
    provider = figure._byte_provider
    figure.contourf3d(GRID_X, GRID_Y, GRID_Z)
    assert figure._byte_provider is provider
    assert provider.set_bytes_data_calls == 2
    assert headless.describe(figure._window.frame) == (
        "Frame",
        (),
        {},
        [("VStack", (), {}, [("ImageWithProvider", (provider,), {}, [])])],
    )
    assert shown_pixels(figure) == render_3d(lambda axes: axes.contourf(GRID_X, GRID_Y, GRID_Z))


def test_render_is_looked_up_on_the_instance_and_the_image_shown_directly(dv):
    seen = []

    class Mine(dv.Figure3D):
        def _render(self, *args, plot_method="plot", **kwargs):
            seen.append((args, plot_method, kwargs))
            return super()._render(*args, plot_method=plot_method, **kwargs)

        def imshow(self, winname, mat):  # not an image display of Figure3D: never called
            seen.append("imshow")

    figure = Mine()
    assert figure.bar3d([1, 2], [3, 4], zs=2) is None
    assert seen == [(([1, 2], [3, 4]), "bar", {"zs": 2})]
    assert shown_pixels(figure) == render_3d(lambda axes: axes.bar([1, 2], [3, 4], zs=2))
