"""The chart options: title, axis labels, legend, grid and limits on 2D and 3D charts.

Each case is drawn through the module and by the same steps in matplotlib
alone; the pixels must be equal, and must differ from the chart drawn
without the options (else the case proves nothing).
"""

from __future__ import annotations

import datetime
import functools
import inspect
from dataclasses import dataclass
from fractions import Fraction
from typing import Any, Callable, Dict, List

import matplotlib.axes
import matplotlib.legend
import numpy as np
import pytest
from mpl_toolkits.mplot3d import Axes3D

import headless
from caught import error_of, given
from charts import DATES, DATE_VALUES, GRID_X, GRID_Y, GRID_Z, HELIX, SAMPLES_A, SAMPLES_B, X, Y, axes_2d, axes_3d
from charts import direct_render, plot_dates_directly
from shown import shown_pixels

EPOCHS = np.arange(1, 21)
# The 3D axes take a roll angle from matplotlib 3.6 on.
ROLL = "roll" in inspect.signature(Axes3D.view_init).parameters
TRAIN, TEST = 1 / EPOCHS, 1.2 / EPOCHS + 0.05


@dataclass(frozen=True)
class Case:
    name: str
    kind: str  # "2d", "3d", "polar"; "viz" draws through a Visualizer shortcut
    shortcut: str
    args: tuple
    kwargs: Dict[str, Any]  # the chart's own keywords
    options: Dict[str, Any]
    # The steps after the chart, in matplotlib alone; `before` runs first.
    after: Callable[[Any], None]
    before: Callable[[Any], None] = lambda axes: None

    def __str__(self) -> str:
        return self.name


def _steps(*calls: Callable[[Any], Any]) -> Callable[[Any], None]:
    def run(axes: Any) -> None:
        for step in calls:
            step(axes)

    return run


