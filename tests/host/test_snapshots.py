"""The window snapshot plugin (headless.snapshots), run by pytest itself on a small project of tests."""

from __future__ import annotations

import hashlib
import json
import re
import textwrap

import numpy as np
import pytest
from PIL import Image

from headless.layout import TITLE_BAR_HEIGHT
from headless.snapshots import drawing_versions

# A script of the project under test: one window of two rectangles, the lower
# one's colour and the window's width and title taken from PANEL_* variables.
PANEL_SCRIPT = """
import os
import omni.ui as ui

env = os.environ.get
print("drawing the panel")
if env("PANEL_RAISES"):
    raise RuntimeError("no data for the panel")
window = ui.Window(env("PANEL_TITLE", "panel"), width=int(env("PANEL_WIDTH", "120")), height=60)
with window.frame:
    with ui.VStack():
        ui.Rectangle(height=30, style={"background_color": 0xFF336699})
        ui.Rectangle(height=30, style={"background_color": int(env("PANEL_LOWER", "0xFF224466"), 16)})
if env("PANEL_SECOND"):
    ui.Window("second", width=40, height=20)
"""

TESTS = """
import os
import re
from pathlib import Path

import omni.ui as ui

HERE = Path(__file__).parent


def test_script(window_snapshots):
    window_snapshots.run(HERE / "panel.py")
    window_snapshots.{check}


def test_own_code(window_snapshots):
    with window_snapshots.record():
        window = ui.Window("status", width=80, height=30)
        with window.frame:
            ui.Rectangle(style={{"background_color": int(os.environ.get("STATUS_COLOR", "0xFF224466"), 16)}})
        ui.Window("hidden", width=10, height=10, visible=False)
    with window.frame:  # after the block: not in its pictures
        ui.Rectangle(style={{"background_color": 0xFFFFFFFF}})
    window_snapshots.check()
"""

STORED = "snapshots/test_panel/test_script"
LOWER = (TITLE_BAR_HEIGHT + 30, TITLE_BAR_HEIGHT + 60)  # rows of the lower rectangle


@pytest.fixture
def project(pytester, monkeypatch):
    """A folder with panel.py and test_panel.py; ``project.test(options...)`` runs pytest there."""
    monkeypatch.delenv("PYTEST_ADDOPTS", raising=False)
    for name in ("PANEL_RAISES", "PANEL_TITLE", "PANEL_WIDTH", "PANEL_LOWER", "PANEL_SECOND", "STATUS_COLOR"):
        monkeypatch.delenv(name, raising=False)
    pytester.makefile(".py", panel=textwrap.dedent(PANEL_SCRIPT))

    class Project:
        path = pytester.path

        @staticmethod
        def tests(check: str = "check()") -> None:
            pytester.makepyfile(test_panel=TESTS.format(check=check))

        @staticmethod
        def test(*options: str):
            return pytester.runpytest("-p", "headless.snapshots", "-p", "no:cacheprovider", "-rs", *options)

    Project.tests()
    return Project


def rgba(path) -> np.ndarray:
    with Image.open(path) as picture:
        return np.asarray(picture.convert("RGBA")).astype(int)


def outcomes(result) -> dict:
    found = result.parseoutcomes()
    return {kind: count for kind, count in found.items() if kind in ("passed", "failed", "skipped", "errors")}


def folder_named_in(result) -> str:
    return re.search(r"this run's pictures, the stored ones and their differences: (\S+)", result.stdout.str())[1]


