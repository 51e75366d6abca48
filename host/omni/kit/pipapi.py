"""Package installer of the headless host.

``install(name)`` installs a package into the running interpreter with that
interpreter's own pip, the way the host's installer does, so that an import
attempted afterwards finds it.
"""

from __future__ import annotations

import importlib
import subprocess
import sys

#: How many trailing lines of pip's output a failure message carries.
OUTPUT_TAIL_LINES = 20


def pip_command(package: str) -> list[str]:
    """The argument list that installs ``package`` (run without a shell)."""
    return [sys.executable, "-m", "pip", "install", package]


def install(package: str) -> None:
    """Install ``package`` with the running interpreter's pip.

    Parameters
    ----------
    package : str
        A requirement such as ``"numpy"``. It is passed to pip as one
        argument, never through a shell; a name that starts with ``-`` would
        be read by pip as an option and is refused.

    Raises
    ------
    TypeError
        If ``package`` is not a str.
    ValueError
        If ``package`` is empty or starts with ``-``.
    RuntimeError
        If pip fails; the message ends with the tail of pip's output.
    """
    if not isinstance(package, str):
        raise TypeError(f"install(): package must be a str, not {type(package).__name__}")
    if not package.strip() or package.lstrip().startswith("-"):
        raise ValueError(f"install(): not a package name: {package!r}")
    result = subprocess.run(pip_command(package), capture_output=True, text=True)
    if result.returncode != 0:
        output = (result.stdout or "").splitlines() + (result.stderr or "").splitlines()
        tail = "\n".join([line for line in output if line.strip()][-OUTPUT_TAIL_LINES:])
        raise RuntimeError(f"installing {package!r} with pip failed (exit status {result.returncode}):\n{tail}")
    # A package that appeared on disk after the interpreter started is only
    # found once the finders forget their cached directory listings.
    importlib.invalidate_caches()
