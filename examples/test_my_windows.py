"""Tests of a script's windows and of a test's own windows against stored pictures: copy it beside your tests.

With the plugin enabled (examples/conftest.py) and ``host/`` on ``sys.path``:

    pytest test_my_windows.py --snapshot-update   # draws the windows, stores them in snapshots/test_my_windows/
    pytest test_my_windows.py                     # every later run is compared with them

Commit the snapshots folder with the tests.  A test fails with the windows that
differ and a folder holding this run's pictures and the differences.
"""

from pathlib import Path

import _data_visualizer

HERE = Path(__file__).parent


def test_dashboard(window_snapshots):
    # The script runs in a fresh headless host, as `python -m headless.run dashboard.py -- 300` does.
    window_snapshots.run(HERE / "dashboard.py", args=["--", "300"])
    window_snapshots.check()


def test_queue_panel(window_snapshots):
    # The test's own code, in this interpreter: the windows as the block leaves them.
    with window_snapshots.record():
        viz = _data_visualizer.Visualizer()
        window = viz.native_figure("queue", figsize=(4.0, 1.6))
        queue = window.add_plot(title="jobs waiting", ylim=(0, 10), window_size=8)
        for jobs in [3, 5, 4, 8, 6, 2, 1, 4]:
            queue.add_data(jobs)
    window_snapshots.check(tolerance=2.0)