def test_update_stores_the_runners_pictures_and_versions_then_a_run_passes(project):
    stored = project.path / STORED
    updated = project.test("--snapshot-update")
    assert outcomes(updated) == {"passed": 2}
    updated.stdout.fnmatch_lines(
        [
            "*= window snapshots =*",
            f"new: {STORED}/01-panel.png",
            f"versions: {STORED}/versions.json (*)",
            "new: snapshots/test_panel/test_own_code/01-status.png",
            "versions: snapshots/test_panel/test_own_code/versions.json (*)",
        ]
    )
    assert sorted(path.name for path in stored.iterdir()) == ["01-panel.png", "versions.json"]
    assert json.loads((stored / "versions.json").read_text()) == drawing_versions()
    picture = rgba(stored / "01-panel.png")
    assert picture.shape == (TITLE_BAR_HEIGHT + 60, 120, 4)
    assert tuple(picture[TITLE_BAR_HEIGHT + 10, 60]) == (0x99, 0x66, 0x33, 255)
    assert tuple(picture[LOWER[0] + 10, 60]) == (0x66, 0x44, 0x22, 255)
    # record(): the hidden window is left out, and the window as the block left it is stored
    own = project.path / "snapshots/test_panel/test_own_code"
    assert sorted(path.name for path in own.iterdir()) == ["01-status.png", "versions.json"]
    assert tuple(rgba(own / "01-status.png")[TITLE_BAR_HEIGHT + 15, 40]) == (0x66, 0x44, 0x22, 255)

    again = project.test()
    assert outcomes(again) == {"passed": 2}
    assert "= window snapshots =" not in again.stdout.str()


@pytest.mark.parametrize("out_option", [None, "pictures"], ids=["under tmp_path", "--snapshot-out"])
def test_a_changed_window_fails_with_its_rms_and_leaves_the_pictures_in_the_folder_it_names(
    project, monkeypatch, out_option
):
    assert outcomes(project.test("--snapshot-update")) == {"passed": 2}
    monkeypatch.setenv("PANEL_LOWER", "0xFF224488")  # the lower rectangle's red: 0x66 -> 0x88
    options = [] if out_option is None else ["--snapshot-out", out_option]
    result = project.test(*options, "-k", "test_script")
    assert outcomes(result) == {"failed": 1}

    folder = folder_named_in(result)
    if out_option is not None:
        assert folder == str(project.path / "pictures" / "test_panel" / "test_script")
    names = sorted(path.name for path in project.path.joinpath(folder).iterdir())
    assert names == ["01-panel-actual.png", "01-panel-difference.png", "01-panel-expected.png"]
    actual, expected = rgba(f"{folder}/01-panel-actual.png"), rgba(f"{folder}/01-panel-expected.png")
    assert (expected == rgba(project.path / STORED / "01-panel.png")).all()
    assert tuple(actual[LOWER[0] + 10, 60]) == (0x88, 0x44, 0x22, 255)
    changed = (actual != expected).any(axis=-1)
    rms = np.sqrt(((actual - expected) ** 2).mean())
    result.stdout.fnmatch_lines(
        [
            f"the windows of test_script differ from the stored pictures in {STORED}:",
            f"  01-panel: RMS {rms:.3f} is above the tolerance 0 ({changed.sum():,} of {changed.size:,} pixels differ)",
            "this run's pictures, the stored ones and their differences: *",
            "`pytest --snapshot-update` stores this run's pictures",
        ]
    )
    assert changed.sum() == 120 * 30
    assert changed[LOWER[0] : LOWER[1]].all()
    # The difference picture: the changed pixels in colour, everything else grey.
    difference = rgba(f"{folder}/01-panel-difference.png")
    coloured = (difference[..., 0] != difference[..., 1]) | (difference[..., 1] != difference[..., 2])
    assert (coloured == changed).all()
    assert (difference[changed][:, 0] >= 128).all()
    # The stored picture is left as it was.
    assert (rgba(project.path / STORED / "01-panel.png") == expected).all()


def test_update_replaces_changed_pictures_removes_those_no_window_has_and_says_so(project, monkeypatch):
    monkeypatch.setenv("PANEL_SECOND", "1")
    assert outcomes(project.test("--snapshot-update")) == {"passed": 2}
    stored = project.path / STORED
    assert (stored / "02-second.png").is_file()
    monkeypatch.delenv("PANEL_SECOND")
    monkeypatch.setenv("PANEL_LOWER", "0xFF224488")

    before = project.test("-k", "test_script")
    before.stdout.fnmatch_lines(
        ["  01-panel: RMS * is above the tolerance 0 *", "  02-second: a stored picture that no window of this run has"]
    )
    updated = project.test("--snapshot-update")
    assert outcomes(updated) == {"passed": 2}
    updated.stdout.fnmatch_lines(
        [
            "*= window snapshots =*",
            f"changed: {STORED}/01-panel.png (RMS * is above the tolerance 0 (3,600 of 9,840 pixels differ))",
            f"removed: {STORED}/02-second.png",
        ]
    )
    assert "test_own_code" not in updated.stdout.str().split("= window snapshots =")[1]  # unchanged: not listed
    assert sorted(path.name for path in stored.iterdir()) == ["01-panel.png", "versions.json"]
    assert tuple(rgba(stored / "01-panel.png")[LOWER[0] + 10, 60]) == (0x88, 0x44, 0x22, 255)
    assert outcomes(project.test()) == {"passed": 2}
    project.test("--snapshot-update").stdout.fnmatch_lines(["*= window snapshots =*", "no stored picture changed"])


