"""The script runner: runs a user's script in the host and writes its windows."""

import json
import textwrap
from pathlib import Path

import numpy as np
import pytest
from PIL import Image

from headless.layout import TITLE_BAR_HEIGHT
from headless.manifest import MANIFEST
from headless.outputs import picture_name
from headless_runs import run_headless

HELP_SCRIPT = Path(__file__)

PANEL = """
import omni.ui as ui
window = ui.Window({title!r}, width=60, height=40)
with window.frame:
    rect = ui.Rectangle(style={{"background_color": 0xFF336699}})
"""


def run(tmp_path, source, *options, args=()):
    script = tmp_path / "script.py"
    script.write_text(textwrap.dedent(source))
    out = tmp_path / "out"
    return run_headless(script, "--out", str(out), *options, args=args, cwd=tmp_path), out


def pictures_in(out):
    """The names of the files in ``out`` besides the runner's list of them."""
    return sorted(p.name for p in out.iterdir() if p.name != MANIFEST)


def rgba(path):
    with Image.open(path) as image:
        return np.asarray(image.convert("RGBA"))


def test_each_visible_window_is_written_named_after_its_place_and_title(tmp_path):
    done, out = run(
        tmp_path,
        PANEL.format(title="Figure: 05:01:33.151815")
        + """
ui.Window("hidden", width=10, height=10, visible=False)
shown_again = ui.Window("Shown again", width=10, height=10, visible=False)
shown_again.visible = True
""",
    )
    assert done.returncode == 0, done.stderr
    assert pictures_in(out) == ["01-figure-05-01-33-151815.png", "03-shown-again.png"]
    image = rgba(out / "01-figure-05-01-33-151815.png")
    assert image.shape == (40 + TITLE_BAR_HEIGHT, 60, 4)
    assert tuple(image[TITLE_BAR_HEIGHT + 20, 30]) == (0x99, 0x66, 0x33, 255)


def test_the_script_runs_as_main_with_its_folder_on_the_path_and_its_arguments(tmp_path):
    (tmp_path / "helper.py").write_text("VALUE = 'from helper'\n")
    done, _ = run(
        tmp_path,
        """
import sys, helper
print(__name__, helper.VALUE, sys.argv[1:])
""",
        args=["--flag", "x"],
    )
    assert done.returncode == 0, done.stderr
    assert done.stdout == "__main__ from helper ['--flag', 'x']\n"


def test_an_error_is_reported_with_its_traceback_and_the_windows_are_still_written(tmp_path):
    done, out = run(
        tmp_path,
        PANEL.format(title="before the error")
        + """
def feed():
    raise ValueError("bad sample")
feed()
""",
    )
    assert done.returncode == 1
    assert "Traceback (most recent call last):" in done.stderr
    assert 'script.py", line 8, in feed' in done.stderr
    assert "ValueError: bad sample" in done.stderr
    assert "headless/run.py" not in done.stderr
    assert (out / "01-before-the-error.png").is_file()


def test_system_exit_keeps_its_status_and_writes_the_windows(tmp_path):
    done, out = run(tmp_path, PANEL.format(title="w") + "raise SystemExit(3)\n")
    assert done.returncode == 3
    assert (out / "01-w.png").is_file()


def test_titles_never_write_outside_the_output_folder(tmp_path):
    titles = ["../escape", "/tmp/absolute", "..", "a/../../b", "same", "same", ""]
    source = "import omni.ui as ui\n" + "".join(f"ui.Window({title!r}, width=4, height=4)\n" for title in titles)
    done, out = run(tmp_path, source)
    assert done.returncode == 0, done.stderr
    written = pictures_in(out)
    assert written == [
        "01-escape.png",
        "02-tmp-absolute.png",
        "03-window.png",
        "04-a-b.png",
        "05-same.png",
        "06-same.png",
        "07-window.png",
    ]
    assert sorted(p.name for p in tmp_path.iterdir()) == ["out", "script.py"]


