"""A training report: four matplotlib charts in one window, drawn in a ``drawing()`` block.

PYTHONPATH=host .venv/bin/python -m headless.run examples/training_report.py
"""

import numpy as np

import _data_visualizer

rng = np.random.default_rng(4)
epochs = np.arange(1, 51)
train = 1.8 * np.exp(-epochs / 10) + 0.04 * rng.random(50)
test = 1.9 * np.exp(-epochs / 14) + 0.12 + 0.06 * rng.random(50)
best = int(np.argmin(test))
weights = rng.normal(0, 1, (12, 16)).cumsum(axis=1) / 4
confidence = np.concatenate([rng.beta(8, 2, 3000), rng.beta(2, 5, 600)])
predicted = rng.normal(0, 1, 300)
actual = predicted + rng.normal(0, 0.35, 300)

viz = _data_visualizer.Visualizer()
with viz.figure("report", figsize=(10, 7), ppu=80).drawing() as f:  # f: a matplotlib figure
    (loss, heat), (hist, fit) = f.subplots(2, 2)
    f.suptitle("run 42, after 50 epochs")

    loss.plot(epochs, train, label="train")
    loss.plot(epochs, test, label="test")
    loss.axhline(0.2, ls="--", color="grey", label="target")
    loss.annotate(
        f"best test loss\nepoch {epochs[best]}", xy=(epochs[best], test[best]), xytext=(22, 1.2),
        arrowprops={"arrowstyle": "->"},
    )  # fmt: skip
    loss.set(title="loss", xlabel="epoch", ylim=(0, None))
    loss.legend()

    image = heat.imshow(weights, cmap="coolwarm", aspect="auto")
    f.colorbar(image, ax=heat, label="weight")
    heat.set_title("first layer")

    hist.hist(confidence, bins=40, color="tab:purple")
    hist.axvline(0.5, color="black", lw=1)
    hist.set(title="confidence", xlabel="p")

    fit.scatter(predicted, actual, s=6, alpha=0.6)
    fit.plot([-3, 3], [-3, 3], color="tab:red", lw=1, label="ideal")
    fit.set(title="predicted vs actual", aspect="equal")
    fit.legend(loc="upper left")

    f.tight_layout()
# The block has ended: the window shows the four charts.