CASES = [
    Case(
        "title and labels",
        "2d",
        "plot",
        (X, Y),
        {},
        {"title": "loss", "xlabel": "epoch", "ylabel": "value"},
        _steps(lambda a: a.set_title("loss"), lambda a: a.set_xlabel("epoch"), lambda a: a.set_ylabel("value")),
    ),
    Case(
        "two series, labels as a list, grid",
        "2d",
        "plot",
        (EPOCHS, TRAIN, EPOCHS, TEST),
        {},
        {"legend": ["train", "test"], "grid": True},
        _steps(lambda a: a.legend(["train", "test"]), lambda a: a.grid(True)),
    ),
    Case(
        "legend at a location, artists' own labels",
        "2d",
        "scatter",
        (SAMPLES_A, SAMPLES_B),
        {"label": "samples", "s": 8},
        {"legend": "lower right"},
        lambda a: a.legend(loc="lower right"),
    ),
    Case(
        "legend=True and limits, one end open",
        "2d",
        "hist",
        (SAMPLES_A,),
        {"bins": 20, "label": "a"},
        {"legend": True, "xlim": (-5, 5), "ylim": [None, 100]},
        _steps(lambda a: a.legend(), lambda a: a.set_xlim(-5, 5), lambda a: a.set_ylim(None, 100)),
    ),
    Case(
        "limits as an array, with aspect",
        "2d",
        "bar",
        ([1, 2, 3], [3, 1, 2]),
        {},
        {"ylim": np.array([0.0, 5.0]), "aspect": "equal"},
        lambda a: a.set_ylim(0.0, 5.0),
        before=lambda a: a.set_aspect("equal"),
    ),
    Case(
        "limits at the ends of numpy's 64-bit ints, and numpy dates",
        "2d",
        "plot",
        (X, Y),
        {},
        {"xlim": (-(2**63), 2**64 - 1), "ylim": (np.datetime64("2026-12-01"), np.datetime64("2026-12-20"))},
        _steps(
            lambda a: a.set_xlim(-(2**63), 2**64 - 1),
            lambda a: a.set_ylim(np.datetime64("2026-12-01"), np.datetime64("2026-12-20")),
        ),
    ),
    Case(
        "dates as limits",
        "2d",
        "plot_date",
        (DATES, DATE_VALUES),
        {},
        {"xlim": (DATES[2], datetime.datetime(2026, 12, 20)), "title": "daily"},
        _steps(lambda a: a.set_title("daily"), lambda a: a.set_xlim(DATES[2], datetime.datetime(2026, 12, 20))),
    ),
    Case(
        "polar axes",
        "polar",
        "polar",
        (np.linspace(0, 2 * np.pi, 60), np.linspace(1, 2, 60)),
        {},
        {"title": "spiral", "grid": False},
        _steps(lambda a: a.set_title("spiral"), lambda a: a.grid(False)),
    ),
    Case(
        "3D: figure title, three labels, legend",
        "3d",
        "plot3d",
        HELIX,
        {"label": "helix"},
        {"title": "path", "xlabel": "x", "ylabel": "y", "zlabel": "height", "legend": True},
        _steps(
            lambda a: a.figure.suptitle("path"),
            lambda a: a.set_xlabel("x"),
            lambda a: a.set_ylabel("y"),
            lambda a: a.set_zlabel("height"),
            lambda a: a.legend(),
        ),
    ),
    Case(
        "3D: given limits win over the equal ranges",
        "3d",
        "scatter3d",
        ([0, 2], [0, 4], [1, 1]),
        {},
        {"aspect": "equal", "xlim": (-3, 5), "zlim": (0, 2)},
        _steps(lambda a: a.set_xlim(-3, 5), lambda a: a.set_zlim(0, 2)),
        before=_steps(lambda a: a.set_xlim(-1.0, 3.0), lambda a: a.set_ylim(0.0, 4.0), lambda a: a.set_zlim(-1.0, 3.0)),
    ),
    Case(
        "3D: no grid, limits",
        "3d",
        "plot_surface",
        (GRID_X, GRID_Y, GRID_Z),
        {"cmap": "viridis"},
        {"grid": False, "zlim": (0, 2), "ylim": (-3, 3)},
        _steps(lambda a: a.grid(False), lambda a: a.set_ylim(-3, 3), lambda a: a.set_zlim(0, 2)),
    ),
    Case(
        "3D: a view of elevation and azimuth",
        "3d",
        "plot_surface",
        (GRID_X, GRID_Y, GRID_Z),
        {"cmap": "viridis"},
        {"view": (60, -20)},
        lambda a: a.view_init(60, -20),
    ),
    Case(
        "3D: a view of azimuth alone, with limits",
        "3d",
        "plot3d",
        HELIX,
        {},
        {"view": [None, 120.5], "zlim": (0, 4)},
        _steps(lambda a: a.set_zlim(0, 4), lambda a: a.view_init(None, 120.5)),
    ),
    *(
        [
            Case(
                "3D: a view with a roll",
                "viz3d",
                "scatter3d",
                HELIX,
                {},
                {"view": (20, 40, 30)},
                lambda a: a.view_init(20, 40, 30),
            )
        ]
        if ROLL
        else []
    ),
    Case(
        "through the facade, 2D",
        "viz",
        "plot",
        (X, Y),
        {},
        {"title": "from the facade", "legend": ["sin"]},
        _steps(lambda a: a.set_title("from the facade"), lambda a: a.legend(["sin"])),
    ),
    Case(
        "through the facade, 3D",
        "viz3d",
        "bar3d",
        ([1, 2, 3], [3, 1, 2]),
        {"zs": 1, "zdir": "y"},
        {"title": "bars", "zlim": (0, 4)},
        _steps(lambda a: a.figure.suptitle("bars"), lambda a: a.set_zlim(0, 4)),
    ),
]


def shown_by_module(dv, case: Case) -> bytes:
    keywords = dict(case.kwargs, **case.options)
    if case.kind in ("viz", "viz3d"):
        viz = dv.Visualizer()
        getattr(viz, case.shortcut)(*case.args, **keywords)
        (figure,) = viz._figures or viz._figures3d
    else:
        figure = dv.Figure3D() if case.kind == "3d" else dv.Figure()
        getattr(figure, case.shortcut)(*case.args, **keywords)
    return shown_pixels(figure)


def drawn_directly(case: Case, with_options: bool = True) -> bytes:
    three_d = case.kind in ("3d", "viz3d")
    charts = {"plot3d": "plot", "scatter3d": "scatter", "bar3d": "bar", "polar": "plot"}
    chart = charts.get(case.shortcut, case.shortcut)

    def draw(axes):
        if with_options:
            case.before(axes)
        if chart == "plot_date":
            plot_dates_directly(axes, case.args, dict(case.kwargs))
        else:
            getattr(axes, chart)(*case.args, **case.kwargs)
        if with_options:
            case.after(axes)

    make_axes = axes_3d if three_d else (lambda figure: axes_2d(figure, case.kind == "polar"))
    return direct_render(draw, make_axes).tobytes()


@pytest.mark.parametrize("case", CASES, ids=str)
def test_options_render_as_the_same_steps_in_matplotlib(dv, case: Case):
    expected = drawn_directly(case)
    assert expected != drawn_directly(case, with_options=False), "the options change nothing: the case proves nothing"
    assert shown_by_module(dv, case) == expected


