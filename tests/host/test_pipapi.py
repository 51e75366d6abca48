"""The package installer runs the interpreter's own pip and reports failures clearly."""

import subprocess
import sys

import pytest

import omni
from omni.kit import pipapi


class FakeRun:
    def __init__(self, returncode=0, stdout="", stderr=""):
        self.calls = []
        self.result = subprocess.CompletedProcess([], returncode, stdout, stderr)

    def __call__(self, args, **kwargs):
        self.calls.append((args, kwargs))
        return self.result


@pytest.fixture
def fake_run(monkeypatch):
    def install_fake(**result):
        fake = FakeRun(**result)
        monkeypatch.setattr(subprocess, "run", fake)
        return fake

    return install_fake


def test_installer_is_reachable_from_the_top_package():
    assert omni.kit.pipapi.install is pipapi.install


def test_install_runs_pip_of_this_interpreter_with_an_argument_list(fake_run, monkeypatch):
    fake = fake_run()
    invalidated = []
    monkeypatch.setattr(pipapi.importlib, "invalidate_caches", lambda: invalidated.append(True))
    assert pipapi.install("numpy") is None
    [(args, kwargs)] = fake.calls
    assert args == [sys.executable, "-m", "pip", "install", "numpy"]
    assert kwargs.get("shell", False) is False
    assert invalidated == [True]


def test_a_failing_pip_raises_with_the_tail_of_its_output(fake_run):
    output = "\n".join(f"line {n}" for n in range(30))
    fake_run(returncode=1, stdout=output, stderr="ERROR: No matching distribution found for nosuchpkg\n")
    with pytest.raises(RuntimeError) as caught:
        pipapi.install("nosuchpkg")
    message = str(caught.value)
    assert message.startswith("installing 'nosuchpkg' with pip failed (exit status 1):\n")
    assert message.endswith("ERROR: No matching distribution found for nosuchpkg")
    assert "line 29" in message
    assert "line 10" not in message


@pytest.mark.parametrize(
    "name, error, message",
    [
        (None, TypeError, "install(): package must be a str, not NoneType"),
        ("", ValueError, "install(): not a package name: ''"),
        (
            "--index-url=http://example.invalid",
            ValueError,
            "install(): not a package name: '--index-url=http://example.invalid'",
        ),
    ],
)
def test_a_name_pip_would_not_read_as_a_package_is_refused_before_running(fake_run, name, error, message):
    fake = fake_run()
    with pytest.raises(error) as caught:
        pipapi.install(name)
    assert str(caught.value) == message
    assert fake.calls == []