def test_a_window_without_a_stored_picture_fails_with_the_path_expected(project, monkeypatch):
    assert outcomes(project.test("--snapshot-update", "-k", "test_script")) == {"passed": 1}
    monkeypatch.setenv("PANEL_SECOND", "1")
    result = project.test("-k", "test_script")
    assert outcomes(result) == {"failed": 1}
    result.stdout.fnmatch_lines(
        [
            f"the windows of test_script differ from the stored pictures in {STORED}:",
            f"  02-second: no stored picture {STORED}/02-second.png",
            "this run's pictures, the stored ones and their differences: *",
        ]
    )
    assert "01-panel:" not in result.stdout.str()
    folder = project.path / folder_named_in(result)
    assert sorted(path.name for path in folder.iterdir()) == ["02-second-actual.png"]
    # A test whose pictures were never stored fails the same way.
    project.test("-k", "test_own_code").stdout.fnmatch_lines(
        ["  01-status: no stored picture snapshots/test_panel/test_own_code/01-status.png"]
    )


@pytest.mark.parametrize("options", [[], ["--snapshot-update"]], ids=["check", "update"])
def test_a_script_that_raises_fails_the_test_with_its_output_and_stores_nothing(project, monkeypatch, options):
    monkeypatch.setenv("PANEL_RAISES", "1")
    result = project.test("-k", "test_script", *options)
    assert outcomes(result) == {"failed": 1}
    result.stdout.fnmatch_lines(
        [
            "*panel.py failed (exit status 1); its output:",
            "drawing the panel",
            "Traceback (most recent call last):",
            '  File "*panel.py", line 7, in <module>',
            "RuntimeError: no data for the panel",
            "headless.run: the script raised RuntimeError; writing the windows as they are",
        ]
    )
    assert "is above the tolerance" not in result.stdout.str()
    assert "no stored picture snapshots" not in result.stdout.str()
    assert not (project.path / "snapshots").exists()


# (the lower rectangle's new colour, tolerance, outcome): its 3,600 of 9,840
# pixels change in one sample by 4 levels (RMS 1.21) or by 34 (RMS 10.28).
TOLERANCES = [
    ("0xFF224466", 0.0, "passed"),
    ("0xFF22446A", 0.0, "failed"),
    ("0xFF22446A", 1.2, "failed"),
    ("0xFF22446A", 1.25, "passed"),
    ("0xFF224488", 2.0, "failed"),
    ("0xFF224488", 10.3, "passed"),
]


@pytest.mark.parametrize("color, tolerance, outcome", TOLERANCES)
def test_a_tolerance_lets_a_change_pass_up_to_that_rms(project, monkeypatch, color, tolerance, outcome):
    project.tests(f"check(tolerance={tolerance})")
    assert outcomes(project.test("--snapshot-update", "-k", "test_script")) == {"passed": 1}
    monkeypatch.setenv("PANEL_LOWER", color)
    result = project.test("-k", "test_script")
    assert outcomes(result) == {outcome: 1}
    if outcome == "failed":
        result.stdout.fnmatch_lines([f"  01-panel: RMS *.* is above the tolerance {tolerance:g} (3,600 of 9,840 *"])


def test_a_window_of_another_size_fails_with_both_sizes(project, monkeypatch):
    assert outcomes(project.test("--snapshot-update", "-k", "test_script")) == {"passed": 1}
    monkeypatch.setenv("PANEL_WIDTH", "130")
    result = project.test("-k", "test_script")
    result.stdout.fnmatch_lines([f"  01-panel: the picture is 130x{TITLE_BAR_HEIGHT + 60}, the stored one 120x82"])
    folder = project.path / folder_named_in(result)
    assert sorted(path.name for path in folder.iterdir()) == ["01-panel-actual.png", "01-panel-expected.png"]