@pytest.mark.parametrize(
    "place, title, name",
    [
        (1, "Figure: 05:01:33.151815", "01-figure-05-01-33-151815"),
        (8, "Native figure: live", "08-native-figure-live"),
        (3, "..\\..\\win", "03-win"),
        (4, "...", "04-window"),
        (5, "x" * 300, "05-" + "x" * 80),
        (6, "  Ök (1)-a_b  ", "06-ok-1-a-b"),
        (7, "日本", "07-window"),
        (120, "Training", "120-training"),
    ],
)
def test_picture_names_are_place_and_title_in_lower_case_letters_digits_and_dashes(place, title, name):
    assert picture_name(place, title) == name


FEED = (
    PANEL.format(title="live")
    + """
plot = None
with window.frame:
    with ui.VStack():
        plot = ui.Plot(ui.Type.LINE, 0, 10, 0, width=ui.Percent(100), height=40, style={"color": 0xFF0000FF})
for step in range(1, 31):
    plot.set_data(*([step / 3] * 5))
"""
)


def test_every_n_counts_the_changes_a_user_sees_and_numbers_snapshots_with_zero_padding(tmp_path):
    done, out = run(
        tmp_path,
        FEED
        + """
provider = ui.ByteImageProvider()
camera = ui.Window("camera", width=8, height=8)
with camera.frame:
    ui.ImageWithProvider(provider)
for shade in range(25):
    provider.set_bytes_data([shade * 10, 0, 0, 255] * 4, [2, 2])
    camera.visible = True       # no change of its own
""",
        "--every",
        "10",
    )
    assert done.returncode == 0, done.stderr
    # live: 2 builds + 30 feeds = 32 changes; camera: 1 build + 25 images = 26.
    assert pictures_in(out) == [
        "01-live-0001.png",
        "01-live-0002.png",
        "01-live-0003.png",
        "01-live.png",
        "02-camera-0001.png",
        "02-camera-0002.png",
        "02-camera.png",
    ]
    assert not np.array_equal(rgba(out / "01-live-0001.png"), rgba(out / "01-live-0002.png"))
    # The tenth change of the camera is its ninth image: shade 8.
    assert tuple(rgba(out / "02-camera-0001.png")[TITLE_BAR_HEIGHT + 2, 2]) == (80, 0, 0, 255)


PANEL_OF_TWO_LINES = (
    PANEL.format(title="panel")
    + """
with window.frame:
    with ui.VStack():
        with ui.ZStack():
            first = ui.Plot(ui.Type.LINE, 0, 10, 0, width=ui.Percent(100), height=30, style={"color": 0xFF0000FF})
            second = ui.Plot(ui.Type.LINE, 0, 10, 0, width=ui.Percent(100), height=30, style={"color": 0xFF00FF00})
for step in range(1, 7):
    first.set_data(*([step] * 5))
    second.set_data(*([step] * 5))
"""
)


def test_a_panel_is_one_change_once_all_its_lines_are_fed(tmp_path):
    done, out = run(tmp_path, PANEL_OF_TWO_LINES, "--every", "4")
    assert done.returncode == 0, done.stderr
    # 2 builds + 6 feeds of both lines = 8 changes: snapshots after the 2nd and 6th feed.
    assert pictures_in(out) == ["01-panel-0001.png", "01-panel-0002.png", "01-panel.png"]
    assert np.array_equal(rgba(out / "01-panel-0002.png"), rgba(out / "01-panel.png"))


SLOW_FEED = (
    PANEL.format(title="live")
    + """
import time
with window.frame:
    with ui.VStack():
        plot = ui.Plot(ui.Type.LINE, 0, 10, 0, width=ui.Percent(100), height=40, style={"color": 0xFF0000FF})
for step in range(1, 41):
    plot.set_data(*([step / 4] * 5))
    time.sleep(0.02)
"""
)


