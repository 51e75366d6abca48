"""The drawing process the live view and --animate draw in: it starts on every platform, yields to the runner."""

from __future__ import annotations

import os
import sys

import pytest

import headless
import omni.ui as ui
from headless.capture import DrawingProcess
from headless.layout import TITLE_BAR_HEIGHT


def priority_class(pid: int) -> int:
    """Windows' priority class of a process."""
    import ctypes
    from ctypes import wintypes

    kernel32 = ctypes.WinDLL("kernel32", use_last_error=True)
    kernel32.OpenProcess.argtypes = [wintypes.DWORD, wintypes.BOOL, wintypes.DWORD]
    kernel32.OpenProcess.restype = wintypes.HANDLE
    kernel32.GetPriorityClass.argtypes = [wintypes.HANDLE]
    kernel32.CloseHandle.argtypes = [wintypes.HANDLE]
    query_limited_information = 0x1000
    handle = kernel32.OpenProcess(query_limited_information, False, pid)
    assert handle, ctypes.WinError(ctypes.get_last_error())
    try:
        return int(kernel32.GetPriorityClass(handle))
    finally:
        kernel32.CloseHandle(handle)


@pytest.fixture
def drawer():
    process = DrawingProcess()
    yield process
    process.close()


def test_the_drawing_process_draws_at_a_lower_priority_than_the_runner(drawer):
    window = ui.Window("Counter", width=80, height=40)
    with window.frame:
        ui.Label("7")
    ((key, picture, width, height, error),) = drawer.draw([(1, headless.freeze(window))])
    assert (key, width, height, error) == (1, 80, 40 + TITLE_BAR_HEIGHT, None)
    assert picture
    pid = drawer._process.pid
    if sys.platform == "win32":
        assert priority_class(pid) == 0x4000  # BELOW_NORMAL_PRIORITY_CLASS
    else:
        assert os.getpriority(os.PRIO_PROCESS, pid) == min(os.getpriority(os.PRIO_PROCESS, 0) + 10, 19)
