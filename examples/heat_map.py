"""A heat map with a colour map, and 2D charts of other kinds, each in its own window.

Run it from the repository, after ``make demo`` has built the module into ``.venv``;
its windows are written as PNG files into ``headless-out/``::

    PYTHONPATH=host .venv/bin/python -m headless.run examples/heat_map.py
"""

import numpy as np

import _data_visualizer

rng = np.random.default_rng(3)
viz = _data_visualizer.Visualizer()

# A heat map: a correlation-like matrix through the "magma" colour map.
grid_x, grid_y = np.meshgrid(np.linspace(-3, 3, 120), np.linspace(-2, 2, 80))
heat = np.sin(grid_x * 2) * np.cos(grid_y * 3) * np.exp(-(grid_x**2 + grid_y**2) / 6)
viz.pcolormesh(grid_x, grid_y, heat, cmap="magma", shading="auto")

# Other kinds: bars, a histogram, a scatter with colours, error bars, a pie.
viz.bar(["mon", "tue", "wed", "thu", "fri"], [12, 17, 9, 21, 15], color="tab:blue")
viz.hist(rng.normal(0, 1, 5000), bins=50, color="tab:orange")
viz.scatter(rng.normal(size=400), rng.normal(size=400), c=rng.random(400), cmap="viridis", s=14)
steps = np.arange(10)
viz.errorbar(steps, np.sqrt(steps), yerr=0.3 * rng.random(10), fmt="o-", capsize=3)
viz.pie([40, 25, 20, 15], labels=["cpu", "gpu", "io", "idle"], autopct="%d%%")
