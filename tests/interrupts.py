"""A Ctrl-C at each point where Python code runs during a call.

A real Ctrl-C raises KeyboardInterrupt in whatever Python code runs next on
the main thread: a toolkit method, a property, a finalizer, a ``__del__``.
Inside a finalizer or a ``__del__`` the interpreter reports it as
unraisable and the call goes on, with that code cut short. A profile
function that raises at a function's entry does the same, so a test can
interrupt a call at every such point in turn, not only where it guessed.
"""

from __future__ import annotations

import sys
from typing import Any, Callable, Iterator, List, Tuple

Outcome = Tuple[int, bool]  # (the point interrupted, whether the call raised KeyboardInterrupt)


def _interrupting_at(point: int) -> Tuple[Callable[..., Any], List[int]]:
    entered = [0]

    def profile(frame: Any, event: str, arg: Any) -> None:
        if event != "call":
            return
        entered[0] += 1
        if entered[0] - 1 == point:
            raise KeyboardInterrupt

    return profile, entered


def _run(call: Callable[[], Any], point: int) -> Tuple[bool, int]:
    profile, entered = _interrupting_at(point)
    unraisable = getattr(sys, "unraisablehook", None)  # Python 3.8 and later
    if unraisable is not None:
        sys.unraisablehook = lambda report: None  # an interrupted finalizer is reported, not raised
    sys.setprofile(profile)
    try:
        call()
    except KeyboardInterrupt:
        return True, entered[0]
    finally:
        sys.setprofile(None)
        if unraisable is not None:
            sys.unraisablehook = unraisable
    return False, entered[0]


def points_of(call: Callable[[], Any]) -> int:
    """How many Python functions the call enters when nothing interrupts it."""
    raised, entered = _run(call, -1)
    assert not raised
    return entered


def interrupted_at_each_point(prepare: Callable[[], Callable[[], Any]]) -> Iterator[Outcome]:
    """Runs a fresh call from `prepare()` once per point it enters, with a
    KeyboardInterrupt at that point; yields each point and whether the call
    raised it. The state the call left is the caller's to check before the
    next one is prepared."""
    for point in range(points_of(prepare())):
        raised, _ = _run(prepare(), point)
        yield point, raised


def watched_figure_class(dv):
    """A script's subclass whose provider is a property: more code that a Ctrl-C can stop."""

    class Watched(dv.Figure):
        @property
        def _byte_provider(self):
            return self.__dict__.get("provider")

        @_byte_provider.setter
        def _byte_provider(self, value):
            self.__dict__["provider"] = value

    return Watched
