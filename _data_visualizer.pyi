# Written by tools/write_stub.py from the built module: do not edit by hand.
# After a change to the module's classes, methods or chart table: make stub
"""Type stub of the _data_visualizer extension module.

Installed twice: beside the module (editors and pyright read it there) and as
the stub package _data_visualizer-stubs, which is where mypy looks for the
types of a top-level extension module.
"""

import numbers
import os
from typing import Any, ContextManager, Deque, List, Sequence, Tuple, type_check_only

import collections as collections
import datetime as datetime
import matplotlib as matplotlib
import numpy as np
import omni as omni
import omni.ui as ui
from matplotlib.backends.backend_agg import FigureCanvasAgg as Matplotlib_FigureCanvasAgg
from matplotlib.figure import Figure as Matplotlib_Figure
from mpl_toolkits.mplot3d.axes3d import Axes3D as Axes3D

# A figure identifier: stored as its str() text; None makes one from the time of day.
_Identifier = int | float | str | None
# Width and height in inches of ppu pixels; the window is int(width * ppu) by int(height * ppu)
# pixels (a rendered figure's: the size of matplotlib's canvas), at most 16384 on a side and 2**26 in all.
_Size = Tuple[float, float]
# Anything matplotlib.colors.to_hex accepts: a name, a hex string, an RGB or RGBA tuple.
_Color = str | Sequence[float]
_Range = Tuple[float, float]
# A sample in a sequence: any real number (int, float, bool, numpy's numbers, Fraction).
_Real = float | numbers.Real | np.integer[Any] | np.floating[Any] | np.bool_
# A line's samples, oldest first: the panel's own deque or list, or one the script set.
_Samples = Sequence[_Real] | np.ndarray[Any, Any]
_Buffer = Deque[float] | List[float] | Sequence[float]
# The module's own chart options, taken out of a chart call's keywords and
# applied to its axes after the chart; None leaves an option unset.
# A legend is True, a location such as "upper right", or one label per series.
_Legend = bool | str | Sequence[str]
# Axis limits: (low, high), either end None to leave it to matplotlib.
_Limit = float | np.number[Any] | datetime.date | np.datetime64 | None
_Limits = Tuple[_Limit, _Limit] | List[_Limit] | np.ndarray[Any, Any]
# A 3D view: (elevation, azimuth) or (elevation, azimuth, roll) in degrees, None for matplotlib's.
_Angle = float | None
_View = Tuple[_Angle, _Angle] | Tuple[_Angle, _Angle, _Angle] | List[_Angle]
# An image: a numpy array of dtype uint8 and shape (height, width, 4) RGBA, (height, width, 3)
# RGB or (height, width) gray, at most 16384 pixels on a side and 2**26 in all.
_Image = np.ndarray[Any, Any]

