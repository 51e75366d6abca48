"""The chart cases of the rendered figures, and direct matplotlib renders of them.

The shortcuts come from the module's chart tables (visualizer/figures/chart_names.hpp)
as the compiled tables give them, in tests/interface_facts.json: a chart added
there is tested without an edit here. Every plot shortcut of ``Figure`` and ``Figure3D`` has one case:
data that suits its chart, made fresh for each call (an artist such as a
collection can belong to one figure only), and the axes call that draws it.
A chart without data of its own below is drawn from one series of samples
(2D) or a helix (3D); one that cannot draw those needs a case here.
``direct_render`` draws a case with matplotlib alone, the way the figures
are expected to, so a test can compare the pixels byte for byte.

All data is fixed: the random parts come from a generator with a fixed seed,
drawn once at import.
"""

from __future__ import annotations

import datetime
import json
import pathlib
from dataclasses import dataclass, field
from typing import Any, Callable, Dict, List, Tuple

import numpy as np
import pytest
from matplotlib.backends.backend_agg import FigureCanvasAgg
from matplotlib.figure import Figure as MatplotlibFigure
from mpl_toolkits.mplot3d import Axes3D
from mpl_toolkits.mplot3d.art3d import Poly3DCollection

from emulation import WINE_LACKS_CEXP

Arguments = Tuple[tuple, Dict[str, Any]]

_rng = np.random.default_rng(20261222)

# Signals: 512 samples at 100 Hz, a tone in noise and a delayed copy.
_t = np.arange(512) / 100.0
SIGNAL = np.sin(2 * np.pi * 7 * _t) + 0.4 * _rng.standard_normal(512)
ECHO = np.roll(SIGNAL, 5) + 0.3 * _rng.standard_normal(512)
LONG_SIGNAL = np.sin(2 * np.pi * (3 + 10 * np.arange(2048) / 2048) * np.arange(2048) / 100.0)

# A smooth surface on a regular grid, and a rotating vector field on it.
_gx, _gy = np.meshgrid(np.linspace(-2, 2, 20), np.linspace(-1.5, 1.5, 15))
GRID_X, GRID_Y = _gx, _gy
GRID_Z = np.exp(-(_gx**2) - _gy**2) + 0.2 * np.sin(2 * _gx)
FIELD_U, FIELD_V = -_gy, _gx

# Scattered points for the triangulated charts.
TRI_X = _rng.uniform(-2, 2, 60)
TRI_Y = _rng.uniform(-2, 2, 60)
TRI_Z = np.cos(TRI_X) * np.sin(TRI_Y)

SAMPLES_A = _rng.normal(0.0, 1.0, 400)
SAMPLES_B = 0.6 * SAMPLES_A + _rng.normal(0.0, 0.7, 400)
X = np.linspace(0.0, 10.0, 50)
Y = np.sin(X) + 1.5

DATES = [datetime.datetime(2026, 12, 1) + datetime.timedelta(days=day) for day in range(12)]
DATE_VALUES = [3, 5, 4, 6, 8, 7, 9, 8, 10, 12, 11, 13]

# A helix, and a small vector field, for the 3D charts.
_s = np.linspace(0, 4 * np.pi, 120)
HELIX = (np.cos(_s), np.sin(_s), _s / (4 * np.pi))
_qx, _qy, _qz = np.meshgrid(np.linspace(-1, 1, 4), np.linspace(-1, 1, 4), np.linspace(-1, 1, 3))
FIELD_3D = (_qx, _qy, _qz, -_qy, _qx, 0.3 * np.ones_like(_qz))


def _fixed(*args: Any, **kwargs: Any) -> Callable[[], Arguments]:
    return lambda: (args, dict(kwargs))


def _chart_call(chart: str) -> Callable[[Any, tuple, dict], None]:
    def draw(axes: Any, args: tuple, kwargs: dict) -> None:
        getattr(axes, chart)(*args, **kwargs)

    return draw


