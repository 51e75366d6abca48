"""A tour of _data_visualizer: rendered 2D and 3D charts, an image, and a
native window of live line plots.

``make demo`` builds the module into ``.venv`` and runs it inside the headless
host, which writes every window as a PNG into ``out/tour/``; run it again with

    PYTHONPATH=host .venv/bin/python -m headless.run examples/tour.py --out out/tour

In a real host, run it as any other script: the windows appear in the UI.
"""

from __future__ import annotations

import math

import numpy as np

import _data_visualizer

viz = _data_visualizer.Visualizer()

# Rendered 2D charts: one call, one window.
x = np.linspace(0.0, 4.0 * math.pi, 200)
viz.plot(x, np.sin(x), "b-", x, np.cos(x), "r--")
rng = np.random.default_rng(7)
viz.scatter(rng.normal(size=300), rng.normal(size=300), c=rng.random(300), s=12)
viz.hist(rng.normal(size=2000), bins=40, color="tab:green")
grid_x, grid_y = np.meshgrid(np.linspace(-2, 2, 80), np.linspace(-2, 2, 80))
viz.contourf(grid_x, grid_y, np.exp(-(grid_x**2 + grid_y**2)) * np.cos(3 * grid_x), levels=12, aspect="equal")

# Rendered 3D charts: a surface, and a helix with equal axis ranges.
viz.plot_surface3d(grid_x, grid_y, np.sin(grid_x * grid_y), cmap="viridis")
t = np.linspace(0.0, 6.0 * math.pi, 300)
viz.plot3d(np.cos(t), np.sin(t), t / 6.0, aspect="equal")

# An image of our own: an RGBA gradient, shown in the window named "gradient".
height, width = 240, 320
image = np.zeros((height, width, 4), np.uint8)
image[..., 0] = np.linspace(0, 255, width, dtype=np.uint8)[None, :]
image[..., 1] = np.linspace(0, 255, height, dtype=np.uint8)[:, None]
image[..., 2] = 128
image[..., 3] = 255
viz.imshow("gradient", image)

# Native live plots: the toolkit draws these itself; feed them samples.
live = viz.native_figure("live", (6.4, 5.0))
fixed = live.add_plot(title="three lines, fixed range", lines=3, ylim=(-1.5, 1.5), theme="dark", uid="fixed")
sine = live.add_plot(title="sine wave", window_size=200, uid="sine")
for step in range(300):
    phase = step / 15.0
    fixed.add_data([math.sin(phase), math.cos(phase), 0.5 * math.sin(2 * phase)])
    sine.add_data(2.0 * math.sin(phase / 2.0))