def test_pictures_drawn_with_other_versions_skip_the_test_unless_strict(project, monkeypatch):
    assert outcomes(project.test("--snapshot-update", "-k", "test_script")) == {"passed": 1}
    versions_file = project.path / STORED / "versions.json"
    running = drawing_versions()
    versions_file.write_text(json.dumps(dict(running, Pillow="2.0.0")))

    skipped = project.test("-k", "test_script")
    assert outcomes(skipped) == {"skipped": 1}
    skipped.stdout.fnmatch_lines(
        [
            f"SKIPPED * test_script: the stored pictures were drawn with Pillow 2.0.0; this run has Pillow "
            f"{running['Pillow']} (--snapshot-strict compares them anyway)"
        ]
    )
    assert outcomes(project.test("-k", "test_script", "--snapshot-strict")) == {"passed": 1}
    monkeypatch.setenv("PANEL_LOWER", "0xFF224488")
    strict = project.test("-k", "test_script", "--snapshot-strict")
    assert outcomes(strict) == {"failed": 1}
    strict.stdout.fnmatch_lines(
        ["  01-panel: RMS *", "  the stored pictures were drawn with Pillow 2.0.0; this run has Pillow *"]
    )
    # Updating draws the pictures again and records the running versions.
    project.test("--snapshot-update", "-k", "test_script").stdout.fnmatch_lines(
        [f"changed: {STORED}/01-panel.png *", f"versions: {STORED}/versions.json (*Pillow {running['Pillow']}*)"]
    )
    assert json.loads(versions_file.read_text()) == running
    assert outcomes(project.test("-k", "test_script")) == {"passed": 1}


@pytest.mark.parametrize(
    "names",
    [
        '{"Panel at *": "panel"}',
        '{1: "panel"}',
        '{re.compile(r"^Panel at \\d"): "panel"}',
        '{"01-panel-at-*": "panel"}',
    ],
    ids=["title glob", "place", "regular expression", "picture name glob"],
)
def test_a_window_whose_title_changes_is_stored_under_the_name_given_and_compared_below_its_title(
    project, monkeypatch, names
):
    project.tests(f"check(names={names})")
    monkeypatch.setenv("PANEL_TITLE", "Panel at 16:55:21.280807")
    assert outcomes(project.test("--snapshot-update", "-k", "test_script")) == {"passed": 1}
    assert sorted(path.name for path in (project.path / STORED).iterdir()) == ["01-panel.png", "versions.json"]
    monkeypatch.setenv("PANEL_TITLE", "Panel at 17:02:44.000001")
    assert outcomes(project.test("-k", "test_script")) == {"passed": 1}

    monkeypatch.setenv("PANEL_LOWER", "0xFF224488")
    result = project.test("-k", "test_script")
    # Only the pixels below the title bar are compared (and highlighted).
    result.stdout.fnmatch_lines(["  01-panel: RMS * is above the tolerance 0 (3,600 of 7,200 pixels differ)"])
    difference = rgba(project.path / folder_named_in(result) / "01-panel-difference.png")
    coloured = (difference[..., 0] != difference[..., 1]) | (difference[..., 1] != difference[..., 2])
    assert coloured.sum() == 3600
    assert coloured[LOWER[0] : LOWER[1]].all()


@pytest.mark.parametrize(
    "call, message",
    [
        ("check(tolerance=-1)", "ValueError: tolerance is an RMS of 0 to 255, not -1"),
        ("check(names={'panel': 3})", "TypeError: names gives each window a name (str), not int"),
        ("check(names={None: 'x'})", "TypeError: a key of names is a title pattern, a regular expression *"),
        ("check(); window_snapshots.check()", "RuntimeError: the windows of test_script are checked already; *"),
    ],
)
def test_a_mistaken_check_fails_with_a_message_that_says_why(project, call, message):
    project.tests(call)
    assert outcomes(project.test("--snapshot-update", "-k", "test_script")) == {"failed": 1}
    result = project.test("-k", "test_script")
    result.stdout.fnmatch_lines([f"E *{message}"])
    assert "never called check()" not in result.stdout.str()