def plot_dates_directly(axes: Any, args: tuple, kwargs: dict) -> None:
    """The axes' own plot_date where it exists; else what it used to do."""
    if hasattr(axes, "plot_date"):
        axes.plot_date(*args, **kwargs)
        return
    x, y, *fmt = args
    fmt = fmt[0] if fmt else kwargs.pop("fmt", "o")
    tz = kwargs.pop("tz", None)
    if kwargs.pop("xdate", True):
        axes.xaxis_date(tz)
    if kwargs.pop("ydate", False):
        axes.yaxis_date(tz)
    axes.plot(x, y, fmt, **kwargs)


# The module's chart tables, as its compiled tables give them (make stub
# writes the file from them, and make lint fails while it differs).
FACTS = json.loads((pathlib.Path(__file__).resolve().parent / "interface_facts.json").read_text())


def _table(name: str) -> List[Tuple[str, str]]:
    return [(first, second) for first, second in FACTS[name]]


# Each Figure shortcut and the chart method of the axes it draws with.
FIGURE_SHORTCUTS = _table("figure_shortcuts")
# Each chart of the 3D axes and its "3d" name.
CHARTS_3D_NAMES = _table("charts_3d")
# Figure3D: every 3D chart by its own name, then the "3d" names that differ.
FIGURE3D_SHORTCUTS = _table("figure3d_shortcuts")
# The Visualizer: every 2D shortcut, then the "3d" name of every 3D chart.
VISUALIZER_SHORTCUTS = [name for name, _ in FIGURE_SHORTCUTS] + [name_3d for _, name_3d in CHARTS_3D_NAMES]

# The charts of the first release, which no later table may lose: the
# Visualizer's 2D shortcuts, and the 3D charts with their "3d" names.
RELEASED_2D = [
    "acorr", "angle_spectrum", "bar", "barbs", "barh", "boxplot", "broken_barh", "cohere", "contour",
    "contourf", "csd", "errorbar", "eventplot", "fill", "fill_between", "fill_betweenx", "hist", "hist2d",
    "hlines", "loglog", "magnitude_spectrum", "matshow", "pcolor", "pcolormesh", "phase_spectrum", "pie",
    "plot", "plot_date", "polar", "psd", "quiver", "scatter", "semilogx", "semilogy", "specgram", "spy",
    "stackplot", "stem", "step", "streamplot", "tricontour", "tricontourf", "tripcolor", "triplot",
    "violinplot", "vlines",
]  # fmt: skip
RELEASED_3D = {
    "plot": "plot3d", "scatter": "scatter3d", "plot_wireframe": "plot_wireframe3d",
    "plot_surface": "plot_surface3d", "plot_trisurf": "plot_trisurf3d", "contour": "contour3d",
    "contourf": "contourf3d", "add_collection3d": "add_collection3d", "bar": "bar3d", "quiver": "quiver3d",
    "text": "text3d",
}  # fmt: skip


@dataclass(frozen=True)
class Chart:
    shortcut: str
    make: Callable[[], Arguments]
    # How matplotlib alone draws the case on the axes; by default the axes'
    # chart method the table names for the shortcut.
    draw: Callable[[Any, tuple, dict], None] = field(default=None)  # type: ignore[assignment]
    polar: bool = False
    # False for a chart drawn from the default data, having none of its own.
    own_data: bool = True

    def drawn_by(self) -> Callable[[Any, tuple, dict], None]:
        return self.draw or _chart_call(self.shortcut)

    def __str__(self) -> str:
        return self.shortcut


def _only_charts_of_the_table(cases: List[str], table: List[str], name: str) -> None:
    """A case of a chart the table no longer has would never run: say so when the cases are read."""
    unknown = [case for case in cases if case not in table]
    assert not unknown, f"cases of charts that the table {name} of chart_names.hpp does not have: {unknown}"


def _charts(table: List[Tuple[str, str]], cases: Dict[str, Chart], default: Callable[[], Arguments]) -> List[Chart]:
    """A case for every shortcut of a table, in its order: its own, or the default data."""
    return [cases.get(name) or Chart(name, default, draw=_chart_call(chart), own_data=False) for name, chart in table]


