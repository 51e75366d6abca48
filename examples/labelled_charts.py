"""Charts a reader understands at a glance: titles, axis labels, legends, a grid and limits.

PYTHONPATH=host .venv/bin/python -m headless.run examples/labelled_charts.py
"""

import numpy as np

import _data_visualizer

rng = np.random.default_rng(7)
viz = _data_visualizer.Visualizer()

# Two series in one chart, one label each, in the order they are given.
epochs = np.arange(1, 41)
train = 2.0 * np.exp(-epochs / 9) + 0.05 * rng.random(40)
test = 2.1 * np.exp(-epochs / 12) + 0.15 + 0.08 * rng.random(40)
viz.plot(
    epochs, train, epochs, test,
    title="loss per epoch", xlabel="epoch", ylabel="loss",
    legend=["train", "test"], grid=True, ylim=(0, None),
)  # fmt: skip

# Artists labelled by the chart's own keyword, the legend placed by name.
viz.hist(
    [rng.normal(0, 1, 2000), rng.normal(1.5, 0.7, 2000)],
    bins=40, histtype="stepfilled", alpha=0.6, label=["before", "after"],
    title="latency", xlabel="ms above median", legend="upper left", xlim=(-4, 5),
)  # fmt: skip

# 3D: the figure's title, three axis labels, and a z range of our choosing.
t = np.linspace(0, 6 * np.pi, 400)
viz.plot3d(
    np.cos(t), np.sin(t), t / (2 * np.pi),
    label="path", color="tab:green",
    title="a helix, three turns", xlabel="x", ylabel="y", zlabel="turns", zlim=(0, 4), legend=True,
)  # fmt: skip
