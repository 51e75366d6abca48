"""Module start-up, each case in a fresh interpreter.

A blocker on sys.meta_path makes numpy, matplotlib or omni.ui missing; the
host's installer is replaced by a recorder whose behaviour each case sets.
"""

from __future__ import annotations

import json
import os
import pathlib
import shutil
import subprocess
import sys
import textwrap

import pytest

HOST = pathlib.Path(__file__).resolve().parent.parent / "host"

SCRIPT = textwrap.dedent(
    """
    import json, sys
    sys.path.insert(0, {host!r})
    blocked = set({blocked!r})
    broken = set({broken!r})

    class Blocker:
        # Missing packages: ModuleNotFoundError, as for an absent install.
        def find_spec(self, name, path=None, target=None):
            for top in blocked:
                if name == top or name.startswith(top + "."):
                    raise ModuleNotFoundError(f"No module named {{name!r}}", name=name)
            for top in broken:
                if name == top:
                    raise RuntimeError(f"{{name}} failed to initialise")
            return None

    sys.meta_path.insert(0, Blocker())
    import omni

    calls = []
    def install(*args, **kwargs):
        calls.append([list(args), kwargs])
        print("[installer called]")
        behaviour = {behaviour!r}
        if behaviour == "raise":
            raise RuntimeError("pip is unreachable")
        if behaviour == "install":
            blocked.discard(args[0])

    if {replace_installer!r}:
        omni.kit.pipapi.install = install
    try:
        import _data_visualizer
        outcome = "ok"
    except BaseException as error:
        outcome = f"{{type(error).__name__}}: {{error}}"
    print(json.dumps({{
        "outcome": outcome,
        "calls": calls,
        "registered": "_data_visualizer" in sys.modules,
    }}))
    """
)


