"""A dashboard: one native window with three live panels.

- "temperature": a fixed range, 15 to 30 degrees;
- "requests per second": no range given, so the panel computes it from the samples;
- "cpu and memory": two lines on the dark theme.

Run it from the repository, after ``make demo`` has built the module into ``.venv``;
its windows are written as PNG files into ``headless-out/``::

    PYTHONPATH=host .venv/bin/python -m headless.run examples/dashboard.py [-- SAMPLES]
"""

import math
import sys

import numpy as np

import _data_visualizer

samples = int(sys.argv[1]) if len(sys.argv) > 1 else 600
rng = np.random.default_rng(5)

viz = _data_visualizer.Visualizer()
dashboard = viz.native_figure("dashboard", figsize=(6.4, 5.1))
temperature = dashboard.add_plot(title="temperature (15 to 30 degrees)", ylim=(15, 30), colors=["orange"])
requests = dashboard.add_plot(title="requests per second (range from the data)", colors=["blue"])
load = dashboard.add_plot(title="cpu and memory (%)", lines=2, ylim=(0, 100), theme="dark")

for t in range(samples):
    temperature.add_data(22 + 4 * math.sin(t / 60) + rng.normal(0, 0.4))
    requests.add_data(max(0.0, 800 + 500 * math.sin(t / 25) + rng.normal(0, 80)))
    load.add_data([50 + 30 * math.sin(t / 40) + rng.normal(0, 4), 60 + 0.03 * t])