@pytest.mark.parametrize(
    "make, shortcut, args",
    [(lambda dv: dv.Figure(), "plot", (X, Y)), (lambda dv: dv.Figure3D(), "plot", HELIX)],
    ids=["2d", "3d"],
)
def test_none_and_legend_false_are_taken_out_and_do_nothing(dv, make, shortcut, args):
    figure = make(dv)
    nothing = {"title": None, "xlabel": None, "ylabel": None, "legend": False, "grid": None, "xlim": None}
    getattr(figure, shortcut)(*args, **nothing)  # a Line2D given any of them would raise
    plain = make(dv)
    getattr(plain, shortcut)(*args)
    assert shown_pixels(figure) == shown_pixels(plain)


def test_zlabel_and_zlim_are_not_options_of_2d_charts(dv):
    for name in ("zlabel", "zlim"):
        error_type, message = error_of(direct_render, lambda axes, name=name: axes.plot([1, 2], **{name: (0, 1)}))
        with pytest.raises(error_type) as caught:
            dv.Figure().plot([1, 2], **{name: (0, 1)})  # the line's own keyword, refused by matplotlib
        assert str(caught.value) == message


PAIR = "a (low, high) pair of numbers, dates or None"
LEGEND = 'True, a location such as "upper right" or a list of labels (str)'
LOCATIONS = (
    "'best', 'upper right', 'upper left', 'lower left', 'lower right', 'right', 'center left', "
    "'center right', 'lower center', 'upper center', 'center'"
)

VIEW = "an (elevation, azimuth) or (elevation, azimuth, roll) sequence of angles in degrees (numbers or None)"
HELD = "limits that numpy holds as numbers (a float, or an int of at most 64 bits)"
NAT, NAT_SPAN = np.datetime64("NaT"), np.timedelta64("NaT")

BAD_VALUES = [
    ({"xlim": 5}, TypeError, f"xlim must be {PAIR}, got 5 (int)"),
    ({"ylim": (1,)}, ValueError, f"ylim must be {PAIR}, got (1,) (tuple) of length 1"),
    ({"xlim": [0, 1, 2]}, ValueError, f"xlim must be {PAIR}, got [0, 1, 2] (list) of length 3"),
    ({"xlim": "ab"}, TypeError, f"xlim must be {PAIR}, got 'ab' (str)"),
    ({"ylim": ("a", 1)}, TypeError, f"ylim must be {PAIR}, got ('a', 1) (tuple)"),
    (
        {"ylim": np.zeros((2, 2))},
        TypeError,
        f"ylim must be {PAIR}, got array([[0., 0.],\n       [0., 0.]]) (numpy.ndarray)",
    ),
    ({"xlim": (0, float("nan"))}, ValueError, "xlim must have finite limits, got (0, nan) (tuple)"),
    ({"xlim": (float("-inf"), 1)}, ValueError, "xlim must have finite limits, got (-inf, 1) (tuple)"),
    # limits that pass as numbers or dates and that matplotlib refuses when it applies them
    ({"xlim": (NAT, None)}, ValueError, f"xlim must have finite limits, got {given((NAT, None))}"),
    ({"ylim": (0, NAT_SPAN)}, ValueError, f"ylim must have finite limits, got {given((0, NAT_SPAN))}"),
    ({"xlim": (0, 10**400)}, ValueError, f"xlim must have {HELD}, got {given((0, 10**400))}"),
    ({"xlim": (-(2**63) - 1, 0)}, ValueError, f"xlim must have {HELD}, got {given((-(2**63) - 1, 0))}"),
    ({"ylim": [Fraction(10**400), None]}, ValueError, f"ylim must have {HELD}, got {given([Fraction(10**400), None])}"),
    ({"xlim": (0, Fraction(1, 3))}, ValueError, f"xlim must have {HELD}, got (0, Fraction(1, 3)) (tuple)"),
    ({"title": 5}, TypeError, "title must be a str, got 5 (int)"),
    ({"xlabel": b"x"}, TypeError, "xlabel must be a str, got b'x' (bytes)"),
    ({"ylabel": ["y"]}, TypeError, "ylabel must be a str, got ['y'] (list)"),
    ({"legend": "upper rigth"}, ValueError, f"legend location must be one of {LOCATIONS}; got 'upper rigth'"),
    ({"legend": 1}, TypeError, f"legend must be {LEGEND}, got 1 (int)"),
    ({"legend": ["a", 3]}, TypeError, f"legend must be {LEGEND}, got ['a', 3] (list)"),
    ({"grid": "yes"}, TypeError, "grid must be True or False, got 'yes' (str)"),
    ({"grid": 1}, TypeError, "grid must be True or False, got 1 (int)"),
    # a good value beside a bad one: the bad one is named
    ({"title": "fine", "legend": 2.5}, TypeError, f"legend must be {LEGEND}, got 2.5 (float)"),
    # a long value is cut short in the message
    ({"title": list(range(40))}, TypeError, f"title must be a str, got {str(list(range(40)))[:77]}... (list)"),
    ({"xlabel": ["é" * 90]}, TypeError, f"xlabel must be a str, got {str(['é' * 90])[:77]}... (list)"),
]
BAD_VALUES_3D = [
    ({"zlim": 5}, TypeError, f"zlim must be {PAIR}, got 5 (int)"),
    ({"zlabel": 1.5}, TypeError, "zlabel must be a str, got 1.5 (float)"),
    ({"zlim": (0, 10**400)}, ValueError, f"zlim must have {HELD}, got {given((0, 10**400))}"),
    ({"aspect": "equal", "xlim": ()}, ValueError, f"xlim must be {PAIR}, got () (tuple) of length 0"),
    ({"view": 30}, TypeError, f"view must be {VIEW}, got 30 (int)"),
    ({"view": (30,)}, ValueError, f"view must be {VIEW}, got (30,) (tuple) of length 1"),
    ({"view": (30, 1, 2, 3)}, ValueError, f"view must be {VIEW}, got (30, 1, 2, 3) (tuple) of length 4"),
    ({"view": ("30", 10)}, TypeError, f"view must be {VIEW}, got ('30', 10) (tuple)"),
    ({"view": (30, float("nan"))}, ValueError, "view must have finite angles, got (30, nan) (tuple)"),
    ({"view": (30, 10**400)}, ValueError, f"view must have finite angles, got {given((30, 10**400))}"),
]


