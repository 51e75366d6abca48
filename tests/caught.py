"""Capturing the error a call raises, to compare it with another call's."""

from __future__ import annotations

from typing import Any, Callable, Tuple, Type


def error_of(call: Callable, *args: Any, **kwargs: Any) -> Tuple[Type[BaseException], str]:
    """The type and message of the Exception call(*args, **kwargs) raises; fails when it raises none."""
    try:
        call(*args, **kwargs)
    except Exception as error:  # noqa: BLE001 - the error is the point here
        return type(error), str(error)
    raise AssertionError(f"{call!r} raised no error")