def start(blocked=(), broken=(), behaviour="install", replace_installer=True):
    """Imports the module in a fresh interpreter; returns (printed lines, report)."""
    script = SCRIPT.format(
        host=str(HOST),
        blocked=list(blocked),
        broken=list(broken),
        behaviour=behaviour,
        replace_installer=replace_installer,
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    *printed, report = done.stdout.splitlines()
    return printed, json.loads(report)


def without_the_host(missing: str) -> str:
    """The message of the import of the module where the host's package `missing` is absent."""
    return (
        f"No module named {missing!r}: _data_visualizer runs inside the host application, whose Python provides "
        "omni.ui. To run a script outside it, use the headless host, the host/ folder of the _data_visualizer "
        "repository: put that folder on the path (PYTHONPATH=path/to/repository/host python my_script.py), or run "
        "the script with PYTHONPATH=path/to/repository/host python -m headless.run my_script.py"
    )


NUMPY_LINE = "numpy not found. attempting to install..."
MATPLOTLIB_LINE = "matplotlib not found. attempting to install..."


@pytest.mark.parametrize(
    "blocked, printed, installed",
    [
        ((), [], []),
        (("matplotlib",), [MATPLOTLIB_LINE, "[installer called]"], ["matplotlib"]),
        (
            ("numpy", "matplotlib"),
            [NUMPY_LINE, "[installer called]", MATPLOTLIB_LINE, "[installer called]"],
            ["numpy", "matplotlib"],
        ),
    ],
    ids=["both-present", "matplotlib-missing", "both-missing"],
)
def test_missing_dependencies_are_announced_and_installed_in_order(blocked, printed, installed):
    lines, report = start(blocked=blocked)
    assert report["outcome"] == "ok"
    assert lines == printed
    # one positional argument, no keywords, once per missing package
    assert report["calls"] == [[[name], {}] for name in installed]
    assert report["registered"]


@pytest.mark.parametrize(
    "case, outcome, printed, calls",
    [
        (
            dict(blocked=("numpy", "matplotlib"), behaviour="raise"),
            "RuntimeError: pip is unreachable",
            [NUMPY_LINE, "[installer called]"],
            [[["numpy"], {}]],
        ),
        (
            dict(blocked=("matplotlib",), behaviour="nothing"),
            "ModuleNotFoundError: No module named 'matplotlib'",
            [MATPLOTLIB_LINE, "[installer called]"],
            [[["matplotlib"], {}]],
        ),
        (
            dict(blocked=("omni.ui", "numpy")),
            "ModuleNotFoundError: " + without_the_host("omni.ui"),
            [],
            [],
        ),
        (
            dict(broken=("numpy",)),
            "RuntimeError: numpy failed to initialise",
            [],
            [],
        ),
    ],
    ids=["installer-raises", "still-missing-after-install", "toolkit-missing", "library-init-error"],
)
def test_failed_start_up_raises_and_registers_nothing(case, outcome, printed, calls):
    lines, report = start(**case)
    assert report["outcome"] == outcome
    assert lines == printed
    assert report["calls"] == calls
    assert not report["registered"]


def test_unreachable_installer_fails_after_the_announcement():
    script = SCRIPT.replace("import omni\n", "import omni\ndel omni.kit.pipapi\n")
    done = subprocess.run(
        [
            sys.executable,
            "-c",
            script.format(host=str(HOST), blocked=["numpy"], broken=[], behaviour="install", replace_installer=False),
        ],
        capture_output=True,
        text=True,
        timeout=120,
    )
    *lines, report = done.stdout.splitlines()
    report = json.loads(report)
    assert lines == [NUMPY_LINE]
    assert report["outcome"] == "AttributeError: module 'omni.kit' has no attribute 'pipapi'"
    assert not report["registered"]


def test_import_after_a_failed_start_up_starts_again_cleanly():
    retry = textwrap.dedent(
        f"""
        import sys
        sys.path.insert(0, {str(HOST)!r})
        import omni, omni.kit.pipapi
        sys.modules["numpy"] = None  # import numpy raises ImportError
        def failing(name):
            raise RuntimeError("offline")
        omni.kit.pipapi.install = failing
        try:
            import _data_visualizer
        except RuntimeError:
            pass
        assert "_data_visualizer" not in sys.modules
        del sys.modules["numpy"]
        import _data_visualizer
        print(sorted(n for n in vars(_data_visualizer) if not n.startswith("__")))
        print(_data_visualizer.AbstactFigure("P", 3, (1, 2), 10)._window.width)
        """
    )
    done = subprocess.run([sys.executable, "-c", retry], capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines() == [NUMPY_LINE, repr(sorted(MODULE_NAMES)), "10"]


MODULE_NAMES = [
    "datetime", "collections", "omni", "ui", "np", "matplotlib", "Matplotlib_Figure",
    "Matplotlib_FigureCanvasAgg", "Axes3D", "AbstactFigure", "Figure", "Figure3D",
    "NativeFigure", "Visualizer",
]  # fmt: skip


def test_namespace_holds_exactly_the_bound_names_in_start_up_order(dv):
    import collections
    import datetime

    import matplotlib
    import numpy
    import omni
    import omni.ui
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    from matplotlib.figure import Figure
    from mpl_toolkits.mplot3d import Axes3D

    own = [name for name in vars(dv) if not (name.startswith("__") and name.endswith("__"))]
    assert own == MODULE_NAMES
    assert dv.__doc__ is None
    bound = [datetime, collections, omni, omni.ui, numpy, matplotlib, Figure, FigureCanvasAgg, Axes3D]
    assert [getattr(dv, name) for name in MODULE_NAMES[:9]] == bound


def test_classes_are_ordinary_classes_of_this_module(dv):
    for name, bases in [
        ("AbstactFigure", (object,)),
        ("Figure", (dv.AbstactFigure,)),
        ("Figure3D", (dv.AbstactFigure,)),
        ("NativeFigure", (dv.AbstactFigure,)),
        ("Visualizer", (object,)),
    ]:
        cls = getattr(dv, name)
        assert type(cls) is type
        assert (cls.__module__, cls.__qualname__, cls.__bases__) == ("_data_visualizer", name, bases)
    panel = dv.NativeFigure.NativePlot
    assert type(panel) is type
    assert panel.__bases__ == (object,)
    assert (panel.__module__, panel.__qualname__, panel.__name__) == (
        "_data_visualizer",
        "NativeFigure.NativePlot",
        "NativePlot",
    )
    assert not hasattr(dv, "NativePlot")


def test_second_import_returns_the_ready_module(dv):
    import importlib

    assert importlib.import_module("_data_visualizer") is dv


def test_a_second_import_has_a_namespace_and_classes_of_its_own():
    script = textwrap.dedent(
        f"""
        import sys
        sys.path.insert(0, {str(HOST)!r})
        import headless
        import _data_visualizer as first
        del sys.modules["_data_visualizer"]
        import _data_visualizer as second
        print(second is not first, second.Figure is not first.Figure)

        class Recording:
            # A toolkit stand-in that records the windows asked of it.
            def __init__(self, real, name):
                self.real, self.name = real, name
            def __getattr__(self, attribute):
                if attribute == "Window":
                    print("window from", self.name)
                return getattr(self.real, attribute)

        second.ui = Recording(second.ui, "second")
        second.NativeFigure("b").add_plot().add_data(1.0)
        first.ui = Recording(first.ui, "first")
        first.NativeFigure("a")
        fed = first.Visualizer().native_figure("c").add_plot()
        fed.add_data([2.0])
        print(fed._label_max.text, type(fed).__module__, isinstance(fed, first.NativeFigure.NativePlot))
        """
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines() == [
        "True True", "window from second", "window from first", "window from first", "2.0 _data_visualizer True",
    ]  # fmt: skip


# A module object and what it made, after a re-import: `keep` is what the
# script holds on to, `use` reaches the first module's classes through it.
REIMPORTED = textwrap.dedent(
    """
    import abc, gc, sys
    sys.path.insert(0, {host!r})
    import headless
    import _data_visualizer as first

    class Marker:
        pass

    first.marker = Marker()  # only the first module's namespace holds it
    keep = {keep}
    del sys.modules["_data_visualizer"], first
    import _data_visualizer as second
    gc.collect()
    print("use:", {use})
    print("second:", second.NativeFigure("s").is_instance("s"), second.marker if hasattr(second, "marker") else "-")
    del sys.modules["_data_visualizer"], second
    import _data_visualizer as third
    gc.collect()
    print("again:", {use})
    del keep
    gc.collect()
    print("third:", third.Visualizer().native_figure("t").add_plot(lines=2)._lines)
    """
)


@pytest.mark.parametrize(
    "keep, use, shown",
    [
        ("first.NativeFigure('k').add_plot(lines=1)", "keep.add_data([2.5]) or keep._label_max.text", "2.5"),
        ("first.Figure", "keep(num='c').is_instance('c')", "True"),
        ("first.Visualizer().native_figure", "keep('b').is_instance('b')", "True"),
        ("type('Sub', (first.NativeFigure, abc.ABC), {})", "keep('a').add_plot(lines=2).set_data([[1], [3]])", "None"),
        ("type('Sub', (first.Figure,), {})('s')", "[keep.is_instance('s'), type(keep).__base__]",
         "[True, <class '_data_visualizer.Figure'>]"),
        ("vars(first)", "keep['Figure3D'](num='n').is_instance('n')", "True"),
        ("first", "keep.marker.__class__.__name__", "Marker"),
    ],
    ids=["panel", "class", "bound method", "ABC subclass", "subclass instance", "namespace", "module object"],
)  # fmt: skip
def test_what_a_re_imported_module_made_keeps_working_with_its_own_module(keep, use, shown):
    # What the script holds works with the first module's namespace and
    # classes after its module object is gone, through collections and later
    # imports; the newer modules are apart from it.
    script = REIMPORTED.format(host=str(HOST), keep=keep, use=use)
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines() == [f"use: {shown}", "second: True -", f"again: {shown}", "third: 2"]


def test_import_outside_the_host_says_where_the_headless_host_is(tmp_path):
    # A script started with a plain interpreter: no omni anywhere on the path.
    probe = textwrap.dedent(
        """
        import json, sys
        sys.path = [p for p in sys.path if not p.rstrip("/").endswith("host")]
        try:
            import _data_visualizer
        except ImportError as error:
            print(json.dumps([type(error).__name__, error.name, str(error), str(error.__context__)]))
        """
    )
    done = subprocess.run([sys.executable, "-c", probe], capture_output=True, text=True, timeout=120, cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    assert json.loads(done.stdout) == [
        "ModuleNotFoundError",
        "omni",
        without_the_host("omni"),
        "No module named 'omni'",
    ]
    # What the message says works: with host/ on the path the import succeeds.
    again = subprocess.run(
        [sys.executable, "-c", "import _data_visualizer"],
        capture_output=True,
        text=True,
        timeout=120,
        cwd=tmp_path,
        env={**os.environ, "PYTHONPATH": str(HOST)},
    )
    assert again.returncode == 0, again.stderr


# Runs `code` in a subinterpreter sharing this one's GIL, by the first means
# the running Python offers; prints NO-SUBINTERPRETER when it offers none.
IN_SUBINTERPRETER = textwrap.dedent(
    """
    def in_subinterpreter(code):
        try:
            import _testcapi
            _testcapi.run_in_subinterp(code)
            return
        except (ImportError, AttributeError):
            pass
        try:
            import _interpreters  # 3.13 on

            interpreter = _interpreters.create("legacy")
        except ImportError:
            try:
                import _xxsubinterpreters as _interpreters  # 3.8 to 3.12

                interpreter = _interpreters.create(isolated=False)
            except (ImportError, TypeError):
                print("NO-SUBINTERPRETER")
                raise SystemExit(0)
        _interpreters.run_string(interpreter, code)
        _interpreters.destroy(interpreter)
    """
)

# An import in the subinterpreter, reporting its outcome.
SUBINTERPRETER_IMPORT = textwrap.dedent(
    """
    import sys
    {prepare}
    try:
        import _data_visualizer
        outcome = "ok"
    except BaseException as error:
        outcome = f"{{type(error).__name__}}: {{error}}"
    print("sub:", outcome, "_data_visualizer" in sys.modules, flush=True)
    """
)

REFUSED = (
    "ImportError: _data_visualizer is already in use in another interpreter of this process; "
    "it can be used in one interpreter per process only"
)


def run_with_subinterpreter(main):
    """Runs `main` (which calls in_subinterpreter) in a fresh interpreter; returns its lines."""
    done = subprocess.run(
        [sys.executable, "-c", IN_SUBINTERPRETER + textwrap.dedent(main)], capture_output=True, text=True, timeout=120
    )
    assert done.returncode == 0, done.stderr
    lines = done.stdout.splitlines()
    if lines == ["NO-SUBINTERPRETER"]:
        pytest.skip(f"Python {sys.version.split()[0]} offers no way to start a subinterpreter")
    return lines


def test_a_second_interpreter_is_refused_and_the_first_keeps_working():
    sub_import = SUBINTERPRETER_IMPORT.format(prepare=f"sys.path.insert(0, {str(HOST)!r})")
    lines = run_with_subinterpreter(
        f"""
        import sys
        sys.path.insert(0, {str(HOST)!r})
        import headless
        import _data_visualizer as first
        in_subinterpreter({sub_import!r})
        panel = first.NativeFigure("a").add_plot()
        panel.add_data(2.0)
        print("main:", panel._label_max.text)
        del sys.modules["_data_visualizer"]
        import _data_visualizer as again
        print("again:", again is not first, again.NativeFigure("b").add_plot()._lines)
        """
    )
    assert lines == [f"sub: {REFUSED} False", "main: 2.0", "again: True 1"]


def test_the_interpreter_that_imports_first_keeps_the_module_even_when_its_start_up_failed():
    # The subinterpreter has no omni on its path: its start-up fails, after
    # it made process-wide names that belong to it.
    sub_import = SUBINTERPRETER_IMPORT.format(prepare="")
    lines = run_with_subinterpreter(
        f"""
        import sys
        in_subinterpreter({sub_import!r})
        sys.path.insert(0, {str(HOST)!r})
        try:
            import _data_visualizer
        except ImportError as error:
            print("main:", type(error).__name__ + ": " + str(error), "_data_visualizer" in sys.modules)
        """
    )
    assert lines == [f"sub: ModuleNotFoundError: {without_the_host('omni')} False", f"main: {REFUSED} False"]


# A free-threaded CPython, where one can be found: none is built by the
# project, so the test runs where a developer names one.
FREE_THREADED_PYTHON = os.environ.get("DATA_VISUALIZER_FREE_THREADED_PYTHON") or shutil.which("python3.13t")
FREE_THREADED_REFUSAL = (
    "_data_visualizer does not run on free-threaded Python (3.13t and later): it is built for the stable ABI of "
    "CPython with the GIL; use an interpreter built with the GIL (python3.13, not python3.13t)"
)


@pytest.mark.skipif(
    not FREE_THREADED_PYTHON,
    reason="no free-threaded CPython: set DATA_VISUALIZER_FREE_THREADED_PYTHON or put python3.13t on the path",
)
@pytest.mark.parametrize("gil", ["0", "1"], ids=["GIL off", "GIL turned on (PYTHON_GIL=1)"])
def test_free_threaded_python_refuses_the_import_with_an_import_error(tmp_path, dv, gil):
    # The installed module, copied where that interpreter looks: its objects
    # are laid out differently whether or not it runs with the GIL.
    shutil.copyfile(dv.__file__, tmp_path / pathlib.Path(dv.__file__).name)
    probe = "import _data_visualizer\n"
    environment = {**os.environ, "PYTHONPATH": str(HOST), "PYTHON_GIL": gil}
    done = subprocess.run(
        [FREE_THREADED_PYTHON, "-c", probe], capture_output=True, text=True, timeout=120, cwd=tmp_path, env=environment
    )
    assert done.returncode == 1
    assert done.stderr.splitlines()[-1] == f"ImportError: {FREE_THREADED_REFUSAL}"
