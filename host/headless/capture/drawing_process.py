"""The drawing process: ``python -m headless.capture.drawing_process`` (see ``headless.capture.drawing``)."""

from __future__ import annotations

import os
import signal
import sys

from headless.capture.drawing import draw, read_message, write_message

#: Windows' priority class of a process that yields to those of normal priority.
BELOW_NORMAL_PRIORITY_CLASS = 0x4000


def lower_priority() -> None:
    """Pictures can wait; the script competing for the same CPUs cannot.
    Windows has no ``os.nice``: there the process takes a lower priority class."""
    if sys.platform == "win32":
        import ctypes
        from ctypes import wintypes

        kernel32 = ctypes.WinDLL("kernel32", use_last_error=True)
        kernel32.GetCurrentProcess.restype = wintypes.HANDLE
        kernel32.SetPriorityClass.argtypes = [wintypes.HANDLE, wintypes.DWORD]
        kernel32.SetPriorityClass.restype = wintypes.BOOL
        if not kernel32.SetPriorityClass(kernel32.GetCurrentProcess(), BELOW_NORMAL_PRIORITY_CLASS):
            raise ctypes.WinError(ctypes.get_last_error())
    else:
        os.nice(10)


def main() -> int:
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    lower_priority()
    # Pillow, the renderer and its font, before the first request: the first
    # pictures come as fast as the later ones (loading them takes seconds under
    # an emulator, over which a short script's changes would go undrawn).
    import headless.render  # noqa: F401
    from headless.fonts import font

    font()
    requests, replies = sys.stdin.buffer, sys.stdout.buffer
    sys.stdout = sys.stderr  # nothing but replies on the pipe
    while True:
        windows = read_message(requests)
        if windows is None:
            return 0
        write_message(replies, draw(windows))


if __name__ == "__main__":
    sys.exit(main())
