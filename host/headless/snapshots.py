"""A pytest plugin: the windows of a test against pictures stored beside the test file.

Enable it with ``pytest -p headless.snapshots`` (``host/`` on ``sys.path``) or
in the top ``conftest.py`` with ``pytest_plugins = ["headless.snapshots"]``.
It needs the headless host and Pillow, nothing else.  The fixture
``window_snapshots``::

    def test_dashboard(window_snapshots):
        window_snapshots.run("examples/dashboard.py", args=["--", "300"])  # a script, in a fresh headless host
        window_snapshots.check()        # every visible window against the stored pictures

    def test_my_panel(window_snapshots):
        with window_snapshots.record():  # or code of the test itself, in this interpreter
            my_extension.show_status()
        window_snapshots.check(tolerance=2.0)

- ``run(script, args=...)`` runs ``python -m headless.run script`` in a new
  process; ``args`` is the rest of the runner's command line: ``--every N``
  (its snapshots are checked too), then ``--`` and the script's arguments.
  The pictures are the runner's.  A script that fails (exit status,
  exception) fails the test with the script's output.
- ``record()`` draws the windows visible when its block ends: those the
  test made and those the block changed, also a window made before the
  test (a figure of a module-level Visualizer), so the order the tests run
  in does not matter.  The fixture starts each test with a fresh headless
  host, so places count from 01: the windows made before the block first,
  then the others in the order the block made or first changed them.
- ``check(tolerance=0, names=None)`` compares each picture with
  ``snapshots/<test file stem>/<test name>/<place>-<title>.png`` beside the
  test file, named as the runner names its pictures.  The test name is its
  classes and name joined by dots (``TestPanel.test_cam[left]``); where that
  has characters a file name cannot safely hold, they become dashes and a
  hash of the exact name follows (``test_cam[cam-left]~000a6d82`` for
  ``test_cam[cam/left]``), so that two tests never share a folder.  Two
  tests of one run whose folders differ only in case (one folder where case
  is ignored) fail, naming both.  The comparison: sizes first, then the
  root mean square of the differences of the RGBA samples (0 to 255) against
  ``tolerance``; 0 asks for equal pixels (the headless renderer is
  deterministic on one machine).  On a difference the test fails with each
  window's name, the size or RMS found and the tolerance, and writes this
  run's picture, the stored one and a difference picture (changed pixels
  highlighted) into a folder it names: under the test's ``tmp_path``, or
  ``--snapshot-out DIR``.  A stored picture missing, or one no window has,
  fails the test too, and so does one that cannot be read (cut short,
  changed): the failure names the file, and ``--snapshot-update`` replaces
  it.
- ``names`` gives windows fixed names, for titles that change from run to
  run (a figure named after the time of day): ``{pattern: name}``, the
  pattern a window's title or picture name as a glob (``"Figure: *"``), a
  compiled regular expression searched in the title, or the window's place
  (an ``int``).  The first that matches names the picture
  ``<place>-<name>``; such a window is compared below its title bar, which
  shows the changing title.  A failure with a stored picture no window has
  says so, with the ``names`` for a window of the run titled with the time
  of day; ``--snapshot-update`` says it of such a new picture.
- The pictures depend on the versions that drew them: matplotlib (charts),
  Pillow and its FreeType (the renderer's text), and on the platform (its
  floating point).  They are stored in ``versions.json`` beside the
  pictures; when the running ones differ, the test is skipped with both,
  unless ``--snapshot-strict`` (compare anyway).
- ``pytest --snapshot-update`` writes the pictures of the tests that ran,
  replaces those that changed (beyond the tolerance), removes those no
  window has, records the versions, and lists what it changed at the end.
"""

from __future__ import annotations

import contextlib
import fnmatch
import hashlib
import json
import math
import os
import platform
import re
import subprocess
import sys
import warnings
from dataclasses import dataclass
from pathlib import Path
from typing import Any, Dict, Iterator, List, Mapping, Optional, Sequence, Tuple, Union

