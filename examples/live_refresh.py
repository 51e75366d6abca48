"""A line refreshed in a loop: the axes are made once, each frame only updates the line.

PYTHONPATH=host .venv/bin/python -m headless.run examples/live_refresh.py [-- FRAMES]
"""

import sys

import numpy as np

import _data_visualizer

frames = int(sys.argv[1]) if len(sys.argv) > 1 else 200
xs = np.linspace(0, 4 * np.pi, 500)

figure = _data_visualizer.Figure("signal", figsize=(6.4, 3.2))
with figure.drawing() as f:  # the first block makes the axes, the line and the labels
    axes = f.gca()
    (line,) = axes.plot(xs, np.sin(xs), color="tab:blue")
    axes.set(title="a travelling wave", xlabel="x", ylim=(-1.5, 1.5))
    axes.grid(True)
    f.tight_layout()

for frame in range(frames):
    with figure.drawing(keep=True):  # the same figure again: only the line changes
        phase = frame / 10
        line.set_ydata(np.sin(xs - phase) * (1 + 0.3 * np.cos(phase)))
        axes.set_title(f"a travelling wave, frame {frame + 1}")