def test_arguments_before_the_separator_are_runner_options(pytester):
    from headless.snapshots import runner_arguments

    assert runner_arguments(["--", "300"]) == ["--", "300"]
    assert runner_arguments(["--every", "2", "--", "--every"]) == ["--every", "2", "--", "--every"]
    with pytest.raises(
        ValueError, match=r"run\(\) takes the runner's --every N, then '--' .*; '300' comes before '--'"
    ):
        runner_arguments(["300"])
    with pytest.raises(TypeError, match="args is a list of strings, not str"):
        runner_arguments("-- 300")


def test_the_runners_snapshots_along_the_way_are_checked_too(project, monkeypatch):
    pytester_path = project.path
    (pytester_path / "steps.py").write_text(
        textwrap.dedent(
            """
            import os
            import omni.ui as ui

            window = ui.Window("steps", width=40, height=20)
            for shade in (0x40, 0x80, int(os.environ.get("LAST_SHADE", "0xC0"), 16)):
                with window.frame:
                    ui.Rectangle(style={"background_color": 0xFF000000 | shade})
            """
        )
    )
    (pytester_path / "test_steps.py").write_text(
        textwrap.dedent(
            """
            from pathlib import Path

            def test_steps(window_snapshots):
                window_snapshots.run(Path(__file__).parent / "steps.py", args=["--every", "1"])
                window_snapshots.check()
            """
        )
    )
    assert outcomes(project.test("--snapshot-update", "test_steps.py")) == {"passed": 1}
    stored = sorted(path.name for path in (pytester_path / "snapshots/test_steps/test_steps").iterdir())
    assert stored == ["01-steps-0001.png", "01-steps-0002.png", "01-steps-0003.png", "01-steps.png", "versions.json"]
    monkeypatch.setenv("LAST_SHADE", "0xC4")
    result = project.test("test_steps.py")
    result.stdout.fnmatch_lines(["  01-steps: RMS *", "  01-steps-0003: RMS *"])
    assert "01-steps-0001:" not in result.stdout.str()


def test_windows_recorded_but_never_checked_are_reported(project):
    project.tests("folder  # no check")
    result = project.test("-k", "test_script")
    assert outcomes(result) == {"passed": 1}
    result.stdout.fnmatch_lines(
        ["*PytestWarning: test_panel.py::test_script recorded windows but never called check()"]
    )


@pytest.mark.parametrize(
    "call, lines",
    [
        (
            'run(HERE / "slow.py", timeout=2)',
            ["*slow.py did not end within 2 s; its output:", "started, now waiting"],
        ),
        ('run("nowhere.py")', ["no such script: nowhere.py (looked for */nowhere.py, */nowhere.py)"]),
    ],
    ids=["hangs", "missing"],
)
def test_a_script_that_hangs_or_is_missing_fails_the_test_saying_so(project, call, lines):
    (project.path / "slow.py").write_text('import time\nprint("started, now waiting", flush=True)\ntime.sleep(60)\n')
    (project.path / "test_slow.py").write_text(
        f"from pathlib import Path\nHERE = Path(__file__).parent\n\n"
        f"def test_slow(window_snapshots):\n    window_snapshots.{call}\n"
    )
    result = project.test("test_slow.py")
    assert outcomes(result) == {"failed": 1}
    result.stdout.fnmatch_lines(lines)


CAMERAS = """
import pytest
import omni.ui as ui


def show(window_snapshots, title):
    with window_snapshots.record():
        ui.Window(title, width=40, height=20)
    window_snapshots.check()


TITLES = {"cam/left": "cam a", "cam:left": "cam b", "cam-left": "cam c"}


@pytest.mark.parametrize("camera", list(TITLES))
def test_cam(window_snapshots, camera):
    show(window_snapshots, "figure " + TITLES[camera])


class TestOuter:
    class TestPanel:
        def test_panel(self, window_snapshots):
            show(window_snapshots, "inner")


class TestPanel:
    def test_panel(self, window_snapshots):
        show(window_snapshots, "outer")
"""


def short_hash(test_id: str) -> str:
    return hashlib.sha256(test_id.encode("utf-8")).hexdigest()[:8]


