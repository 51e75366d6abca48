"""Enables the window snapshot plugin for the tests in this folder.

It comes with the headless host: ``host/`` must be on ``sys.path`` (here
pyproject.toml puts it there; elsewhere set PYTHONPATH=host).  Put this line
in the ``conftest.py`` at the top of your own tests.
"""

pytest_plugins = ["headless.snapshots"]
