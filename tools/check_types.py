"""Checks that type checkers read the installed types: in a fresh virtual
environment holding the built wheel, mypy and pyright check a script with two
known mistakes and must report exactly those two, and nothing about the
correct calls around them.

    python tools/check_types.py WHEEL_DIR
    python tools/check_types.py --installed

With ``--installed`` the running interpreter's own mypy checks the script
against the module installed there (``make compat``: the newest mypy that
installs on the oldest Python).
"""

from __future__ import annotations

import pathlib
import re
import subprocess
import sys
import tempfile
import venv

# Each mistake is marked by its comment; the rest of the script is correct use.
SCRIPT = """\
import numpy as np

import _data_visualizer

viz = _data_visualizer.Visualizer()
viz.plot([1, 2, 3], color="red")
figure: _data_visualizer.Figure = viz.figure(3, (6.4, 4.8), 50)
figure.imshow(None, np.zeros((2, 2, 4), np.uint8))
found: bool = figure.is_instance("3")
with figure.drawing(keep=True) as drawn:
    drawn.subplots(1, 2)[0].axhline(0.5)
figure.save("picture.png")
window = viz.native_figure(2.5, figsize=(4, 3), ppu=100.0)
panel: _data_visualizer.NativeFigure.NativePlot = window.add_plot("signal", 2, ["red", (0, 1, 0)], ylim=(-1, 1))
panel.add_data([0.5, 0.25])
panel.add_data([np.float32(0.5), np.int64(2)])
panel.add_data(np.arange(2.0))
panel.add_data(1.0)
panel.add_data(float(np.float32(1.0)))
again = window["signal"]
if again is not None:
    again.set_data([[0.0, 1.0], np.arange(3.0)])
    again.set_data([[np.float64(0.0), 1], (np.float32(2.0),)])
viz.figure3d("helix").plot3d([0, 1], [0, 1], [0, 1], aspect="equal")
viz.plot([1, 2], [3, 4], [1, 2], [4, 3], title="loss", legend=["train", "test"], grid=True, ylim=(0, None))
viz.plot3d([0, 1], [0, 1], [0, 1], zlabel="height", zlim=np.array([0.0, 2.0]), legend="upper left")
viz.scatter([1, 2], [3, 4], xlim=5)  # mistake: limits are a (low, high) pair
_data_visualizer.Figure(1).add_plot()  # mistake: a rendered figure has no panels
count: int = _data_visualizer.NativeFigure("live")  # mistake: a figure is not an int
"""
MISTAKES = {
    line: comment.split("mistake: ")[1]
    for line, comment in enumerate(SCRIPT.splitlines(), start=1)
    if "# mistake: " in comment
}
# "script.py:18: error: ... [attr-defined]"
MYPY_ERROR = re.compile(r"^script\.py:(\d+): error: .*\[([\w-]+)\]$", re.MULTILINE)
# "  /tmp/.../script.py:18:28 - error: ... (reportAttributeAccessIssue)"
PYRIGHT_ERROR = re.compile(r"script\.py:(\d+):\d+ - error: ", re.MULTILINE)


def fresh_environment(root: pathlib.Path, wheel: pathlib.Path) -> pathlib.Path:
    venv.create(root, with_pip=True)
    python = root / "bin" / "python"
    for packages in (["--upgrade", "pip"], [str(wheel), "mypy", "pyright"]):
        subprocess.run([str(python), "-m", "pip", "install", "--quiet", *packages], check=True)
    return python


def reported_lines(tool: str, done: subprocess.CompletedProcess, pattern: re.Pattern) -> set[int]:
    lines = {int(match.group(1)) for match in pattern.finditer(done.stdout)}
    print(f"{tool}: errors on lines {sorted(lines)}")
    if lines != set(MISTAKES):
        print(done.stdout, done.stderr)
    return lines


def check_installed() -> int:
    """mypy of this interpreter, with the module installed here."""
    with tempfile.TemporaryDirectory() as scratch:
        work = pathlib.Path(scratch)
        (work / "script.py").write_text(SCRIPT)
        mypy = subprocess.run(
            [sys.executable, "-m", "mypy", "--no-incremental", "script.py"], cwd=work, capture_output=True, text=True
        )
        version = subprocess.run([sys.executable, "-m", "mypy", "--version"], capture_output=True, text=True)
        print(f"types: {version.stdout.strip()} on Python {sys.version.split()[0]}")
        if reported_lines("mypy", mypy, MYPY_ERROR) != set(MISTAKES):
            print(f"types: mypy did not report exactly the mistakes on lines {sorted(MISTAKES)}: {MISTAKES}")
            return 1
    print(f"types: mypy reads the installed types and reports exactly the {len(MISTAKES)} mistakes")
    return 0


def main(wheel_dir: str) -> int:
    wheels = sorted(pathlib.Path(wheel_dir).resolve().glob("*.whl"))
    if len(wheels) != 1:
        print(f"expected one wheel in {wheel_dir}, found {[w.name for w in wheels]}")
        return 1
    with tempfile.TemporaryDirectory() as scratch:
        work = pathlib.Path(scratch)
        python = fresh_environment(work / "env", wheels[0])
        (work / "script.py").write_text(SCRIPT)
        # run in the scratch directory: the checkout's own stub must not be seen
        mypy = subprocess.run(
            [str(python), "-m", "mypy", "--no-incremental", "script.py"], cwd=work, capture_output=True, text=True
        )
        pyright = subprocess.run(
            [str(python.parent / "pyright"), "--pythonpath", str(python), "script.py"],
            cwd=work,
            capture_output=True,
            text=True,
        )
        for tool in ([str(python), "-m", "mypy"], [str(python.parent / "pyright")]):
            version = subprocess.run([*tool, "--version"], cwd=work, capture_output=True, text=True)
            print(f"types: {version.stdout.strip()}")
        found = {
            "mypy": reported_lines("mypy", mypy, MYPY_ERROR),
            "pyright": reported_lines("pyright", pyright, PYRIGHT_ERROR),
        }
    wrong = [tool for tool, lines in found.items() if lines != set(MISTAKES)]
    if wrong:
        print(f"types: {', '.join(wrong)} did not report exactly the mistakes on lines {sorted(MISTAKES)}: {MISTAKES}")
        return 1
    print(f"types: mypy and pyright both read the installed types and report exactly the {len(MISTAKES)} mistakes")
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--installed"]:
        sys.exit(check_installed())
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "dist"))