import pytest
from PIL import Image, UnidentifiedImageError

import headless

from .comparison import Comparison, compare, difference_picture
from .layout import TITLE_BAR_HEIGHT
from .outputs import picture_name, title_slug, window_touched

HOST_DIR = Path(__file__).resolve().parents[1]
SNAPSHOTS_DIR = "snapshots"
VERSIONS_FILE = "versions.json"
#: Seconds a script may run before the test fails.
DEFAULT_TIMEOUT = 300.0
UPDATE_HINT = "`pytest --snapshot-update` stores this run's pictures"
REPLACE_HINT = "`pytest --snapshot-update` replaces it"
FIXED_NAME_HINT = (
    "a window whose title changes from run to run needs a fixed name: "
    'check(names={"<title glob>": "<name>"}) stores it as <place>-<name>.png'
)
_UPDATES = pytest.StashKey[List[str]]()
#: Each snapshot folder of this session by its name case-folded, with the test it belongs to.
_FOLDERS = pytest.StashKey[Dict[str, Tuple[Path, str]]]()
_UNSAFE_IN_NAME = re.compile(r"[^A-Za-z0-9_.,=+\[\]-]+")
#: Between a folder name made safe and the hash of the test's exact name; never in a safe name.
_HASH_MARK = "~"
_HASH_DIGITS = 8
#: The time of day a figure made without an identifier is titled with.
_TIME_OF_DAY = re.compile(r"\b\d\d:\d\d:\d\d(?:\.\d{6})?\b")

NamePattern = Union[str, int, "re.Pattern[str]"]


def pytest_addoption(parser: pytest.Parser) -> None:
    group = parser.getgroup("window snapshots", "headless host windows against stored pictures")
    group.addoption(
        "--snapshot-update",
        action="store_true",
        help="write the stored pictures of the tests that run (new, changed, removed) and their versions",
    )
    group.addoption(
        "--snapshot-out",
        metavar="DIR",
        help="write the pictures of failed window checks into DIR/<test file stem>/<test name> "
        "(default: the test's tmp_path)",
    )
    group.addoption(
        "--snapshot-strict",
        action="store_true",
        help="compare stored pictures drawn with other versions of matplotlib, Pillow or FreeType "
        "instead of skipping the test",
    )


def pytest_configure(config: pytest.Config) -> None:
    config.stash[_UPDATES] = []
    config.stash[_FOLDERS] = {}


def pytest_report_header(config: pytest.Config) -> str:
    return "window snapshots: drawing with " + _listed(drawing_versions())


def pytest_terminal_summary(terminalreporter: Any, exitstatus: int, config: pytest.Config) -> None:
    if not config.getoption("snapshot_update"):
        return
    terminalreporter.section("window snapshots")
    updates = config.stash.get(_UPDATES, [])
    for line in updates or ["no stored picture changed"]:
        terminalreporter.line(line)


def drawing_versions() -> Dict[str, str]:
    """The versions the pictures depend on, by name, and the platform: its floating point can move a pixel."""
    import PIL
    from PIL import features

    return {
        "matplotlib": _distribution_version("matplotlib"),
        "Pillow": PIL.__version__,
        "FreeType": features.version("freetype2") or "not available",
        "platform": f"{sys.platform} {platform.machine()}",
    }


def _distribution_version(name: str) -> str:
    if sys.version_info >= (3, 8):
        from importlib import metadata
    else:  # pytest brings the backport
        import importlib_metadata as metadata
    try:
        return metadata.version(name)
    except metadata.PackageNotFoundError:
        return "not installed"


def _listed(versions: Mapping[str, str]) -> str:
    return ", ".join(f"{name} {version}" for name, version in versions.items())


@dataclass
class Picture:
    """One picture of a window: its window's place, title and picture name; ``suffix`` of a snapshot."""

    place: int
    title: str
    window_name: str
    image: Image.Image
    suffix: str = ""

    @property
    def name(self) -> str:
        return self.window_name + self.suffix