@pytest.mark.parametrize(
    "three_d, options, error, message",
    [(False, *case) for case in BAD_VALUES] + [(True, *case) for case in BAD_VALUES_3D],
    ids=[f"2d {case[0]}" for case in BAD_VALUES] + [f"3d {case[0]}" for case in BAD_VALUES_3D],
)
def test_a_bad_value_names_the_option_and_the_window_keeps_its_picture(dv, three_d, options, error, message):
    figure = dv.Figure3D() if three_d else dv.Figure()
    data = HELIX if three_d else (X, Y)
    figure.plot(*data)
    before = shown_pixels(figure)
    with pytest.raises(error) as caught:
        figure.plot(*data, **options)
    assert str(caught.value) == message
    assert figure._byte_provider.set_bytes_data_calls == 1
    assert shown_pixels(figure) == before

    viz = dv.Visualizer()
    windows = len(headless.windows())
    with pytest.raises(error) as caught:
        (viz.plot3d if three_d else viz.plot)(*data, **options)
    assert str(caught.value) == message
    assert (viz._figures, viz._figures3d, len(headless.windows())) == ([], [], windows)  # no window opened


class _CountedCodes(dict):
    """matplotlib's table of legend locations, counting the checks that read it."""

    asked = 0

    def __contains__(self, key):
        self.asked += 1
        return super().__contains__(key)


@pytest.mark.parametrize(
    "chart_call, data",
    [
        (lambda dv: dv.Figure().plot, ([0, 1], [1, 0])),
        (lambda dv: dv.Visualizer().plot, ([0, 1], [1, 0])),
        (lambda dv: dv.Visualizer().plot3d, HELIX),
    ],
    ids=["Figure", "Visualizer", "Visualizer 3d"],
)
def test_a_chart_call_checks_its_options_once(dv, monkeypatch, chart_call, data):
    codes = _CountedCodes(matplotlib.legend.Legend.codes)
    monkeypatch.setattr(matplotlib.legend.Legend, "codes", codes)
    chart_call(dv)(*data, label="a", legend="upper right")
    assert codes.asked == 1


RECEIVED: List[Dict[str, Any]] = []


def _wrapped(chart: Callable) -> Callable:
    @functools.wraps(chart)
    def inner(*args, **kwargs):
        return chart(*args, **kwargs)

    return inner


def _named(self, x, y, title=None, **kwargs):
    RECEIVED.append({"title": title, **kwargs})
    return self.plot(x, y)


def _keyword_only(self, x, y, *, grid, **kwargs):
    RECEIVED.append({"grid": grid, **kwargs})
    return self.plot(x, y)


