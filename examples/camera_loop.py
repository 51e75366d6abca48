"""A camera loop: 200 changing 480x640 RGBA frames shown in one window.

Run it from the repository, after ``make demo`` has built the module into ``.venv``;
its windows are written as PNG files into ``headless-out/``::

    PYTHONPATH=host .venv/bin/python -m headless.run examples/camera_loop.py [-- FRAMES]
"""

import sys

import numpy as np

import _data_visualizer

frames = int(sys.argv[1]) if len(sys.argv) > 1 else 200
height, width = 480, 640
y, x = np.mgrid[0:height, 0:width]

viz = _data_visualizer.Visualizer()
for index in range(frames):
    # A bright spot circling over a moving colour wash, as a stand-in for a sensor.
    angle = 2 * np.pi * index / 100
    cx, cy = width / 2 + 200 * np.cos(angle), height / 2 + 150 * np.sin(angle)
    spot = np.exp(-((x - cx) ** 2 + (y - cy) ** 2) / (2 * 40.0**2))
    frame = np.empty((height, width, 4), np.uint8)
    frame[..., 0] = (255 * spot).astype(np.uint8)
    frame[..., 1] = ((x + 3 * index) % 256 * 0.5).astype(np.uint8)
    frame[..., 2] = ((y + 2 * index) % 256 * 0.5).astype(np.uint8)
    frame[..., 3] = 255
    viz.imshow("camera", frame)
