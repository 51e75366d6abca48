"""The host's tests need the host alone: neither the compiled module nor matplotlib."""

import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# Makes the compiled module and matplotlib impossible to import, then collects tests/host.
COLLECT_WITHOUT_THE_MODULE = """
import sys
import pytest

class Missing:
    def find_spec(self, name, path=None, target=None):
        if name.split(".")[0] in ("_data_visualizer", "matplotlib", "mpl_toolkits"):
            raise ImportError(f"{name} is not installed here")
        return None

sys.meta_path.insert(0, Missing())
sys.exit(pytest.main(["--collect-only", "-q", "-p", "no:cacheprovider", "tests/host"]))
"""


def test_the_host_tests_are_collected_without_the_compiled_module():
    done = subprocess.run(
        [sys.executable, "-c", COLLECT_WITHOUT_THE_MODULE], cwd=ROOT, capture_output=True, text=True, timeout=120
    )
    assert done.returncode == 0, done.stdout + done.stderr
    assert "test_host_alone.py::test_the_host_tests_are_collected_without_the_compiled_module" in done.stdout