def _any_keywords(self, x, y, **kwargs):
    RECEIVED.append(kwargs)
    return self.plot(x, y)


@pytest.mark.parametrize(
    "chart, options, received, applied",
    [
        (_named, {"title": 5, "xlim": (0, 4)}, {"title": 5}, lambda a: a.set_xlim(0, 4)),
        (_keyword_only, {"grid": "not checked", "ylabel": "y"}, {"grid": "not checked"}, lambda a: a.set_ylabel("y")),
        (_wrapped(_named), {"title": [1], "legend": ["a"]}, {"title": [1]}, lambda a: a.legend(["a"])),
        (_any_keywords, {"xlabel": "t", "color": "r"}, {"color": "r"}, lambda a: a.set_xlabel("t")),
    ],
    ids=["positional-or-keyword", "keyword-only", "behind functools.wraps", "only **kwargs: options are taken"],
)
@pytest.mark.parametrize("axes_class", [matplotlib.axes.Axes, Axes3D], ids=["2d", "3d"])
def test_a_chart_that_names_an_option_gets_it_unchanged(dv, monkeypatch, axes_class, chart, options, received, applied):
    monkeypatch.setattr(axes_class, "stand_in_chart", chart, raising=False)
    RECEIVED.clear()
    three_d = axes_class is Axes3D
    figure = dv.Figure3D() if three_d else dv.Figure()
    figure._render([1, 3], [2, 1], plot_method="stand_in_chart", **options)
    assert RECEIVED == [received]

    def expected(axes):
        axes.plot([1, 3], [2, 1])
        applied(axes)

    assert shown_pixels(figure) == direct_render(expected, axes_3d if three_d else axes_2d).tobytes()


def test_a_chart_rebound_after_a_call_is_read_again(dv, monkeypatch):
    monkeypatch.setattr(matplotlib.axes.Axes, "stand_in_chart", _any_keywords, raising=False)
    figure = dv.Figure()
    RECEIVED.clear()
    figure._render([1, 3], [2, 1], plot_method="stand_in_chart", title="t")
    monkeypatch.setattr(matplotlib.axes.Axes, "stand_in_chart", _named)
    figure._render([1, 3], [2, 1], plot_method="stand_in_chart", title="t")
    assert RECEIVED == [{}, {"title": "t"}]


def test_a_chart_name_without_a_method_fails_as_without_options(dv):
    figure = dv.Figure()
    with pytest.raises(TypeError) as caught:
        figure._render(plot_method="title", title="t")  # axes.title is a Text, not a chart
    assert str(caught.value) == "'Text' object is not callable"


def test_view_is_not_an_option_of_2d_charts(dv):
    error_type, message = error_of(direct_render, lambda axes: axes.plot([1, 2], view=(30, 40)))
    with pytest.raises(error_type) as caught:
        dv.Figure().plot([1, 2], view=(30, 40))  # the line's own keyword, refused by matplotlib
    assert str(caught.value) == message


class AxesWithoutRoll(Axes3D):
    """The 3D axes of matplotlib before 3.6, whose view_init takes no roll."""

    def view_init(self, *args, **kwargs):
        return super().view_init(*args, **kwargs)

    parameter = inspect.Parameter
    view_init.__signature__ = inspect.Signature(  # type: ignore[attr-defined]
        [
            parameter("self", parameter.POSITIONAL_OR_KEYWORD),
            parameter("elev", parameter.POSITIONAL_OR_KEYWORD, default=None),
            parameter("azim", parameter.POSITIONAL_OR_KEYWORD, default=None),
            parameter("vertical_axis", parameter.POSITIONAL_OR_KEYWORD, default="z"),
        ]
    )


def test_a_roll_is_refused_where_the_3d_axes_take_none(dv, monkeypatch):
    import matplotlib

    monkeypatch.setattr(dv, "Axes3D", AxesWithoutRoll)
    figure = dv.Figure3D()
    figure.plot(*HELIX, view=(20, 40))  # no roll: drawn
    before = shown_pixels(figure)
    message = (
        "view has a roll angle, which the 3D axes of matplotlib take from 3.6 on (this is matplotlib "
        f"{matplotlib.__version__}); give (elevation, azimuth), got (20, 40, 30) (tuple)"
    )
    assert error_of(figure.plot, *HELIX, view=(20, 40, 30)) == (ValueError, message)
    assert shown_pixels(figure) == before
    assert error_of(dv.Visualizer().plot3d, *HELIX, view=(20, 40, 30)) == (ValueError, message)
