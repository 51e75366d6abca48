"""The widget trees a native panel and a native window are expected to build.

In the shape of ``headless.describe``: ``(kind, args, kwargs, children)``.
"""

from __future__ import annotations

from typing import Iterable, List, Sequence, Tuple

import omni.ui as ui

LIGHT = 0xFFDDDDDD
DARK = 0xFF555555
RED, GREEN, BLUE = 0xFF0000FF, 0xFF008000, 0xFFFF0000


def label(text: str, alignment) -> tuple:
    return ("Label", (text,), {"width": 0, "alignment": alignment}, [])


def spacer(height: int) -> tuple:
    return ("Spacer", (), {"height": height}, [])


def line_plot(lower, upper, samples: Iterable, colour: int) -> tuple:
    return (
        "Plot",
        (ui.Type.LINE, lower, upper, *samples),
        {"width": ui.Percent(100), "height": 100, "style": {"color": colour, "background_color": 0}},
        [],
    )


def panel(lower, upper, lines: Sequence[Tuple[Iterable, int]], *, title: str = "", theme: int = LIGHT) -> List[tuple]:
    """A drawn panel: `lines` holds (samples, colour) per line."""
    heading = [label(title, ui.Alignment.LEFT_TOP), spacer(5)] if title else []
    area = (
        "ZStack",
        (),
        {},
        [
            (
                "Rectangle",
                (),
                {"style": {"background_color": theme, "border_color": 0xFF000000, "border_width": 1}},
                [],
            ),
            (
                "Frame",
                (),
                {
                    "width": ui.Percent(100),
                    "height": 100,
                    "opaque_for_mouse_events": True,
                    "style": {"color": 0xFFFFFFFF},
                },
                [("ZStack", (), {}, [line_plot(lower, upper, samples, colour) for samples, colour in lines])],
            ),
        ],
    )
    return heading + [label(str(upper), ui.Alignment.LEFT_TOP), area, label(str(lower), ui.Alignment.LEFT_BOTTOM)]


def window_content(*panels: List[tuple]) -> tuple:
    """A native window's content frame: every panel followed by a spacer of 15."""
    children: List[tuple] = []
    for widgets in panels:
        children += widgets + [spacer(15)]
    return ("Frame", (), {}, [("VStack", (), {"height": 0}, children)])


def span_row(oldest: str, newest: str) -> tuple:
    """The span labels under a panel's plot: the oldest end left, the newest right."""
    return ("ZStack", (), {}, [label(oldest, ui.Alignment.LEFT_TOP), label(newest, ui.Alignment.RIGHT_TOP)])


def legend_row(entries: Sequence[Tuple[str, int, str]]) -> tuple:
    """A panel's legend row: `entries` holds (name, colour, value as first drawn) per line."""
    children: List[tuple] = []
    for name, colour, value in entries:
        children += [
            ("Rectangle", (), {"width": 12, "height": 12, "style": {"background_color": colour}}, []),
            label(" " + name, ui.Alignment.LEFT_CENTER),
            label(value, ui.Alignment.LEFT_CENTER),
        ]
    return ("HStack", (), {}, children)
