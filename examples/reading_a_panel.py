"""Panels a reader understands at a glance: names, the time span, and an empty start.

- "station": two barometers near 1013 hPa, indoors and outdoors, named in a
  legend row under the plot with each line's newest reading; the span labels say the window
  covers the last 25 seconds (250 samples at 10 a second); the panel starts empty,
  so the range follows the readings only, not the zeros a panel starts with.
- "vibration": 20,000 samples a line, fed in blocks of 50, handed to the plot as
  at most 400 points (each bucket's lowest and highest sample), so the spikes
  stay visible while the range labels use every sample.

Run it from the repository, after ``make demo`` has built the module into ``.venv``;
its windows are written as PNG files into ``headless-out/``::

    PYTHONPATH=host .venv/bin/python -m headless.run examples/reading_a_panel.py [-- SAMPLES]
"""

import math
import sys

import numpy as np

import _data_visualizer

samples = int(sys.argv[1]) if len(sys.argv) > 1 else 400
rng = np.random.default_rng(11)

viz = _data_visualizer.Visualizer()
window = viz.native_figure("reading", figsize=(6.4, 4.6))
station = window.add_plot(
    title="air pressure (starts empty, window of 25 s)",
    lines=2,
    colors=["royalblue", "darkorange"],
    names=["indoors hPa", "outdoors hPa"],
    span=(-25, 0),
    span_unit="s",
    start_empty=True,
)
vibration = window.add_plot(
    title="vibration (20,000 samples, at most 400 points)",
    window_size=20_000,
    max_points=400,
    colors=["seagreen"],
    names=["acceleration"],
    span=(-20, 0),
    span_unit="s",
    start_empty=True,
    theme="dark",
)

for t in range(samples):
    pressure = 1013 + 2 * math.sin(t / 40) + rng.normal(0, 0.15)
    station.add_data([pressure, 1012 + 3 * math.cos(t / 55) + rng.normal(0, 0.1)])

block = 50
for start in range(0, 20_000, block):
    steps = np.arange(start, start + block)
    rows = np.sin(steps / 300)[:, None] + rng.normal(0, 0.05, (block, 1))
    rows[steps % 4_999 == 2_500] += 4  # a few short spikes
    vibration.add_block(rows)
