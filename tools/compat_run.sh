#!/usr/bin/env bash
# Runs the test suite on one end of the supported range:
#   tools/compat_run.sh PYTHON VENV REQUIREMENT...
# The wheel built by `make build` (dist/*.whl, cp37-abi3) is installed as it
# is into a fresh virtual environment of PYTHON with the given numpy and
# matplotlib requirements.
set -euo pipefail
python=$1 venv=$2
shift 2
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
"$venv/bin/python" -m pip install --quiet --no-deps dist/*.whl
"$venv/bin/python" - <<'PY'
import sys, numpy, matplotlib
print(f"compat: Python {sys.version.split()[0]}, numpy {numpy.__version__}, matplotlib {matplotlib.__version__}")
PY
"$venv/bin/python" -m pytest -q -p no:cacheprovider
