"""A training curve: loss and accuracy fed one step at a time to a native panel.

Run it from the repository, after ``make demo`` has built the module into ``.venv``;
its windows are written as PNG files into ``headless-out/``::

    PYTHONPATH=host .venv/bin/python -m headless.run examples/training_curve.py [-- STEPS]
"""

import sys

import numpy as np

import _data_visualizer

steps = int(sys.argv[1]) if len(sys.argv) > 1 else 5000
rng = np.random.default_rng(0)

viz = _data_visualizer.Visualizer()
window = viz.native_figure("training", figsize=(6.4, 1.9))
curve = window.add_plot(
    title="loss (red) and accuracy (green)", lines=2, colors=["red", "green"], ylim=(0, 1), window_size=steps
)  # the whole run in view

for step in range(steps):
    loss = 0.9 / (1 + step / 400) + 0.01 * rng.standard_normal()
    accuracy = 1 - 0.8 / (1 + step / 250) + 0.01 * rng.standard_normal()
    curve.add_data([loss, accuracy])