def test_every_test_has_a_folder_of_its_own_and_an_update_removes_no_other_tests_picture(project):
    (project.path / "test_cameras.py").write_text(textwrap.dedent(CAMERAS))
    updated = project.test("--snapshot-update", "test_cameras.py")
    assert outcomes(updated) == {"passed": 5}
    assert "removed:" not in updated.stdout.str()
    stored = project.path / "snapshots" / "test_cameras"
    folders = {folder.name: sorted(path.name for path in folder.glob("*.png")) for folder in stored.iterdir()}
    assert folders == {
        # A name that is safe in a file name is the folder's name; another is made safe, and the
        # exact name's hash tells it from the others made safe the same way.
        f"test_cam[cam-left]~{short_hash('test_cam[cam/left]')}": ["01-figure-cam-a.png"],
        f"test_cam[cam-left]~{short_hash('test_cam[cam:left]')}": ["01-figure-cam-b.png"],
        "test_cam[cam-left]": ["01-figure-cam-c.png"],
        "TestOuter.TestPanel.test_panel": ["01-inner.png"],
        "TestPanel.test_panel": ["01-outer.png"],
    }
    assert outcomes(project.test("test_cameras.py")) == {"passed": 5}
    again = project.test("--snapshot-update", "test_cameras.py")
    again.stdout.fnmatch_lines(["*= window snapshots =*", "no stored picture changed"])


def test_two_tests_whose_folders_differ_only_in_case_fail_naming_both(project):
    differ_in_case = {'"cam/left"': '"cam-left"', '"cam-left": "cam c"': '"CAM-left": "cam c"'}
    source = CAMERAS
    for old, new in differ_in_case.items():
        source = source.replace(old, new, 1)
    (project.path / "test_cameras.py").write_text(textwrap.dedent(source))
    result = project.test("--snapshot-update", "test_cameras.py::test_cam")
    assert outcomes(result) == {"passed": 2, "errors": 1}
    assert (
        "test_cameras.py::test_cam[CAM-left] would store its pictures in the folder of "
        "test_cameras.py::test_cam[cam-left] on a file system that ignores case "
        "(snapshots/test_cameras/test_cam[cam-left]): give one of them another name"
    ) in result.stdout.lines
    stored = project.path / "snapshots" / "test_cameras"
    assert sorted(path.name for path in (stored / "test_cam[cam-left]").glob("*.png")) == ["01-figure-cam-a.png"]
    # by its listed name: where case is ignored, the path names the other test's folder
    assert "test_cam[CAM-left]" not in [path.name for path in stored.iterdir()]


def flipped_in_the_middle(data: bytes) -> bytes:
    middle = len(data) // 2
    return data[:middle] + bytes([data[middle] ^ 0xFF]) + data[middle + 1 :]


@pytest.mark.parametrize(
    "damage, reason",
    [
        (lambda data: data[:100], "image file is truncated"),
        (flipped_in_the_middle, "* data stream *"),  # Pillow's words depend on the byte
        (lambda data: b"", "not a picture Pillow can read"),
        (lambda data: b"<<<<<<< HEAD\n=======\n>>>>>>> theirs\n", "not a picture Pillow can read"),
    ],
    ids=["truncated", "a byte changed", "empty", "merge markers"],
)
def test_a_stored_picture_that_cannot_be_read_fails_the_check_and_an_update_replaces_it(project, damage, reason):
    assert outcomes(project.test("--snapshot-update", "-k", "test_script")) == {"passed": 1}
    path = project.path / STORED / "01-panel.png"
    good = path.read_bytes()
    path.write_bytes(damage(good))
    cannot_be_read = (
        f"  01-panel: the stored picture {STORED}/01-panel.png cannot be read ({reason}); "
        "`pytest --snapshot-update` replaces it"
    )

    result = project.test("-k", "test_script")
    assert outcomes(result) == {"failed": 1}
    result.stdout.fnmatch_lines(
        [f"the windows of test_script differ from the stored pictures in {STORED}:", cannot_be_read]
    )
    assert "Error" not in result.stdout.str()  # no traceback
    assert sorted(path.name for path in (project.path / folder_named_in(result)).iterdir()) == ["01-panel-actual.png"]
    # Not skipped as a picture of other versions: it is no picture at all.
    versions = project.path / STORED / "versions.json"
    versions.write_text(json.dumps(dict(drawing_versions(), Pillow="2.0.0")))
    other = project.test("-k", "test_script")
    assert outcomes(other) == {"failed": 1}
    other.stdout.fnmatch_lines([cannot_be_read])

    updated = project.test("--snapshot-update", "-k", "test_script")
    assert outcomes(updated) == {"passed": 1}
    updated.stdout.fnmatch_lines([f"replaced: {STORED}/01-panel.png (it could not be read: {reason})"])
    assert path.read_bytes() == good
    assert outcomes(project.test("-k", "test_script")) == {"passed": 1}


