"""save(path): the window's picture, the very pixels the toolkit was given, as a PNG file."""

from __future__ import annotations

import gc
import pathlib

import numpy as np
import pytest
from PIL import Image

from caught import error_of

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def provider_bytes(figure) -> bytes:
    return bytes(figure._byte_provider.data)


def saved_pixels(path) -> bytes:
    with Image.open(path) as picture:
        assert picture.format == "PNG"
        assert picture.mode == "RGBA"
        return np.asarray(picture).tobytes()


def chart_2d(dv):
    figure = dv.Figure("chart", figsize=(3, 2), ppu=50)
    figure.bar([1, 2, 3], [3, 1, 2], color="tab:orange")
    return figure


def chart_3d(dv):
    figure = dv.Figure3D("chart")
    figure.plot3d([0, 1, 2], [0, 1, 0], [0, 1, 2])
    return figure


def block(dv):
    figure = dv.Figure("block")
    with figure.drawing() as f:
        f.subplots(2, 1)[1].axhline(0.5)
    return figure


def block_with(figure, steps) -> None:
    with figure.drawing() as f:
        steps(f)


def image(dv):
    figure = dv.Figure("image")
    figure.imshow(None, np.random.default_rng(3).integers(0, 256, (7, 5, 4), dtype=np.uint8))
    return figure


@pytest.mark.parametrize("show", [chart_2d, chart_3d, block, image])
@pytest.mark.parametrize("as_path", [str, pathlib.Path], ids=["str", "PathLike"])
def test_the_file_holds_the_pixels_the_provider_was_given(dv, tmp_path, show, as_path):
    figure = show(dv)
    path = tmp_path / "picture.png"
    assert figure.save(as_path(path)) is None
    assert saved_pixels(path) == provider_bytes(figure)


def test_the_file_holds_the_picture_shown_not_what_its_array_became(dv, tmp_path):
    figure = dv.Figure()
    frame = np.full((4, 6, 4), 200, np.uint8)
    figure.imshow(None, frame)
    shown = provider_bytes(figure)
    frame[:] = 0  # the script's array changes after the display
    figure.save(tmp_path / "frame.png")
    assert saved_pixels(tmp_path / "frame.png") == shown


def test_a_later_picture_replaces_the_saved_one(dv, tmp_path):
    figure = dv.Figure()
    figure.plot([1, 2, 3])
    with figure.drawing() as f:
        f.gca().scatter([1, 2], [2, 1])
    figure.save(tmp_path / "later.png")
    assert saved_pixels(tmp_path / "later.png") == provider_bytes(figure)


def test_the_rows_stay_in_order_and_the_file_is_png_whatever_its_name(dv, tmp_path, monkeypatch):
    import matplotlib

    monkeypatch.setitem(matplotlib.rcParams, "image.origin", "lower")
    figure = dv.Figure()
    rows = np.zeros((2, 1, 4), np.uint8)
    rows[0] = (255, 0, 0, 255)
    rows[1] = (0, 0, 255, 255)
    figure.imshow(None, rows)
    figure.save(tmp_path / "picture.jpg")
    assert (tmp_path / "picture.jpg").read_bytes().startswith(PNG_SIGNATURE)
    assert saved_pixels(tmp_path / "picture.jpg") == rows.tobytes()


@pytest.mark.parametrize("cls, title", [("Figure", "Figure: empty"), ("Figure3D", "Figure3D: empty")])
def test_a_figure_that_has_shown_nothing_writes_nothing(dv, tmp_path, cls, title):
    figure = getattr(dv, cls)("empty")
    assert error_of(figure.save, tmp_path / "none.png") == (
        RuntimeError,
        f'{cls}.save(): the window "{title}" has shown nothing yet: draw a chart or show an image before saving it',
    )
    assert list(tmp_path.iterdir()) == []


def test_a_failed_drawing_block_shows_nothing_to_save(dv, tmp_path):
    figure = dv.Figure("failed")

    def failing(f):
        f.gca().plot([1, 2])
        raise ZeroDivisionError

    with pytest.raises(ZeroDivisionError):
        block_with(figure, failing)
    assert error_of(figure.save, tmp_path / "none.png")[0] is RuntimeError


GRAY = np.arange(12, dtype=np.uint8).reshape(3, 4)
RGB = np.arange(36, dtype=np.uint8).reshape(3, 4, 3)
OPAQUE = np.full((3, 4), 255, np.uint8)


@pytest.mark.parametrize(
    "mat, rgba",
    [(GRAY, np.dstack([GRAY, GRAY, GRAY, OPAQUE])), (RGB, np.dstack([RGB, OPAQUE]))],
    ids=["gray", "RGB"],
)
def test_a_gray_or_rgb_frame_is_saved_as_the_rgba_picture_shown(dv, tmp_path, mat, rgba):
    figure = dv.Figure("frame")
    figure.imshow(None, mat)
    figure.save(tmp_path / "frame.png")
    assert saved_pixels(tmp_path / "frame.png") == provider_bytes(figure) == rgba.tobytes()


def test_a_new_figure_does_not_find_a_freed_figures_picture(dv, tmp_path):
    for _ in range(5):  # a new figure often gets the address, and so the id, of one just freed
        old = dv.Figure("old")
        old.plot([1, 2])
        del old
        gc.collect()
        new = dv.Figure("new")
        assert error_of(new.save, tmp_path / "new.png")[0] is RuntimeError
        del new
