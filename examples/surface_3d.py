"""A 3D surface, and a 3D line drawn with equal axis ranges.

Run it from the repository, after ``make demo`` has built the module into ``.venv``;
its windows are written as PNG files into ``headless-out/``::

    PYTHONPATH=host .venv/bin/python -m headless.run examples/surface_3d.py
"""

import numpy as np

import _data_visualizer

viz = _data_visualizer.Visualizer()

x, y = np.meshgrid(np.linspace(-3, 3, 60), np.linspace(-3, 3, 60))
viz.plot_surface3d(x, y, np.sinc(np.hypot(x, y)), cmap="coolwarm", linewidth=0)

# A spiral on a cone: with aspect="equal" the x, y and z axes share one scale.
t = np.linspace(0, 8 * np.pi, 600)
viz.plot3d(t / 8 * np.cos(t), t / 8 * np.sin(t), t / 8, aspect="equal", color="tab:purple")
