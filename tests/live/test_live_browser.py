"""The live view end to end, as a user sees it in a real headless Chromium."""

from __future__ import annotations

import json
import time

import numpy as np
import pytest

import headless
import omni.ui as ui
from headless.fonts import line_height
from headless.layout import TITLE_BAR_HEIGHT
from live_helpers import sends_ctrl_c

# Each run is ended with Ctrl-C.
pytestmark = sends_ctrl_c

# A native plot panel fed one sample at a time, a window per image, run live.
PANEL_AND_IMAGE = """
import numpy as np
import _data_visualizer

visualizer = _data_visualizer.Visualizer()
panel = visualizer.native_figure("live").add_plot(colors=["#ff0000"], theme="dark")

y, x = np.mgrid[0:480, 0:640]
known = np.stack([x % 256, y % 256, (x * 7 + y * 3) % 256, np.full_like(x, 255)], axis=-1).astype(np.uint8)
visualizer.imshow("known", known)

wait_for_go()
step = 0
while not stopped():
    step += 1
    panel.add_data(step)
    time.sleep(0.02)
"""

PANEL = 'figure[data-title="Native figure: live"]'
IMAGE = 'figure[data-title="Figure: known"]'
LABEL_ROWS = slice(TITLE_BAR_HEIGHT, TITLE_BAR_HEIGHT + line_height())
PLOT_ROWS = slice(TITLE_BAR_HEIGHT + line_height(), TITLE_BAR_HEIGHT + line_height() + 100)


def known_image() -> np.ndarray:
    y, x = np.mgrid[0:480, 0:640]
    return np.stack([x % 256, y % 256, (x * 7 + y * 3) % 256], axis=-1).astype(np.uint8)


class LabelReader:
    """Reads a top label's text back from pixels by matching it against the host's own rendering."""

    def __init__(self, width: int) -> None:
        self.width = width
        self.templates = {}

    def template(self, text: str) -> np.ndarray:
        if text not in self.templates:
            headless.reset()
            window = ui.Window("template", width=self.width, height=line_height())
            with window.frame:
                with ui.VStack():
                    ui.Label(text, width=0, alignment=ui.Alignment.LEFT_TOP)
            picture = np.asarray(headless.render_window(window).convert("RGB"))
            self.templates[text] = picture[LABEL_ROWS]
            headless.reset()
        return self.templates[text]

    def read(self, picture: np.ndarray, candidates) -> str:
        rows = picture[LABEL_ROWS]
        for text in candidates:
            if np.array_equal(rows, self.template(text)):
                return text
        raise AssertionError("the label shows none of the expected texts")


def frame_of(tab, selector: str) -> int:
    return tab.evaluate(f"Number(document.querySelector({json.dumps(selector)})?.dataset.frame || 0)")


def wait_for_frame(tab, selector: str, at_least: int) -> int:
    tab.wait_for(
        f"Number(document.querySelector({json.dumps(selector)})?.dataset.frame || 0) >= {at_least}",
        what=f"frame {at_least} of {selector}",
    )
    return frame_of(tab, selector)


def shows(tab, selector: str, expected: np.ndarray, rows=slice(TITLE_BAR_HEIGHT, None), timeout: float = 30.0) -> None:
    """Wait until the window's picture in the page, below ``rows``' start, equals ``expected``."""
    deadline = time.monotonic() + timeout
    while True:
        picture = np.asarray(tab.screenshot(f"{selector} img"))
        if picture[rows].shape == expected.shape and np.array_equal(picture[rows], expected):
            return
        if time.monotonic() > deadline:
            raise AssertionError(f"{selector} never showed the expected pixels (last shape {picture.shape})")
        time.sleep(0.1)


def line_pixels(picture: np.ndarray) -> set:
    """(x, y) of the red line's pixels in the plot area (antialiased: red well above green and blue)."""
    area = picture[PLOT_ROWS].astype(int)
    red = (area[..., 0] > area[..., 1] + 40) & (area[..., 0] > area[..., 2] + 40)
    ys, xs = np.nonzero(red)
    return set(zip(xs.tolist(), ys.tolist()))