@dataclass
class Settings:
    update: bool
    strict: bool
    out: Optional[Path]

    @classmethod
    def of(cls, config: pytest.Config) -> "Settings":
        out = config.getoption("snapshot_out")
        return cls(
            update=bool(config.getoption("snapshot_update")),
            strict=bool(config.getoption("snapshot_strict")),
            out=None if out is None else Path(config.invocation_params.dir, out),
        )


@pytest.fixture
def window_snapshots(request: pytest.FixtureRequest, tmp_path: Path) -> Iterator["WindowSnapshots"]:
    """Record a test's windows (``run`` a script, or ``record`` this test's code) and ``check`` them."""
    headless.reset()
    snapshots = WindowSnapshots(request, tmp_path)
    yield snapshots
    headless.reset()
    if snapshots.recorded is not None and not snapshots.checked:
        warnings.warn(
            pytest.PytestWarning(f"{request.node.nodeid} recorded windows but never called check()"), stacklevel=1
        )


class WindowSnapshots:
    """The ``window_snapshots`` fixture of one test."""

    def __init__(self, request: pytest.FixtureRequest, tmp_path: Path) -> None:
        self._request = request
        self._config = request.config
        self._settings = Settings.of(request.config)
        self._tmp_path = tmp_path
        self._runs = 0
        test_file = Path(str(request.node.path))
        self.test_name = _test_name(request)
        #: Where this test's pictures are stored.
        self.folder = test_file.parent / SNAPSHOTS_DIR / test_file.stem / self.test_name
        self._claim_folder(request.node.nodeid)
        #: The pictures of the last ``run`` or ``record``, None before either.
        self.recorded: Optional[List[Picture]] = None
        self.checked = False

    def _claim_folder(self, test_id: str) -> None:
        """Fail a test whose folder another test of this session has: an update would remove its pictures."""
        folders = self._config.stash.setdefault(_FOLDERS, {})
        key = str(self.folder).casefold()
        owner = folders.setdefault(key, (self.folder, test_id))
        if owner[1] == test_id:
            return
        # as text: Windows paths compare equal whatever their case
        where = "" if str(owner[0]) == str(self.folder) else " on a file system that ignores case"
        pytest.fail(
            f"{test_id} would store its pictures in the folder of {owner[1]}{where} "
            f"({_shown(owner[0])}): give one of them another name",
            pytrace=False,
        )

    # Recording
    def run(
        self,
        script: Union[str, "os.PathLike[str]"],
        args: Sequence[str] = (),
        *,
        cwd: Union[None, str, "os.PathLike[str]"] = None,
        env: Optional[Mapping[str, str]] = None,
        timeout: float = DEFAULT_TIMEOUT,
    ) -> None:
        """Run ``script`` in a fresh headless host in a new process and keep the pictures the runner writes."""
        path = self._script_path(script)
        runner_args = runner_arguments(args)
        self._runs += 1
        out = self._tmp_path / f"window-snapshots-run-{self._runs}"
        out.mkdir(parents=True, exist_ok=True)
        listing = out.with_suffix(".json")
        command = [sys.executable, "-m", "headless._snapshot_run", str(listing), str(path), "--out", str(out)]
        shown = _shown(path)
        try:
            done = subprocess.run(
                command + runner_args,
                cwd=None if cwd is None else str(cwd),
                env=_environment(env),
                stdout=subprocess.PIPE,
                stderr=subprocess.STDOUT,
                timeout=timeout,
            )
        except subprocess.TimeoutExpired as expired:
            output = _text(expired.output)
            pytest.fail(f"{shown} did not end within {timeout:g} s; its output:\n{output}", pytrace=False)
        output = _text(done.stdout)
        if done.returncode != 0:
            pytest.fail(f"{shown} failed (exit status {done.returncode}); its output:\n{output}", pytrace=False)
        if not listing.is_file():
            pytest.fail(f"{shown} ended before the runner listed its windows; its output:\n{output}", pytrace=False)
        sys.stdout.write(output)  # shown with the test's report if it fails later
        windows = {entry["place"]: entry for entry in json.loads(listing.read_text(encoding="utf-8"))}
        self.recorded = [_picture_file(path, windows) for path in sorted(out.glob("*.png"))]
        self.checked = False

    @contextlib.contextmanager
    def record(self) -> Iterator[None]:
        """Inside the block, this test's own code; the windows visible when it ends are drawn then.

        The windows are those the test made and those the block changed, also when the window was
        made before the test (a module-level Visualizer's figure): the ones made before the block
        first, then the others in the order the block first made or changed them, so that the
        order the tests run in does not change a window's place."""
        made_before = headless.windows()
        touched: List[Any] = []

        def listen(op: str, target: Any, detail: Any) -> None:
            window = window_touched(op, target)
            if window is not None and not _among(window, made_before) and not _among(window, touched):
                touched.append(window)

        with headless.listening(listen):
            yield
        alive = headless.windows()
        kept = [window for window in made_before if _among(window, alive)]
        pictures = []
        for key, window in enumerate(kept + [window for window in touched if not window.destroyed]):
            if not window.visible:
                continue
            name = picture_name(key + 1, window.title)
            try:
                image = headless.render_window(window)
            except Exception as error:
                pytest.fail(f"window {window.title!r} could not be drawn: {error}", pytrace=False)
            pictures.append(Picture(key + 1, window.title, name, image))
        self.recorded = pictures
        self.checked = False

    # Checking
    def check(self, tolerance: float = 0.0, names: Optional[Mapping[NamePattern, str]] = None) -> None:
        """Compare the recorded pictures with the stored ones (``--snapshot-update``: store them)."""
        if self.recorded is None:
            raise RuntimeError("window_snapshots.check() needs run() or record() first")
        if self.checked:
            raise RuntimeError(f"the windows of {self.test_name} are checked already; one check per run or record")
        self.checked = True
        tolerance = _checked_tolerance(tolerance)
        if not self.recorded:
            pytest.fail(f"{self.test_name} showed no window to check", pytrace=False)
        pictures = name_pictures(self.recorded, names or {})
        if self._settings.update:
            self._update(pictures, tolerance)
        else:
            self._compare(pictures, tolerance)

    def _compare(self, pictures: Dict[str, Tuple[Picture, int]], tolerance: float) -> None:
        stored = self._stored()
        problems: Dict[str, str] = {}  # by picture name; reported in name order
        shown: Dict[str, Tuple[Picture, Optional[Image.Image], int]] = {}
        expected: Dict[str, Image.Image] = {}
        for name, (picture, top) in pictures.items():
            if name not in stored:
                problems[name] = f"no stored picture {_shown(self.folder / (name + '.png'))}"
                shown[name] = (picture, None, top)
                continue
            try:
                expected[name] = _load_stored(stored[name])
            except _UnreadablePictureError as error:
                problems[name] = f"the stored picture {_shown(stored[name])} cannot be read ({error}); {REPLACE_HINT}"
                shown[name] = (picture, None, top)
        stale = [name for name in stored if name not in pictures]
        for name in stale:
            problems[name] = "a stored picture that no window of this run has"
        hints = [_fixed_name_hint(pictures, stored)] if stale else []
        mismatch = self._version_mismatch()
        if mismatch and not self._settings.strict:
            if problems:
                self._fail(problems, shown, mismatch, hints)
            pytest.skip(f"{self.test_name}: {mismatch} (--snapshot-strict compares them anyway)")
        for name, image in expected.items():
            picture, top = pictures[name]
            found = compare(image, picture.image, top)
            if not found.within(tolerance):
                problems[name] = _described(found, tolerance)
                shown[name] = (picture, image, top)
        if problems:
            self._fail(problems, shown, mismatch, hints)

    def _fail(
        self,
        problems: Dict[str, str],
        shown: Dict[str, Tuple[Picture, Optional[Image.Image], int]],
        mismatch: Optional[str],
        hints: Sequence[str] = (),
    ) -> None:
        out = self._failure_folder()
        for name, (picture, expected, top) in shown.items():
            picture.image.save(out / f"{name}-actual.png", format="PNG")
            if expected is not None:
                expected.save(out / f"{name}-expected.png", format="PNG")
                if expected.size == picture.image.size:
                    difference_picture(expected, picture.image, top).save(out / f"{name}-difference.png", format="PNG")
        lines = [f"the windows of {self.test_name} differ from the stored pictures in {_shown(self.folder)}:"]
        lines += [f"  {name}: {problems[name]}" for name in sorted(problems)]
        lines += [f"  {mismatch}"] if mismatch else []
        lines += hints
        lines += [f"this run's pictures, the stored ones and their differences: {out}", UPDATE_HINT]
        pytest.fail("\n".join(lines), pytrace=False)

    def _update(self, pictures: Dict[str, Tuple[Picture, int]], tolerance: float) -> None:
        updates = self._config.stash.setdefault(_UPDATES, [])
        self.folder.mkdir(parents=True, exist_ok=True)
        stored = self._stored()
        for name, (picture, top) in pictures.items():
            path = self.folder / f"{name}.png"
            if name in stored:
                try:
                    found = compare(_load_stored(path), picture.image, top)
                except _UnreadablePictureError as error:
                    updates.append(f"replaced: {_shown(path)} (it could not be read: {error})")
                else:
                    if found.within(tolerance):
                        continue
                    updates.append(f"changed: {_shown(path)} ({_described(found, tolerance)})")
            else:
                named_anew = _time_of_day_name(picture) if top == 0 else None
                note = "" if named_anew is None else f" (its title holds the time of day: name it with {named_anew[0]})"
                updates.append(f"new: {_shown(path)}{note}")
            picture.image.save(path, format="PNG", optimize=True)
        for name, path in stored.items():
            if name not in pictures:
                path.unlink()
                updates.append(f"removed: {_shown(path)}")
        running = drawing_versions()
        versions_path = self.folder / VERSIONS_FILE
        before = self._stored_versions(replacing=True)
        if before != running:
            versions_path.write_text(json.dumps(running, indent=1, sort_keys=True) + "\n", encoding="utf-8")
            updates.append(f"versions: {_shown(versions_path)} ({_listed(running)})")

    # The stored pictures
    def _stored(self) -> Dict[str, Path]:
        if not self.folder.is_dir():
            return {}
        return {path.stem: path for path in sorted(self.folder.glob("*.png"))}

    def _stored_versions(self, replacing: bool = False) -> Optional[Dict[str, str]]:
        """The stored versions, None if there are none; a file that cannot be read fails the test,
        or counts as none when ``replacing`` (an update writes it again)."""
        path = self.folder / VERSIONS_FILE
        if not path.is_file():
            return None
        try:
            versions = json.loads(path.read_text(encoding="utf-8"))
        except ValueError as error:
            problem = f"{_shown(path)} cannot be read ({error}); {REPLACE_HINT}"
        else:
            if isinstance(versions, dict):
                return versions
            problem = f"{_shown(path)} holds no versions by name; {REPLACE_HINT}"
        if replacing:
            return None
        pytest.fail(problem, pytrace=False)

    def _version_mismatch(self) -> Optional[str]:
        """How the stored versions differ from the running ones, or None (no versions stored: none known)."""
        stored = self._stored_versions()
        if stored is None:
            return None
        running = drawing_versions()
        names = list(running) + sorted(set(stored) - set(running))
        differ = [name for name in names if stored.get(name) != running.get(name)]
        if not differ:
            return None
        then = ", ".join(f"{name} {stored.get(name, 'unknown')}" for name in differ)
        now = ", ".join(f"{name} {running.get(name, 'unknown')}" for name in differ)
        return f"the stored pictures were drawn with {then}; this run has {now}"

    def _failure_folder(self) -> Path:
        if self._settings.out is None:
            out = self._tmp_path / "window-snapshots"
        else:
            out = self._settings.out / self.folder.parent.name / self.test_name
        out.mkdir(parents=True, exist_ok=True)
        for old in out.glob("*.png"):
            old.unlink()
        return out

    def _script_path(self, script: Union[str, "os.PathLike[str]"]) -> Path:
        """``script`` as given, or relative to the current folder, else to pytest's root folder."""
        path = Path(script)
        candidates = [path] if path.is_absolute() else [Path.cwd() / path, Path(str(self._config.rootpath)) / path]
        for candidate in candidates:
            if candidate.is_file():
                return candidate.resolve()
        pytest.fail(f"no such script: {script} (looked for {', '.join(map(str, candidates))})", pytrace=False)