def test_a_stored_versions_file_that_cannot_be_read_fails_the_check_and_an_update_replaces_it(project):
    assert outcomes(project.test("--snapshot-update", "-k", "test_script")) == {"passed": 1}
    versions = project.path / STORED / "versions.json"
    versions.write_text('{"matplotlib": ')
    result = project.test("-k", "test_script")
    assert outcomes(result) == {"failed": 1}
    result.stdout.fnmatch_lines(
        [f"{STORED}/versions.json cannot be read (Expecting value: *); `pytest --snapshot-update` replaces it"]
    )
    updated = project.test("--snapshot-update", "-k", "test_script")
    assert outcomes(updated) == {"passed": 1}
    updated.stdout.fnmatch_lines([f"versions: {STORED}/versions.json (*)"])
    assert json.loads(versions.read_text()) == drawing_versions()


@pytest.mark.parametrize(
    "title, glob, name",
    [
        ("Figure: {time}", "Figure: *", "figure"),
        ("Figure3D: {time}", "Figure3D: *", "figure3d"),
        ("Native figure: {time}", "Native figure: *", "native-figure"),
    ],
)
def test_a_window_titled_with_the_time_of_day_is_told_how_to_get_a_fixed_name(project, monkeypatch, title, glob, name):
    monkeypatch.setenv("PANEL_TITLE", title.format(time="16:55:21.280807"))
    updated = project.test("--snapshot-update", "-k", "test_script")
    first = f"01-{name}-16-55-21-280807"
    fixed = f'check(names={{"{glob}": "{name}"}})'
    updated.stdout.fnmatch_lines([f"new: {STORED}/{first}.png (its title holds the time of day: name it with {fixed})"])
    monkeypatch.setenv("PANEL_TITLE", title.format(time="17:02:44"))
    result = project.test("-k", "test_script")
    assert outcomes(result) == {"failed": 1}
    result.stdout.fnmatch_lines(
        [
            f"the windows of test_script differ from the stored pictures in {STORED}:",
            f"  {first}: a stored picture that no window of this run has",
            f"  01-{name}-17-02-44: no stored picture {STORED}/01-{name}-17-02-44.png",
            f"window 01 is named after the time of day in its title, {title.format(time='17:02:44')!r}, "
            "which changes from run to run: give it a fixed name, "
            f"{fixed} stores it as 01-{name}.png, or make the figure with an identifier in the script, "
            'viz.figure("loss").plot(...) for viz.plot(...)',
        ]
    )
    project.tests(f"check(names={{{glob!r}: {name!r}}})")
    assert outcomes(project.test("--snapshot-update", "-k", "test_script")) == {"passed": 1}
    assert sorted(path.name for path in (project.path / STORED).iterdir()) == [f"01-{name}.png", "versions.json"]


def test_a_stored_picture_no_window_has_says_how_windows_get_fixed_names(project, monkeypatch):
    monkeypatch.setenv("PANEL_TITLE", "panel 1")
    assert outcomes(project.test("--snapshot-update", "-k", "test_script")) == {"passed": 1}
    monkeypatch.setenv("PANEL_TITLE", "panel 2")
    result = project.test("-k", "test_script")
    result.stdout.fnmatch_lines(
        [
            "  01-panel-1: a stored picture that no window of this run has",
            "  01-panel-2: no stored picture *",
            "a window whose title changes from run to run needs a fixed name: "
            'check(names={"<title glob>": "<name>"}) stores it as <place>-<name>.png',
        ]
    )
