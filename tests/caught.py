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


def given(value: Any) -> str:
    """What a message says was given: the repr, cut to 77 characters and "..." past 80, and the type."""
    shown = repr(value)
    if len(shown) > 80:
        shown = shown[:77] + "..."
    kind = type(value)
    name = kind.__qualname__ if kind.__module__ == "builtins" else f"{kind.__module__}.{kind.__qualname__}"
    return f"{shown} ({name})"


def first_message(error: BaseException) -> str:
    """The message of the error that was raised first.

    Where the module raises an error again with a message that names the
    mistake, the error it replaced is kept as the new one's __context__,
    hidden from tracebacks (as after ``raise ... from None``); for any other
    error, its own message.
    """
    context = error.__context__
    if context is not None and error.__suppress_context__ and error.__cause__ is None:
        return str(context)
    return str(error)


def first_error_of(call: Callable, *args: Any, **kwargs: Any) -> Tuple[Type[BaseException], str]:
    """As error_of, with the message of the error raised first (see first_message)."""
    try:
        call(*args, **kwargs)
    except Exception as error:  # noqa: BLE001 - the error is the point here
        return type(error), first_message(error)
    raise AssertionError(f"{call!r} raised no error")