def test_animate_writes_a_gif_of_each_changing_window_at_the_script_s_pace(tmp_path):
    done, out = run(tmp_path, SLOW_FEED + "ui.Window('still', width=8, height=8)\n", "--animate", "--fps", "20")
    assert done.returncode == 0, done.stderr
    assert pictures_in(out) == ["01-live.gif", "01-live.png", "02-still.png"]
    with Image.open(out / "01-live.gif") as gif:
        assert gif.size == (60, 40 + TITLE_BAR_HEIGHT)
        durations = []
        for index in range(gif.n_frames):
            gif.seek(index)
            durations.append(gif.info["duration"])
        last = np.asarray(gif.convert("RGBA"))
    # About 0.8 s of feeding, at most 20 frames a second; the GIF lasts from
    # its first frame to the script's end (on a loaded machine, such as the
    # sanitizer run, the first frame may come a good part of that late).
    seconds = sum(durations) / 1000
    assert 0.2 <= seconds <= 3
    assert 4 <= len(durations) <= 20 * seconds + 2
    assert np.array_equal(last, rgba(out / "01-live.png"))


@pytest.mark.parametrize(
    "options, message",
    [
        (["--fps", "5"], "--fps needs --animate"),
        (["--animate", "--fps", "0"], "--fps must be a positive number"),
        (["--animate", "--fps", "inf"], "--fps must be a positive number"),
        (["--every", "0"], "--every must be at least 1"),
    ],
)
def test_bad_recording_options_are_refused(tmp_path, options, message):
    done, out = run(tmp_path, "print('ran')\n", *options)
    assert done.returncode == 2
    assert message in done.stderr
    assert done.stdout == ""


def test_help_says_what_every_counts():
    done = run_headless(HELP_SCRIPT, "--help")
    assert done.returncode == 0
    text = " ".join(done.stdout.split())
    assert "after every N-th change of it (an image shown, a panel fed or replaced" in text
    assert "<name>-0001.png" in text
    assert "--out DIR folder for the pictures (default: headless-out)" in text


def test_the_last_line_counts_every_picture_written(tmp_path):
    done, out = run(tmp_path, SLOW_FEED, "--every", "10", "--animate", "--fps", "20")
    assert done.returncode == 0, done.stderr
    written = pictures_in(out)
    assert written == ["01-live-0001.png", "01-live-0002.png", "01-live-0003.png", "01-live-0004.png"] + [
        "01-live.gif",
        "01-live.png",
    ]
    *listed, last = done.stderr.splitlines()
    assert last == f"headless.run: wrote 6 picture(s) to {out}"
    assert sorted(Path(line.strip()).name for line in listed) == written


def test_the_default_output_folder_is_ignored_by_git():
    root = Path(__file__).resolve().parents[2]
    ignored = [line.strip() for line in (root / ".gitignore").read_text().splitlines()]
    assert "/headless-out/" in ignored


def test_a_missing_script_is_reported(tmp_path):
    done = run_headless(tmp_path / "nope.py", cwd=tmp_path)
    assert done.returncode == 2
    assert "no such script" in done.stderr


def test_a_run_removes_only_what_the_last_run_listed_of_its_own(tmp_path):
    done, out = run(tmp_path, PANEL.format(title="first"))
    assert done.returncode == 0, done.stderr
    assert json.loads((out / MANIFEST).read_text()) == {"written": ["01-first.png"]}
    outside = tmp_path / "outside.png"
    outside.write_text("not in the folder")
    (out / "02-foreign.png").write_text("named like a picture, written by someone else")
    listed = ["01-first.png", "../outside.png", str(outside), "02-missing.png", 3]
    (out / MANIFEST).write_text(json.dumps({"written": listed}))

    done, out = run(tmp_path, PANEL.format(title="second"))
    assert done.returncode == 0, done.stderr
    assert "removed the 1 picture(s) the last run wrote to" in done.stderr
    assert pictures_in(out) == ["01-second.png", "02-foreign.png"]
    assert outside.read_text() == "not in the folder"


def test_a_list_that_cannot_be_read_removes_nothing(tmp_path):
    run(tmp_path, PANEL.format(title="first"))
    out = tmp_path / "out"
    (out / MANIFEST).write_text("{not json")
    done, _ = run(tmp_path, PANEL.format(title="second"))
    assert done.returncode == 0, done.stderr
    assert pictures_in(out) == ["01-first.png", "01-second.png"]