# The 2D charts' own data; a chart without an entry is drawn from one series.
CASES_2D = [
    Chart("acorr", _fixed(SIGNAL[:120], maxlags=40)),
    Chart("angle_spectrum", _fixed(SIGNAL, Fs=100)),
    Chart("bar", _fixed([1, 2, 3, 4], [3, 1, 4, 1.5], color="tab:orange")),
    Chart("barbs", _fixed(GRID_X[::3, ::3], GRID_Y[::3, ::3], 10 * FIELD_U[::3, ::3], 10 * FIELD_V[::3, ::3])),
    Chart("barh", _fixed([1, 2, 3], [2, 5, 3])),
    Chart("boxplot", _fixed([SAMPLES_A, SAMPLES_B, SAMPLES_A * 2])),
    Chart("broken_barh", _fixed([(10, 50), (100, 20), (130, 10)], (20, 9))),
    Chart("cohere", _fixed(SIGNAL, ECHO, Fs=100)),
    Chart("contour", _fixed(GRID_X, GRID_Y, GRID_Z)),
    Chart("contourf", _fixed(GRID_X, GRID_Y, GRID_Z, levels=8)),
    Chart("csd", _fixed(SIGNAL, ECHO, Fs=100)),
    Chart("errorbar", _fixed(X[::5], Y[::5], yerr=0.2, fmt="s")),
    Chart("eventplot", _fixed([[1, 2, 5, 7], [3, 4, 8, 9.5]])),
    Chart("fill", _fixed([0, 1, 0.5], [0, 0, 1], "g")),
    Chart("fill_between", _fixed(X, Y, 0.5)),
    Chart("fill_betweenx", _fixed(X, Y, 0.5)),
    Chart("hist", _fixed(SAMPLES_A, bins=20)),
    Chart("hist2d", _fixed(SAMPLES_A, SAMPLES_B, bins=15)),
    Chart("hlines", _fixed([1, 2, 3], 0, [2, 3, 1])),
    Chart("loglog", _fixed(X + 1, (X + 1) ** 2)),
    Chart("magnitude_spectrum", _fixed(SIGNAL, Fs=100)),
    Chart("matshow", _fixed(GRID_Z)),
    Chart("pcolor", _fixed(GRID_Z)),
    Chart("pcolormesh", _fixed(GRID_X, GRID_Y, GRID_Z)),
    Chart("phase_spectrum", _fixed(SIGNAL, Fs=100)),
    Chart("pie", _fixed([30, 20, 50], labels=["a", "b", "c"])),
    Chart("plot", _fixed(X, Y, "r--")),
    Chart("plot_date", _fixed(DATES, DATE_VALUES), draw=plot_dates_directly),
    Chart(
        "polar", _fixed(np.linspace(0, 2 * np.pi, 60), 1 + np.linspace(0, 1, 60)), draw=_chart_call("plot"), polar=True
    ),
    Chart("psd", _fixed(SIGNAL, Fs=100)),
    Chart("quiver", _fixed(GRID_X[::2, ::2], GRID_Y[::2, ::2], FIELD_U[::2, ::2], FIELD_V[::2, ::2])),
    Chart("scatter", _fixed(SAMPLES_A, SAMPLES_B, c=SAMPLES_B, s=12)),
    Chart("semilogx", _fixed(X + 1, Y)),
    Chart("semilogy", _fixed(X, np.exp(X / 3))),
    Chart("specgram", _fixed(LONG_SIGNAL, Fs=100, NFFT=128, noverlap=64)),
    Chart("spy", _fixed(np.where(GRID_Z > 0.5, GRID_Z, 0.0))),
    Chart("stackplot", _fixed(X, Y, Y / 2)),
    Chart("stem", _fixed(X[:15], Y[:15])),
    Chart("step", _fixed(X[:20], Y[:20], where="mid")),
    Chart("streamplot", _fixed(GRID_X, GRID_Y, FIELD_U, FIELD_V)),
    Chart("tricontour", _fixed(TRI_X, TRI_Y, TRI_Z)),
    Chart("tricontourf", _fixed(TRI_X, TRI_Y, TRI_Z, levels=6)),
    Chart("tripcolor", _fixed(TRI_X, TRI_Y, TRI_Z)),
    Chart("triplot", _fixed(TRI_X, TRI_Y)),
    Chart("violinplot", _fixed([SAMPLES_A, SAMPLES_B])),
    Chart("vlines", _fixed([1, 2, 3], 0, [2, 3, 1])),
]
_only_charts_of_the_table(
    [case.shortcut for case in CASES_2D], [name for name, _ in FIGURE_SHORTCUTS], "figure_shortcuts"
)
CHARTS_2D = _charts(FIGURE_SHORTCUTS, {chart.shortcut: chart for chart in CASES_2D}, _fixed(Y))