def test_a_fed_panel_moves_its_line_and_label_and_an_image_shows_its_pixels(live_run, chromium):
    run = live_run(PANEL_AND_IMAGE)
    tab = chromium.new_tab(run.url)
    tab.wait_for(f"!!document.querySelector('{IMAGE}')", what="the image window")
    reader = LabelReader(640)

    # The image window shows exactly the array, below the window's title bar.
    wait_for_frame(tab, IMAGE, 1)
    shows(tab, IMAGE, known_image())

    run.start_feeding()
    first = wait_for_frame(tab, PANEL, 3)
    early = np.asarray(tab.screenshot(f"{PANEL} img"))
    wait_for_frame(tab, PANEL, first + 5)
    late = np.asarray(tab.screenshot(f"{PANEL} img"))

    candidates = [str(n) for n in range(1, 5000)]
    early_text, late_text = reader.read(early, candidates), reader.read(late, candidates)
    assert int(late_text) > int(early_text) >= 1
    early_line, late_line = line_pixels(early), line_pixels(late)
    # The line runs across the whole plot both times, and not along the same pixels.
    for line in (early_line, late_line):
        assert len({x for x, _ in line}) >= 0.95 * 640
    assert early_line != late_line

    # A second tab shows the same windows and follows the updates too.
    second = chromium.new_tab(run.url)
    seen = wait_for_frame(second, PANEL, 1)
    shows(second, IMAGE, known_image(), timeout=0)
    wait_for_frame(second, PANEL, seen + 3)
    assert int(reader.read(np.asarray(second.screenshot(f"{PANEL} img")), candidates)) > int(late_text)

    # The script ends: both pages say so and keep the last pictures.
    run.finish_script()
    for page in (tab, second):
        page.wait_for("document.getElementById('status').dataset.state === 'ended'", what="the end")
        assert "has ended (exit status 0)" in page.evaluate("document.getElementById('status').textContent")
        shows(page, IMAGE, known_image(), timeout=0)
    final = np.asarray(tab.screenshot(f"{PANEL} img"))
    assert int(reader.read(final, candidates)) >= int(late_text)

    # Ctrl-C stops the runner; the page says so and still shows the pictures.
    assert run.interrupt() == 0, run.stderr
    tab.wait_for("document.getElementById('status').dataset.state === 'stopped'", what="the stop")
    assert "The runner has stopped." in tab.evaluate("document.getElementById('status').textContent")
    assert np.array_equal(np.asarray(tab.screenshot(f"{PANEL} img")), final)
    second.close()
    tab.close()


FAILING = """
import omni.ui as ui
first = ui.Window("Before the error", width=120, height=60)
with first.frame:
    ui.Rectangle(style={"background_color": 0xFF336699})
later = ui.Window("Shown later", width=80, height=40, visible=False)
with later.frame:
    ui.Rectangle(style={"background_color": 0xFF00FF00})
wait_for_go()
later.visible = True
added = ui.Window("Added later", width=80, height=40)
with added.frame:
    ui.Rectangle(style={"background_color": 0xFFFF0000})

def feed(sample):
    raise ValueError(f"bad sample {sample}")

feed(7)
"""


def test_a_failing_script_shows_its_traceback_and_its_windows(live_run, chromium):
    run = live_run(FAILING)
    tab = chromium.new_tab(run.url)
    wait_for_frame(tab, 'figure[data-title="Before the error"]', 1)
    assert tab.evaluate("document.querySelectorAll('figure.window:not([hidden])').length") == 1

    run.start_feeding()
    tab.wait_for("document.getElementById('status').dataset.state === 'failed'", what="the failure")
    traceback = tab.evaluate(
        "(() => { const t = document.getElementById('traceback'); return t.hidden ? '' : t.textContent; })()"
    )
    assert traceback.startswith("Traceback (most recent call last):")
    assert 'script.py", line' in traceback
    assert "in feed" in traceback
    assert traceback.rstrip().endswith("ValueError: bad sample 7")
    assert "exit status 1" in tab.evaluate("document.getElementById('status').textContent")

    # Every window is on the page in creation order, each showing its colour.
    titles = tab.evaluate(
        "Array.from(document.querySelectorAll('figure.window:not([hidden])')).map(f => f.dataset.title)"
    )
    assert titles == ["Before the error", "Shown later", "Added later"]
    for title, colour in [
        ("Before the error", (0x99, 0x66, 0x33)),
        ("Shown later", (0, 255, 0)),
        ("Added later", (0, 0, 255)),
    ]:
        picture = np.asarray(tab.screenshot(f'figure[data-title="{title}"] img'))
        assert tuple(picture[TITLE_BAR_HEIGHT + 10, 10]) == colour, title
    assert run.interrupt() == 1, run.stderr
    tab.close()


def test_windows_sit_side_by_side_in_a_1280_pixel_browser_and_the_secret_leaves_the_address(live_run, chromium):
    run = live_run(PANEL_AND_IMAGE)
    tab = chromium.new_tab(run.url, width=1280, height=800)
    wait_for_frame(tab, PANEL, 1)
    wait_for_frame(tab, IMAGE, 1)
    boxes = tab.evaluate(
        "[...document.querySelectorAll('figure.window img')].map(i => { const r = i.getBoundingClientRect();"
        " return [r.left, r.top, r.right, r.bottom]; })"
    )
    (left, top, right, bottom), (left2, top2, right2, bottom2) = boxes
    assert top == top2, boxes
    assert right <= left2, boxes
    assert right2 <= 1280, boxes
    assert bottom <= 800, "both windows above the fold"
    assert bottom2 <= 800, "both windows above the fold"
    assert right - left >= 560
    assert (right - left) / (bottom - top) == pytest.approx(640 / (480 + TITLE_BAR_HEIGHT), rel=0.01)
    assert tab.evaluate("location.href") == f"http://127.0.0.1:{run.port}/"
    run.start_feeding()
    run.finish_script()
    tab.wait_for("document.getElementById('status').dataset.state === 'ended'", what="the end")
    assert run.interrupt() == 0, run.stderr
    tab.close()
