"""Plain-Python classes with the same bodies as the module's cheap methods.

Written only for the benchmarks: each method follows the C++ method of the
same name step by step (the same lookups, checks and calls, in the same
order), so that a benchmark can put a call of the module's method beside a
call of the same method written in Python, in the same run.
"""

from __future__ import annotations

import numbers
from typing import Any, List, Optional


class TwinFigure:
    """``AbstactFigure.is_instance`` and the state it reads."""

    def __init__(self, num: Any) -> None:
        self._num = str(num) if type(num) in (int, float) else num

    def is_instance(self, num: Any = None) -> bool:
        if num == None:  # noqa: E711  (a None-equal value counts, as in the module)
            return False
        key = str(num) if type(num) in (int, float) else num
        return self._num == key


def find_figure(figures: List[Any], num: Any) -> Optional[Any]:
    """The registry's walk written in Python: the first figure that carries ``num``."""
    for figure in figures:
        if figure.is_instance(num):
            return figure
    return None


class TwinNativeFigure:
    """``NativeFigure.__getitem__``: the first panel whose identifier equals ``uid``."""

    def __init__(self, panels: List[Any]) -> None:
        self._native_plots = panels

    def __getitem__(self, uid: Any) -> Any:
        for panel in self._native_plots:
            if panel._uid == uid:
                return panel
        return None


def _check_sample(sample: Any, line: int) -> None:
    head = f"add_data(): the sample for line {line}"
    if not (isinstance(sample, (int, float)) or isinstance(sample, numbers.Real)):
        raise TypeError(f"{head} is {type(sample).__name__}, not a real number")
    if type(sample) is float or (type(sample) is int and -(2**63) <= sample < 2**63):
        return
    try:
        float(sample)
    except Exception as error:
        raise type(error)(f"{head} does not convert to a float: {error}") from error


class TwinNativePlot:
    """``NativePlot.add_data`` on a panel with a fixed range (``ylim`` set):
    the checks, the appends and the hand-over of every buffer to its plot."""

    def __init__(self, plots: List[Any], buffers: List[Any], ylim: Any) -> None:
        self._lines = len(plots)
        self._ylim = ylim
        self._plots = plots
        self._plots_data = buffers

    def add_data(self, data: Any) -> None:
        if type(data) in (int, float):
            _check_sample(data, 0)
            self._plots_data[0].append(data)
        else:
            lines = range(self._lines)
            buffers = self._plots_data
            samples = [data[line] for line in lines]
            for line in lines:
                _check_sample(samples[line], line)
            appends = [buffers[line].append for line in lines]
            for line in lines:
                appends[line](samples[line])
        self._refresh()

    def _refresh(self) -> None:
        if not self._ylim:
            raise NotImplementedError("the twin has a fixed range only")
        plots = self._plots
        buffers = self._plots_data
        for line in range(len(plots)):
            plots[line].set_data(*tuple(buffers[line]))