def _among(window: Any, windows: Sequence[Any]) -> bool:
    return any(window is known for known in windows)


def runner_arguments(args: Sequence[str]) -> List[str]:
    """``args`` checked: the runner's ``--every N`` only, then ``--`` and the script's own arguments."""
    if isinstance(args, (str, bytes)):
        raise TypeError(f"args is a list of strings, not {type(args).__name__}: args=['--', ...]")
    args = [os.fspath(arg) for arg in args]
    cut = args.index("--") if "--" in args else len(args)
    options, index = args[:cut], 0
    while index < len(options):
        option = options[index]
        if option == "--every" and index + 1 < len(options):
            index += 2
        elif option.startswith("--every="):
            index += 1
        else:
            raise ValueError(
                f"run() takes the runner's --every N, then '--' and the script's arguments "
                f"(args=['--', '300']); {option!r} comes before '--'"
            )
    return args


def name_pictures(pictures: List[Picture], names: Mapping[NamePattern, str]) -> Dict[str, Tuple[Picture, int]]:
    """Each picture by the name it is stored under, with the first row compared (below the title bar if renamed)."""
    for value in names.values():
        if not isinstance(value, str):
            raise TypeError(f"names gives each window a name (str), not {type(value).__name__}")
    named: Dict[str, Tuple[Picture, int]] = {}
    for picture in pictures:
        fixed = next((value for key, value in names.items() if _matches(key, picture)), None)
        if fixed is None:
            named[picture.name] = (picture, 0)
        else:
            named[picture_name(picture.place, fixed) + picture.suffix] = (picture, TITLE_BAR_HEIGHT)
    return named


