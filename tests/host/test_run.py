"""The script runner: runs a user's script in the host and writes its windows."""

import textwrap

import numpy as np
import pytest
from PIL import Image

from headless.layout import TITLE_BAR_HEIGHT
from headless.run import safe_filename
from headless_runs import run_headless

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


def rgba(path):
    with Image.open(path) as image:
        return np.asarray(image.convert("RGBA"))


def test_each_visible_window_is_written_as_a_png_named_after_its_title(tmp_path):
    done, out = run(tmp_path, PANEL.format(title="Figure: 3") + """
ui.Window("hidden", width=10, height=10, visible=False)
shown_again = ui.Window("shown again", width=10, height=10, visible=False)
shown_again.visible = True
""")
    assert done.returncode == 0, done.stderr
    assert sorted(p.name for p in out.iterdir()) == ["Figure_ 3.png", "shown again.png"]
    image = rgba(out / "Figure_ 3.png")
    assert image.shape == (40 + TITLE_BAR_HEIGHT, 60, 4)
    assert tuple(image[TITLE_BAR_HEIGHT + 20, 30]) == (0x99, 0x66, 0x33, 255)


def test_the_script_runs_as_main_with_its_folder_on_the_path_and_its_arguments(tmp_path):
    (tmp_path / "helper.py").write_text("VALUE = 'from helper'\n")
    done, _ = run(tmp_path, """
import sys, helper
print(__name__, helper.VALUE, sys.argv[1:])
""", args=["--flag", "x"])
    assert done.returncode == 0, done.stderr
    assert done.stdout == "__main__ from helper ['--flag', 'x']\n"


def test_an_error_is_reported_with_its_traceback_and_the_windows_are_still_written(tmp_path):
    done, out = run(tmp_path, PANEL.format(title="before the error") + """
def feed():
    raise ValueError("bad sample")
feed()
""")
    assert done.returncode == 1
    assert "Traceback (most recent call last):" in done.stderr
    assert 'script.py", line 8, in feed' in done.stderr
    assert "ValueError: bad sample" in done.stderr
    assert "headless/run.py" not in done.stderr
    assert (out / "before the error.png").is_file()


def test_system_exit_keeps_its_status_and_writes_the_windows(tmp_path):
    done, out = run(tmp_path, PANEL.format(title="w") + "raise SystemExit(3)\n")
    assert done.returncode == 3
    assert (out / "w.png").is_file()


def test_titles_never_write_outside_the_output_folder(tmp_path):
    titles = ["../escape", "/tmp/absolute", "..", "a/../../b", "same", "same", ""]
    source = "import omni.ui as ui\n" + "".join(
        f"ui.Window({title!r}, width=4, height=4)\n" for title in titles
    )
    done, out = run(tmp_path, source)
    assert done.returncode == 0, done.stderr
    written = sorted(p.name for p in out.iterdir())
    assert written == sorted(
        ["_escape.png", "_tmp_absolute.png", "window.png", "a_._._b.png", "same.png", "same (2).png", "window (2).png"]
    )
    assert sorted(p.name for p in tmp_path.iterdir()) == ["out", "script.py"]


@pytest.mark.parametrize(
    "title, name",
    [
        ("Figure: 09:41:07.250031", "Figure_ 09_41_07.250031"),
        ("Native figure: 1", "Native figure_ 1"),
        ("..\\..\\win", "_._win"),
        ("...", "window"),
        ("x" * 300, "x" * 120),
        ("ok (1)-a_b", "ok (1)-a_b"),
    ],
)
def test_safe_filename(title, name):
    assert safe_filename(title) == name


FEED = PANEL.format(title="live") + """
plot = None
with window.frame:
    with ui.VStack():
        plot = ui.Plot(ui.Type.LINE, 0, 10, 0, width=ui.Percent(100), height=40, style={"color": 0xFF0000FF})
for step in range(1, 31):
    plot.set_data(*([step / 3] * 5))
"""


def test_every_n_updates_writes_numbered_snapshots(tmp_path):
    done, out = run(tmp_path, FEED, "--every", "10")
    assert done.returncode == 0, done.stderr
    names = sorted(p.name for p in out.iterdir())
    # 2 rebuilds + 30 set_data calls = 32 updates: snapshots after 10, 20 and 30.
    assert names == ["live-1.png", "live-2.png", "live-3.png", "live.png"]
    assert not np.array_equal(rgba(out / "live-1.png"), rgba(out / "live-2.png"))


def test_animate_writes_a_gif_of_a_changing_window(tmp_path):
    done, out = run(tmp_path, FEED + "ui.Window('still', width=8, height=8)\n", "--animate", "--every", "4")
    assert done.returncode == 0, done.stderr
    assert sorted(p.name for p in out.iterdir()) == ["live.gif", "live.png", "still.png"]
    with Image.open(out / "live.gif") as gif:
        assert gif.size == (60, 40 + TITLE_BAR_HEIGHT)
        assert gif.n_frames >= 5


def test_a_missing_script_is_reported(tmp_path):
    done = run_headless(tmp_path / "nope.py", cwd=tmp_path)
    assert done.returncode == 2
    assert "no such script" in done.stderr