def drawn_cases(charts: List[Chart]) -> List[Any]:
    """The charts as the cases of a test that draws each: 2D quiver is not drawn under wine."""
    return [
        pytest.param(chart, marks=WINE_LACKS_CEXP, id=str(chart)) if chart.shortcut == "quiver" else chart
        for chart in charts
    ]


def _square_collection() -> Arguments:
    square = [(0.2, 0.2, 0.5), (0.8, 0.2, 0.5), (0.8, 0.8, 0.5), (0.2, 0.8, 0.5)]
    return (Poly3DCollection([square], facecolor="tab:blue", edgecolor="k"),), {}


# The 3D charts' own data, by chart method; a chart without an entry is drawn along a helix.
CASES_3D = {
    "plot": _fixed(*HELIX),
    "scatter": _fixed(*HELIX, c=HELIX[2]),
    "plot_wireframe": _fixed(GRID_X, GRID_Y, GRID_Z),
    "plot_surface": _fixed(GRID_X, GRID_Y, GRID_Z, cmap="viridis"),
    "plot_trisurf": _fixed(TRI_X, TRI_Y, TRI_Z),
    "contour": _fixed(GRID_X, GRID_Y, GRID_Z),
    "contourf": _fixed(GRID_X, GRID_Y, GRID_Z),
    "add_collection3d": _square_collection,
    "bar": _fixed([1, 2, 3, 4], [3, 1, 4, 2], zs=1, zdir="y"),
    "quiver": _fixed(*FIELD_3D, length=0.3),
    "text": _fixed(0.2, 0.4, 0.6, "a label in 3D"),
}

_only_charts_of_the_table(list(CASES_3D), [chart for chart, _ in CHARTS_3D_NAMES], "charts_3d")
CHARTS_3D = _charts(
    FIGURE3D_SHORTCUTS,
    {
        name: Chart(name, CASES_3D[chart], draw=_chart_call(chart))
        for name, chart in FIGURE3D_SHORTCUTS
        if chart in CASES_3D
    },
    _fixed(*HELIX),
)


def axes_2d(figure: MatplotlibFigure, polar: bool = False) -> Any:
    return figure.add_subplot(projection="polar") if polar else figure.gca()


def axes_3d(figure: MatplotlibFigure) -> Any:
    axes = Axes3D(figure, auto_add_to_figure=False)
    figure.add_axes(axes)
    return axes


def direct_render(
    draw: Callable[[Any], None],
    make_axes: Callable[[MatplotlibFigure], Any] = axes_2d,
    figsize: Tuple[float, float] = (6.4, 4.8),
    dpi: float = 100.0,
) -> np.ndarray:
    """Draw on fresh axes of a new figure with matplotlib alone; the RGBA pixels."""
    figure = MatplotlibFigure(figsize=figsize, dpi=dpi)
    canvas = FigureCanvasAgg(figure)
    draw(make_axes(figure))
    canvas.draw()
    return np.asarray(canvas.buffer_rgba()).copy()


def render_chart(chart: Chart, three_d: bool = False, **size: Any) -> np.ndarray:
    """The direct render of one case, with data made fresh for it."""
    args, kwargs = chart.make()
    make_axes = axes_3d if three_d else (lambda figure: axes_2d(figure, chart.polar))
    try:
        return direct_render(lambda axes: chart.drawn_by()(axes, args, kwargs), make_axes, **size)
    except (TypeError, ValueError, IndexError) as error:
        if chart.own_data:
            raise
        raise AssertionError(
            f"{chart} has no data of its own in tests/charts.py and matplotlib cannot draw it from the "
            f"default data ({type(error).__name__}: {error}); give it a case there"
        ) from error