def _matches(key: NamePattern, picture: Picture) -> bool:
    if isinstance(key, bool) or not isinstance(key, (str, int)) and not hasattr(key, "search"):
        raise TypeError(f"a key of names is a title pattern, a regular expression or a place, not {key!r}")
    if isinstance(key, int):
        return key == picture.place
    if isinstance(key, str):
        return fnmatch.fnmatchcase(picture.title, key) or fnmatch.fnmatchcase(picture.window_name, key)
    return key.search(picture.title) is not None


def _picture_file(path: Path, windows: Dict[int, Dict[str, Any]]) -> Picture:
    """A picture the runner wrote, with its window (found by the place its name starts with)."""
    place = int(path.stem.split("-", 1)[0])
    window = windows[place]
    return Picture(place, window["title"], window["name"], _load(path), path.stem[len(window["name"]) :])


def _load(path: Path) -> Image.Image:
    with Image.open(path) as picture:
        return picture.convert("RGBA")


class _UnreadablePictureError(Exception):
    """A stored picture that Pillow cannot read (cut short, changed, not a picture); the message says how."""


def _load_stored(path: Path) -> Image.Image:
    try:
        return _load(path)
    except UnidentifiedImageError:
        raise _UnreadablePictureError("not a picture Pillow can read") from None
    except (OSError, SyntaxError, ValueError) as error:  # Pillow's words for a damaged file
        raise _UnreadablePictureError(str(error) or type(error).__name__) from None