@type_check_only
class _Charts2D:
    # The 2D chart shortcuts: Figure's, which the Visualizer offers by the same names.
    def acorr(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.acorr``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def angle_spectrum(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.angle_spectrum``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def bar(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.bar``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def barbs(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.barbs``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def barh(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.barh``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def boxplot(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.boxplot``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def broken_barh(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.broken_barh``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def cohere(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.cohere``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def contour(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.contour``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def contourf(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.contourf``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def csd(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.csd``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def errorbar(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.errorbar``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def eventplot(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.eventplot``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def fill(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.fill``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def fill_between(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.fill_between``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def fill_betweenx(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.fill_betweenx``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def hist(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.hist``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def hist2d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.hist2d``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def hlines(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.hlines``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def loglog(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.loglog``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def magnitude_spectrum(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.magnitude_spectrum``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def matshow(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.matshow``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def pcolor(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.pcolor``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def pcolormesh(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.pcolormesh``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def phase_spectrum(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.phase_spectrum``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def pie(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.pie``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def plot(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.plot``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def plot_date(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.plot_date`` (``Axes.plot`` of the dates, where matplotlib no longer has it), off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def polar(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.plot`` on polar axes, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def psd(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.psd``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def quiver(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.quiver``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def scatter(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.scatter``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def semilogx(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.semilogx``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def semilogy(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.semilogy``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def specgram(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.specgram``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def spy(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.spy``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def stackplot(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.stackplot``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def stem(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.stem``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def step(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.step``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def streamplot(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.streamplot``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def tricontour(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.tricontour``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def tricontourf(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.tricontourf``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def tripcolor(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.tripcolor``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def triplot(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.triplot``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def violinplot(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.violinplot``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def vlines(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes.vlines``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure the picture replaces the one in its window; on the Visualizer a new
        Figure (a window of its own, kept in ``_figures``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """

@type_check_only
class _Charts3D:
    # The "3d" names of the 3D charts: Figure3D's, which the Visualizer offers by the same names.
    def plot3d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.plot``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure3D the picture replaces the one in its window; on the Visualizer a new
        Figure3D (a window of its own, kept in ``_figures3d``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def scatter3d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.scatter``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure3D the picture replaces the one in its window; on the Visualizer a new
        Figure3D (a window of its own, kept in ``_figures3d``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def plot_wireframe3d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.plot_wireframe``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure3D the picture replaces the one in its window; on the Visualizer a new
        Figure3D (a window of its own, kept in ``_figures3d``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def plot_surface3d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.plot_surface``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure3D the picture replaces the one in its window; on the Visualizer a new
        Figure3D (a window of its own, kept in ``_figures3d``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def plot_trisurf3d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.plot_trisurf``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure3D the picture replaces the one in its window; on the Visualizer a new
        Figure3D (a window of its own, kept in ``_figures3d``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def contour3d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.contour``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure3D the picture replaces the one in its window; on the Visualizer a new
        Figure3D (a window of its own, kept in ``_figures3d``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def contourf3d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.contourf``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure3D the picture replaces the one in its window; on the Visualizer a new
        Figure3D (a window of its own, kept in ``_figures3d``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def add_collection3d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.add_collection3d``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure3D the picture replaces the one in its window; on the Visualizer a new
        Figure3D (a window of its own, kept in ``_figures3d``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def bar3d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.bar``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure3D the picture replaces the one in its window; on the Visualizer a new
        Figure3D (a window of its own, kept in ``_figures3d``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def quiver3d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.quiver``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure3D the picture replaces the one in its window; on the Visualizer a new
        Figure3D (a window of its own, kept in ``_figures3d``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def text3d(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.text``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        On a Figure3D the picture replaces the one in its window; on the Visualizer a new
        Figure3D (a window of its own, kept in ``_figures3d``) is made for it.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """

class AbstactFigure:
    """The base of the figure windows: a window titled "<prefix>: <identifier>" of
    figsize times ppu pixels, and the identifier a Visualizer finds it by.
    """
    _num: str
    _ppu: float
    _figsize: _Size
    _window: ui.Window
    def __init__(
        self, prefix: object, num: _Identifier = ..., figsize: _Size = ..., ppu: float = ..., **kwargs: Any,
    ) -> None: ...
    def is_instance(self, num: _Identifier = ...) -> bool: ...

class Figure(AbstactFigure, _Charts2D):
    """A window showing 2D matplotlib charts, drawn off-screen, and images.

    Each chart call draws a new picture that replaces the window's last one.
    """
    _byte_provider: ui.ByteImageProvider | None
    def __init__(self, num: _Identifier = ..., figsize: _Size = ..., ppu: float = ..., **kwargs: Any) -> None: ...
    def imshow(self, winname: object, mat: _Image) -> None: ...
    def _render(self, *args: Any, plot_method: str = ..., title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., aspect: object = ..., **kwargs: Any) -> None: ...
    def drawing(self, keep: bool = ...) -> ContextManager[Matplotlib_Figure]: ...
    def save(self, path: str | os.PathLike[str]) -> None: ...

class Figure3D(AbstactFigure, _Charts3D):
    """A window showing matplotlib's 3D charts, drawn off-screen.

    Each chart call draws a new picture on 3D axes that replaces the window's
    last one.
    """
    _byte_provider: ui.ByteImageProvider | None
    def __init__(self, num: _Identifier = ..., figsize: _Size = ..., ppu: float = ..., **kwargs: Any) -> None: ...
    def _render(self, *args: Any, plot_method: str = ..., title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None: ...
    def drawing(self, keep: bool = ...) -> ContextManager[Matplotlib_Figure]: ...
    def save(self, path: str | os.PathLike[str]) -> None: ...
    def plot(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.plot``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        The picture replaces the one in this figure's window.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def scatter(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.scatter``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        The picture replaces the one in this figure's window.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def plot_wireframe(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.plot_wireframe``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        The picture replaces the one in this figure's window.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def plot_surface(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.plot_surface``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        The picture replaces the one in this figure's window.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def plot_trisurf(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.plot_trisurf``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        The picture replaces the one in this figure's window.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def contour(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.contour``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        The picture replaces the one in this figure's window.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def contourf(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.contourf``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        The picture replaces the one in this figure's window.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def bar(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.bar``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        The picture replaces the one in this figure's window.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def quiver(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.quiver``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        The picture replaces the one in this figure's window.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """
    def text(self, *args: Any, title: str | None = ..., xlabel: str | None = ..., ylabel: str | None = ..., zlabel: str | None = ..., legend: _Legend | None = ..., grid: bool | None = ..., xlim: _Limits | None = ..., ylim: _Limits | None = ..., zlim: _Limits | None = ..., view: _View | None = ..., aspect: object = ..., **kwargs: Any) -> None:
        """Draw a chart with matplotlib's ``Axes3D.text``, off-screen, and show its picture.

        ``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options
        below, which are taken out first and applied to the axes after the chart.
        The picture replaces the one in this figure's window.

        Chart options (None leaves one unset):
            title   the chart's title (on 3D charts the figure's)
            xlabel  the x axis label
            ylabel  the y axis label
            zlabel  the z axis label
            legend  True, a location such as "upper right", or one label per series
            grid    True or False: the axes' grid lines
            xlim    (low, high) of the x axis, either end None
            ylim    (low, high) of the y axis, either end None
            zlim    (low, high) of the z axis, either end None
            view    (elevation, azimuth) or (elevation, azimuth, roll) in degrees, each None for matplotlib's default
            aspect  "equal": equal scales (3D: equal ranges about the data's middle); other values do nothing

        Returns None.
        """

class NativeFigure(AbstactFigure):
    """A window of live line-plot panels, drawn by the toolkit's own widgets."""
    class NativePlot:
        """One live panel of a NativeFigure: lines of samples drawn by the toolkit's
        line-plot widgets, fed with add_data or set_data.
        """
        _uid: object
        _title: str
        _lines: int
        _colors: List[int]
        _xlim: object
        _ylim: _Range | None
        _plots: List[ui.Plot]
        _plots_data: List[_Buffer]
        _theme: int
        _label_max: ui.Label
        _label_min: ui.Label
        _window: ui.Window
        _names: List[str]
        _span: _Range
        _span_unit: str
        _start_empty: bool
        _max_points: int
        _legend_values: List[ui.Label]
        _peaks: object
        def __init__(
            self, uid: object, title: str = ..., lines: int = ..., colors: Sequence[_Color] = ..., xlim: object = ...,
            ylim: _Range | None = ..., window_size: int | None = ..., theme: str = ..., *,
            names: Sequence[str] | None = ..., span: _Range | None = ..., span_unit: str = ..., start_empty: bool = ...,
            max_points: int | None = ...,
        ) -> None: ...
        def _generate_lines_color(self, amount: int | None, colors: Sequence[_Color] | None = ...) -> List[int]: ...
        def draw(self) -> None: ...
        # A single sample without a sequence is an int, a float or a numpy real scalar.
        def add_data(self, data: float | _Samples) -> None: ...
        def add_block(self, block: Sequence[_Samples] | np.ndarray[Any, Any]) -> None: ...
        def set_data(self, data: Sequence[_Samples] | np.ndarray[Any, Any]) -> None: ...

    _native_plots: List[NativeFigure.NativePlot]
    def __init__(self, num: _Identifier = ..., figsize: _Size = ..., ppu: float = ..., **kwargs: Any) -> None: ...
    def __getitem__(self, uid: object) -> NativeFigure.NativePlot | None: ...
    def add_plot(
        self, title: str = ..., lines: int = ..., colors: Sequence[_Color] = ..., xlim: object = ...,
        ylim: _Range | None = ..., window_size: int | None = ..., theme: str = ..., uid: object = ..., *,
        names: Sequence[str] | None = ..., span: _Range | None = ..., span_unit: str = ..., start_empty: bool = ...,
        max_points: int | None = ...,
    ) -> NativeFigure.NativePlot: ...

class Visualizer(_Charts2D, _Charts3D):
    """Keeps every figure a script makes, by kind, and finds them by identifier.

    Every chart call of Figure and the "3d" calls of Figure3D are offered here
    too: each makes a new figure, with a window of its own, for its picture.
    """
    _figures: List[Figure]
    _figures3d: List[Figure3D]
    _native_figures: List[NativeFigure]
    def __init__(self) -> None: ...
    def figure(self, num: _Identifier = ..., figsize: _Size = ..., ppu: float = ..., **kwargs: Any) -> Figure: ...
    def figure3d(self, num: _Identifier = ..., figsize: _Size = ..., ppu: float = ..., **kwargs: Any) -> Figure3D: ...
    def native_figure(
        self, num: _Identifier = ..., figsize: _Size = ..., ppu: float = ..., **kwargs: Any,
    ) -> NativeFigure: ...
    def imshow(self, winname: _Identifier, mat: _Image) -> None: ...
