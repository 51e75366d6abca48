"""The copies the live view renders are never taken from a half-built or half-changed tree."""

from __future__ import annotations

import sys
import threading
import time

import pytest

import headless
import omni.ui as ui
from headless import freeze, signature
from headless.capture import Tap

LABELS = 6


@pytest.fixture
def fast_switching():
    saved = sys.getswitchinterval()
    sys.setswitchinterval(1e-6)  # hand the interpreter to the other thread as often as it can
    yield
    sys.setswitchinterval(saved)


class ScriptWindows:
    """Windows whose provider lives beside them (windows take no new attributes)."""

    def __init__(self, count: int = 2) -> None:
        self.windows = [ui.Window(f"w{index}", width=60, height=200) for index in range(count)]
        self.providers = [ui.ByteImageProvider() for _ in self.windows]
        for provider in self.providers:
            provider.set_bytes_data([0] * 4, [1, 1])

    def run(self, rounds: int, pause=lambda: None) -> None:
        """Rebuild, feed and relabel every window ``rounds`` times, calling ``pause`` between steps."""
        for generation in range(rounds):
            for window, provider in zip(self.windows, self.providers):
                with window.frame:
                    with ui.VStack():
                        for _ in range(LABELS):
                            ui.Label(f"gen {generation}")
                            pause()  # a script pausing half-way through a build
                        ui.ImageWithProvider(provider)
                pause()
                side = 1 + generation % 7
                provider.set_bytes_data([generation % 256] * (4 * side * (side + 1)), [side, side + 1])
                pause()
                for label in headless.find(window.frame, "Label"):
                    label.text = f"next {generation}"
                    pause()


def check_whole(copy) -> None:
    """Every window of the copy is fully built, its image's pixels fit their size, its labels one round's.

    Labels are rewritten one toolkit call at a time, so a copy between two
    of those calls may show a round's first text beside its second one.
    """
    for key, window in copy.windows:
        if window.frame.shown_child is None:
            continue
        labels = headless.find(window.frame, "Label")
        assert len(labels) == LABELS, f"window {key}: {len(labels)} labels"
        images = headless.find(window.frame, "ImageWithProvider")
        assert len(images) == 1
        assert images[0].provider.is_consistent, images[0].provider.size
        texts = {label.text for label in labels}
        assert len({text.split()[1] for text in texts}) == 1, texts


def test_copies_from_the_serving_thread_are_whole_however_the_threads_interleave(fast_switching):
    script = ScriptWindows()
    tap = Tap()
    copies, stop = [], threading.Event()

    def serve() -> None:
        while not stop.is_set():
            copy = tap.consistent_copy()
            if copy is not None:
                copies.append(copy)

    server = threading.Thread(target=serve)
    with headless.listening(tap.listen):
        server.start()
        try:
            script.run(rounds=150, pause=lambda: time.sleep(0.0001))
        finally:
            stop.set()
            server.join()
    assert copies, "the serving thread never got a copy"
    for copy in copies:
        check_whole(copy)


def test_copies_on_the_script_thread_are_taken_between_toolkit_calls_only():
    script = ScriptWindows()
    copies = []
    tap = Tap(on_copy=lambda: copies.append(tap.take()))
    # Ask for a copy before every event: the tap copies at each one that leaves the windows whole.
    with headless.listening(lambda op, target, detail: tap.request()), headless.listening(tap.listen):
        script.run(rounds=20)
    # Per round and window: the frame closed, the rebuild it reports, the pixels, six labels.
    assert len(copies) == 20 * 2 * (2 + 1 + LABELS)
    for copy in copies:
        check_whole(copy)
    assert {label.text for label in headless.find(copies[-1].windows[1][1].frame, "Label")} == {"next 19"}


def test_a_copy_is_made_only_when_the_renderer_asked_for_one():
    window = ui.Window("asked", width=40, height=40)
    with window.frame:
        label = ui.Label("0")
    tap = Tap()
    with headless.listening(tap.listen):
        label.text = "1"
        assert tap.take() is None
        tap.request()
        label.text = "2"
        label.text = "3"
    copy = tap.take()
    assert headless.find(copy.windows[0][1].frame, "Label")[0].text == "2"
    assert tap.take() is None


def test_a_copy_keeps_what_it_saw_while_the_toolkit_moves_on():
    window = ui.Window("frozen", width=80, height=120)
    provider = ui.ByteImageProvider()
    provider.set_bytes_data([1, 2, 3, 4], [1, 1])
    with window.frame:
        with ui.VStack():
            label = ui.Label("before")
            plot = ui.Plot(ui.Type.LINE, 0, 1, 0.5, 0.5)
            ui.ImageWithProvider(provider)
    twin = freeze(window)
    mark = signature(twin)
    label.text = "after"
    plot.set_data(0.1, 0.9, 0.1)
    plot.scale_max = 2
    provider.set_bytes_data([9] * 8, [2, 1])
    with window.frame:
        ui.Label("rebuilt")
    assert headless.describe(twin.frame)[3][0][0] == "VStack"
    copied_label, copied_plot = headless.find(twin.frame, "Label")[0], headless.find(twin.frame, "Plot")[0]
    assert (copied_label.text, tuple(copied_plot.values), copied_plot.scale_max) == ("before", (0.5, 0.5), 1)
    copied_image = headless.find(twin.frame, "ImageWithProvider")[0]
    assert (copied_image.provider.data, copied_image.provider.size) == (bytes([1, 2, 3, 4]), [1, 1])
    assert signature(twin) == mark
    assert signature(freeze(window)) != mark


def test_no_copy_is_taken_while_the_script_thread_is_inside_a_toolkit_call():
    window = ui.Window("busy", width=40, height=40)
    with window.frame:
        label = ui.Label("idle")
    tap = Tap()
    inside, release = threading.Event(), threading.Event()

    def hold(op, target, detail):
        if target is label and op == "set":
            inside.set()
            release.wait(30)

    def script() -> None:
        tap.attach_to_this_thread()
        with headless.listening(hold):
            label.text = "busy"

    thread = threading.Thread(target=script)
    thread.start()
    try:
        assert inside.wait(30)
        assert tap.consistent_copy() is None
    finally:
        release.set()
        thread.join()
    copy = tap.consistent_copy()
    assert headless.find(copy.windows[0][1].frame, "Label")[0].text == "busy"