def _time_of_day_name(picture: Picture) -> Optional[Tuple[str, str]]:
    """For a window titled with the time of day: the ``check(names=...)`` that fixes its name, and that name."""
    if not _TIME_OF_DAY.search(picture.title):
        return None
    glob = _TIME_OF_DAY.sub("*", picture.title)
    name = title_slug(_TIME_OF_DAY.sub("", picture.title))
    return f"check(names={{{json.dumps(glob)}: {json.dumps(name)}}})", picture_name(picture.place, name)


def _fixed_name_hint(pictures: Dict[str, Tuple[Picture, int]], stored: Mapping[str, Path]) -> str:
    """How to give a fixed name to a window of this run whose picture has no stored one."""
    for name, (picture, top) in pictures.items():
        named_anew = _time_of_day_name(picture) if name not in stored and top == 0 else None
        if named_anew is not None:
            names, fixed = named_anew
            return (
                f"window {picture.place:02d} is named after the time of day in its title, {picture.title!r}, "
                f"which changes from run to run: give it a fixed name, {names} stores it as {fixed}.png, "
                'or make the figure with an identifier in the script, viz.figure("loss").plot(...) for viz.plot(...)'
            )
    return FIXED_NAME_HINT


def _described(found: Comparison, tolerance: float) -> str:
    if not found.same_size:
        (width, height), (stored_width, stored_height) = found.actual_size, found.expected_size
        return f"the picture is {width}x{height}, the stored one {stored_width}x{stored_height}"
    return (
        f"RMS {found.rms:.3f} is above the tolerance {tolerance:g} "
        f"({found.changed:,} of {found.compared:,} pixels differ)"
    )


