"""The script's side of capturing: a toolkit listener that leaves whole copies of the windows."""

from __future__ import annotations

import os
import sys
import threading
from typing import Any, Callable, List, Optional

import headless
import omni.ui

from .snapshot import Copy, copy_windows

_TOOLKIT_DIR = os.path.dirname(os.path.abspath(omni.ui.__file__)) + os.sep


def _in_toolkit(frame: Any) -> bool:
    while frame is not None:
        if frame.f_code.co_filename.startswith(_TOOLKIT_DIR):
            return True
        frame = frame.f_back
    return False


class Tap:
    """Listens to the toolkit on the script's thread and leaves whole copies for the renderer.

    Register ``tap.listen`` (with ``tap.failed`` as its ``on_error``) with
    ``headless.listening`` on the thread that
    runs the script (the thread that creates the tap, or the one that calls
    ``attach_to_this_thread``).  ``request()``, ``take()`` and
    ``quiet_copy()`` are for the renderer's thread.

    ``listen`` runs at every toolkit event, so it does as little as it can:
    it counts the event and, only when the renderer has asked for a copy,
    looks at whether this event leaves the windows whole.
    """

    #: Events after which a window is whole and its data consistent ...
    COMPLETING = frozenset({"set_data", "set_bytes_data", "rebuild", "exit", "create", "set"})
    #: ... except a ``set`` of these, which comes before a plot's new data.
    PARTIAL_SETS = frozenset({"scale_min", "scale_max"})

    def __init__(self, on_copy: Optional[Callable[[], None]] = None) -> None:
        self.failures: List[str] = []
        self._on_copy = on_copy
        self._lock = threading.Lock()
        self._slot: Optional[Copy] = None
        self._copied = -1  # version of the newest copy made, on either road
        self._thread = threading.get_ident()

        version = 0
        wanted = False
        completing, partial, open_containers, window_class = (
            self.COMPLETING,
            self.PARTIAL_SETS,
            headless.open_containers,
            omni.ui.Window,
        )

        def listen(op: str, target: Any, detail: Any) -> None:
            nonlocal version, wanted
            version += 1
            if not wanted or op not in completing or open_containers():
                return
            if op == "set" and detail[0] in partial:
                return
            if op == "create" and type(target) is not window_class:
                return
            wanted = False
            self.copy_now()

        def request() -> None:
            nonlocal wanted
            wanted = True

        def current() -> int:
            return version

        self.listen = listen
        self.request = request
        self._current = current

    @property
    def version(self) -> int:
        """The number of toolkit events seen so far."""
        return self._current()

    def attach_to_this_thread(self) -> None:
        """The calling thread is the one that runs the script."""
        self._thread = threading.get_ident()

    # -- script's thread ------------------------------------------------------

    def copy_now(self) -> None:
        """Copy the windows at once; call on the script's thread with the tree whole."""
        copy = copy_windows(self.version)
        with self._lock:
            self._slot = copy
            self._copied = max(self._copied, copy.version)
        if self._on_copy is not None:
            self._on_copy()

    def failed(self, error: Exception) -> None:
        """The ``on_error`` of ``listen``: a copy that failed is reported at the end of the run."""
        self.failures.append(f"copying the windows failed: {error!r}")

    # -- renderer's thread ----------------------------------------------------

    def take(self) -> Optional[Copy]:
        """The copy left since the last take, if any."""
        with self._lock:
            copy, self._slot = self._slot, None
        return copy

    def quiet_copy(self) -> Optional[Copy]:
        """A copy of changes the script's thread has not copied, made from this thread.

        For the renderer once a requested copy did not come for a whole
        frame (the script made no change that completes one).  None when
        nothing is new or the copy could not be proven whole.
        """
        if self.version <= self._copied:
            return None
        return self.consistent_copy()

    def consistent_copy(self) -> Optional[Copy]:
        """Copy the windows from this thread, or None if the script may have changed them meanwhile."""
        version = self.version
        if headless.open_containers() or self._script_in_toolkit():
            return None
        try:
            copy = copy_windows(version)
        except Exception:
            # The tree changed under the copy (a list resized while walked):
            # the copy is dropped like any other torn one.
            return None
        if self.version != version or headless.open_containers() or self._script_in_toolkit():
            return None
        with self._lock:
            self._copied = max(self._copied, version)
        return copy

    def _script_in_toolkit(self) -> bool:
        return _in_toolkit(sys._current_frames().get(self._thread))
