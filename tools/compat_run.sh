#!/usr/bin/env bash
# Runs the test suite on one end of the supported range:
#   tools/compat_run.sh PYTHON VENV ARTIFACT REQUIREMENT...
# ARTIFACT, from `make dist`, is installed into a fresh virtual environment of
# PYTHON with the given numpy and matplotlib requirements: the cp37-abi3 wheel
# as it is, or the sdist, which PYTHON's own pip then compiles (as a host's
# pip does when it is given the sources). Then the newest mypy that installs
# on PYTHON checks the type stub.
set -euo pipefail
python=$1 venv=$2 artifact=$3
shift 3
if [ -z "$python" ] || ! "$python" -c "import sys" 2>/dev/null; then
  # pyenv's interpreters come with the machine image; where one is missing
  # this end of the range cannot be tested here, which must be seen, not hidden.
  echo "compat: WARNING: interpreter '$python' not found; this end of the range was NOT tested" >&2
  echo "compat: set OLDEST_PYTHON / NEWEST_PYTHON to an interpreter to test it" >&2
  exit "${DATA_VISUALIZER_REQUIRE_COMPAT:-0}"
fi
rm -rf "$venv"
"$python" -m venv "$venv"
"$venv/bin/python" -m pip install --quiet --upgrade pip
"$venv/bin/python" -m pip install --quiet "$@" pytest pillow hypothesis
"$venv/bin/python" -m pip install --quiet --no-deps --no-cache-dir "$artifact"
PYTHONPATH=host "$venv/bin/python" - "$artifact" <<'PY'
import sys, numpy, matplotlib, _data_visualizer
print(f"compat: {sys.argv[1]} on Python {sys.version.split()[0]}, numpy {numpy.__version__}, "
      f"matplotlib {matplotlib.__version__}: {_data_visualizer.__file__}")
PY
# COMPAT_TESTS, when set, names the test files to run instead of the suite.
# shellcheck disable=SC2086  # a list of paths, split on purpose
"$venv/bin/python" -m pytest -q -p no:cacheprovider ${COMPAT_TESTS:-}
# The installed stub as this Python's newest mypy reads it (1.4.1 on 3.7):
# stubtest against the module, and a script of known use and mistakes.
"$venv/bin/python" -m pip install --quiet mypy
"$venv/bin/python" tools/check_stub.py
"$venv/bin/python" tools/check_types.py --installed