def _checked_tolerance(tolerance: float) -> float:
    if isinstance(tolerance, bool) or not isinstance(tolerance, (int, float)):
        raise TypeError(f"tolerance is a number (an RMS of 0 to 255), not {type(tolerance).__name__}")
    if not (math.isfinite(tolerance) and tolerance >= 0):
        raise ValueError(f"tolerance is an RMS of 0 to 255, not {tolerance!r}")
    return float(tolerance)


def _test_name(request: pytest.FixtureRequest) -> str:
    """The name of a test's folder: its classes and name joined by dots, as they are when every
    character is safe in a file name; else made safe, with a hash of the exact name beside it,
    so that no two tests share a folder (``test_cam[cam/left]`` and ``test_cam[cam:left]``)."""
    chain = request.node.listchain()
    modules = [index for index, node in enumerate(chain) if isinstance(node, pytest.Module)]
    names = [node.name for node in chain[modules[-1] + 1 :]] if modules else [request.node.name]
    readable = ".".join(names)
    safe = _UNSAFE_IN_NAME.sub("-", readable)
    if safe == readable:
        return readable
    exact = "::".join(names)
    return f"{safe}{_HASH_MARK}{hashlib.sha256(exact.encode('utf-8')).hexdigest()[:_HASH_DIGITS]}"


def _environment(env: Optional[Mapping[str, str]]) -> Dict[str, str]:
    """``env`` (default: this one) with ``host/`` first on PYTHONPATH and the output in UTF-8."""
    environment = dict(os.environ if env is None else env)
    paths = [str(HOST_DIR)] + [p for p in environment.get("PYTHONPATH", "").split(os.pathsep) if p]
    environment["PYTHONPATH"] = os.pathsep.join(paths)
    environment["PYTHONIOENCODING"] = "utf-8"
    return environment


def _text(output: Union[None, bytes, str]) -> str:
    if output is None:
        return ""
    return output if isinstance(output, str) else output.decode("utf-8", "replace")


def _shown(path: Path) -> str:
    """``path`` relative to the current folder when it is inside it, with ``/`` on every system
    (the stored pictures are named so in the documentation and in the tests)."""
    try:
        return path.resolve().relative_to(Path.cwd().resolve()).as_posix()
    except ValueError:
        return path.as_posix()
