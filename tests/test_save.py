"""save(path): the window's picture, the very pixels the toolkit was given, as a PNG file."""

from __future__ import annotations

import errno
import gc
import pathlib
import signal

import numpy as np
import pytest
from PIL import Image

import headless
from caught import error_of
from interrupts import interrupted_at_each_point, watched_figure_class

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


def test_the_rows_stay_in_order_whatever_matplotlibs_settings(dv, tmp_path, monkeypatch):
    import matplotlib

    monkeypatch.setitem(matplotlib.rcParams, "image.origin", "lower")
    figure = dv.Figure()
    rows = np.zeros((2, 1, 4), np.uint8)
    rows[0] = (255, 0, 0, 255)
    rows[1] = (0, 0, 255, 255)
    figure.imshow(None, rows)
    figure.save(tmp_path / "picture.png")
    assert saved_pixels(tmp_path / "picture.png") == rows.tobytes()


NOISE = np.random.default_rng(5).integers(0, 256, (30, 40, 4), dtype=np.uint8)


def noise_figure(dv, seed: int = 5, size=(30, 40)):
    figure = dv.Figure("noise")
    figure.imshow(None, np.random.default_rng(seed).integers(0, 256, (*size, 4), dtype=np.uint8))
    return figure


# name -> what the file starts with; the file is the one matplotlib.image.imsave writes for that name
SUFFIXES = [
    ("picture.png", b"\x89PNG"),
    ("picture", b"\x89PNG"),
    ("picture.PNG", b"\x89PNG"),
    ("picture.jpg", b"\xff\xd8\xff"),
    ("picture.jpeg", b"\xff\xd8\xff"),
    ("picture.tif", b"II*\x00"),
    ("picture.tiff", b"II*\x00"),
    ("picture.bmp", b"BM"),
    ("picture.webp", b"RIFF"),
    ("picture.gif", b"GIF8"),
    ("picture.pdf", b"%PDF"),
]


@pytest.mark.parametrize("name, start", SUFFIXES, ids=[name for name, _ in SUFFIXES])
def test_the_file_is_in_the_format_its_suffix_names_as_imsave_writes_it(dv, tmp_path, monkeypatch, name, start):
    import matplotlib.image

    monkeypatch.setenv("SOURCE_DATE_EPOCH", "0")  # no time stamp in a PDF
    figure = noise_figure(dv)
    figure.save(tmp_path / name)
    written = (tmp_path / name).read_bytes()
    assert written.startswith(start)
    (tmp_path / "imsave").mkdir()
    # imsave takes the name of the format for its suffix; Pillow's own suffixes for it are written the same
    reference = tmp_path / "imsave" / {"picture": "picture.png", "picture.tif": "picture.tiff"}.get(name, name)
    matplotlib.image.imsave(reference, NOISE, origin="upper")
    assert written == reference.read_bytes()


@pytest.mark.parametrize("suffix", ["png", "tif"])
def test_a_lossless_format_holds_the_pixels_shown(dv, tmp_path, suffix):
    figure = noise_figure(dv)
    figure.save(tmp_path / f"picture.{suffix}")
    with Image.open(tmp_path / f"picture.{suffix}") as picture:
        assert np.asarray(picture.convert("RGBA")).tobytes() == provider_bytes(figure)


@pytest.mark.parametrize("suffix, start", [("svg", b"<?xml"), ("eps", b"%!PS-Adobe"), ("ps", b"%!PS-Adobe")])
def test_the_vector_formats_hold_the_picture_as_an_image(dv, tmp_path, suffix, start):
    figure = noise_figure(dv)
    figure.save(tmp_path / f"picture.{suffix}")
    written = (tmp_path / f"picture.{suffix}").read_bytes()
    assert written.startswith(start)
    assert (b"<image" if suffix == "svg" else b"colorimage") in written


WRITES = (
    "PNG (also for a name without a suffix), JPEG, TIFF, WebP, BMP, GIF and the other formats Pillow writes, and PDF,"
    " SVG, EPS and PS"
)


@pytest.mark.parametrize(
    "name, error, message",
    [
        (
            "picture.xyz",
            ValueError,
            f"Figure.save(): cannot write {{path}}: its suffix names no format save() writes; it writes {WRITES}",
        ),
        (
            "notes.txt",
            ValueError,
            f"Figure.save(): cannot write {{path}}: its suffix names no format save() writes; it writes {WRITES}",
        ),
        ("picture.pcx", ValueError, "Cannot save RGBA images as PCX"),  # Pillow writes PCX, but not RGBA
    ],
)
def test_a_suffix_it_cannot_write_is_refused_before_anything_is_written(dv, tmp_path, name, error, message):
    figure = noise_figure(dv)
    path = tmp_path / name
    path.write_bytes(b"kept")
    assert error_of(figure.save, path) == (error, message.format(path=repr(str(path))))  # as repr() writes it
    assert path.read_bytes() == b"kept"
    assert list(tmp_path.iterdir()) == [path]


PATH_TAKES = 'Figure.save(): path must be a str or an os.PathLike naming the file to write, such as "chart.png"; got '


class BytesPath:
    def __fspath__(self) -> bytes:
        return b"picture.png"

    def __repr__(self) -> str:
        return "BytesPath()"


@pytest.mark.parametrize(
    "path, given",
    [(1, "1 (int)"), (None, "None (NoneType)"), (b"picture.png", "b'picture.png' (bytes)")],
    ids=["int", "None", "bytes"],
)
def test_a_path_that_is_neither_str_nor_pathlike_is_a_type_error_naming_path(dv, tmp_path, monkeypatch, path, given):
    monkeypatch.chdir(tmp_path)
    figure = noise_figure(dv)
    assert error_of(figure.save, path) == (TypeError, PATH_TAKES + given)
    assert list(tmp_path.iterdir()) == []


def test_a_pathlike_naming_bytes_is_refused_too(dv, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    import os

    assert isinstance(BytesPath(), os.PathLike)
    assert error_of(noise_figure(dv).save, BytesPath()) == (TypeError, PATH_TAKES + "BytesPath() (test_save.BytesPath)")
    assert list(tmp_path.iterdir()) == []


def empty_image(dv):
    figure = dv.Figure("empty image")
    figure.imshow(None, np.zeros((0, 5, 4), np.uint8))
    return figure, "5 x 0"


def empty_block(dv):
    figure = dv.Figure("empty block", figsize=(0.004, 0.004))  # less than a pixel a side
    with figure.drawing():
        pass
    return figure, "0 x 0"


@pytest.mark.parametrize("show", [empty_image, empty_block])
def test_a_picture_of_no_pixels_is_refused_before_anything_is_written(dv, tmp_path, show):
    figure, size = show(dv)
    path = tmp_path / "picture.png"
    path.write_bytes(b"kept")
    title = figure._window.title
    assert error_of(figure.save, path) == (
        ValueError,
        f'Figure.save(): the window "{title}" shows a picture of {size} pixels, which no image file can hold',
    )
    assert path.read_bytes() == b"kept"
    assert list(tmp_path.iterdir()) == [path]


@pytest.mark.skipif(not hasattr(signal, "SIGXFSZ"), reason="no file-size limit signal on this platform")
def test_a_save_stopped_by_a_file_size_limit_keeps_the_old_file_and_leaves_no_other(dv, tmp_path):
    import resource

    figure = noise_figure(dv, size=(500, 600))
    path = tmp_path / "picture.png"
    figure.save(path)
    old = path.read_bytes()
    assert len(old) > 4 * 65536
    noise_figure(dv, seed=6, size=(500, 600)).save(tmp_path / "other.png")
    figure.imshow(None, np.random.default_rng(6).integers(0, 256, (500, 600, 4), dtype=np.uint8))
    soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
    ignored = signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (65536, hard))
    try:
        with pytest.raises(OSError, match="File too large") as caught:
            figure.save(path)
    finally:
        resource.setrlimit(resource.RLIMIT_FSIZE, (soft, hard))
        signal.signal(signal.SIGXFSZ, ignored)
    assert caught.value.errno == errno.EFBIG
    assert path.read_bytes() == old
    assert sorted(tmp_path.iterdir()) == [tmp_path / "other.png", path]


def test_a_save_interrupted_anywhere_keeps_the_old_file_and_leaves_no_other(dv, tmp_path, monkeypatch):
    import os

    # the file calls as Python functions, so that a Ctrl-C can come at each; a write takes half what it is given.
    # os.close stays the builtin: save counts its descriptor closed once close() is called, whatever close()
    # reports (the system frees it even on an error), so a Ctrl-C at the entry of a Python close() would leak
    # it, and on Windows keep the new file from being removed; no Ctrl-C can come inside the builtin.
    for name in ("open", "replace", "remove", "chmod"):
        monkeypatch.setattr(os, name, (lambda real: lambda *args, **kwargs: real(*args, **kwargs))(getattr(os, name)))
    real_write = os.write
    monkeypatch.setattr(os, "write", lambda fd, data: real_write(fd, data[: max(1, len(data) // 2)]))
    path = tmp_path / "picture.png"
    noise_figure(dv).save(path)
    old = path.read_bytes()
    figure = noise_figure(dv, seed=7)

    def prepare():
        path.write_bytes(old)
        return lambda: figure.save(path)

    outcomes = set()
    for point, raised in interrupted_at_each_point(prepare):
        assert sorted(tmp_path.iterdir()) == [path], point
        outcomes.add(raised)
        if raised:
            assert path.read_bytes() == old, point
        else:
            assert saved_pixels(path) == provider_bytes(figure), point
    assert outcomes == {True, False}
    if os.name == "posix":  # Windows keeps no permission bits but read-only
        os.chmod(path, 0o640)
        figure.save(path)
        assert (os.stat(path).st_mode & 0o777, saved_pixels(path)) == (0o640, provider_bytes(figure))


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


def image_widgets(window) -> list:
    found = []

    def walk(node):
        kind, args, _, children = node
        if kind == "ImageWithProvider":
            found.append(args[0])
        for child in children:
            walk(child)

    walk(headless.describe(window.frame))
    return found


@pytest.mark.parametrize("kind", ["Figure", "subclass"])
def test_a_first_picture_interrupted_anywhere_is_shown_and_saved_or_neither(dv, tmp_path, kind):
    cls = dv.Figure if kind == "Figure" else watched_figure_class(dv)
    made = []

    def prepare():
        headless.reset()
        made.append(cls("first"))
        return lambda: made[-1].imshow(None, NOISE)

    path = tmp_path / "first.png"
    outcomes = set()
    for point, raised in interrupted_at_each_point(prepare):
        figure = made[-1]
        shown = image_widgets(figure._window)
        if raised and not shown:
            assert error_of(figure.save, path)[0] is RuntimeError, point
            assert figure._byte_provider is None, point
            outcomes.add("neither")
            continue
        outcomes.add("both")
        (provider,) = shown
        assert figure._byte_provider is provider, point
        figure.save(path)
        assert saved_pixels(path) == bytes(provider.data) == NOISE.tobytes(), point
        figure.imshow(None, NOISE[::-1].copy())  # and the next picture goes to the same provider
        assert image_widgets(figure._window) == [provider]
        assert bytes(provider.data) == NOISE[::-1].tobytes()
    assert "neither" in outcomes


def test_a_picture_goes_with_its_figure_however_its_end_is_interrupted(dv, tmp_path):
    import weakref

    held = {}

    def prepare():
        old = dv.Figure("old")
        old.imshow(None, NOISE)
        held.update(picture=weakref.ref(old._shown_picture))
        owner = [old]
        del old
        return lambda: (owner.clear(), gc.collect())

    for point, _ in interrupted_at_each_point(prepare):
        assert held["picture"]() is None, point  # nothing holds the picture of a figure that is gone
        # and a figure born where it died (as one often is) has shown nothing
        newcomers = [dv.Figure("new") for _ in range(20)]
        for new in newcomers:
            assert error_of(new.save, tmp_path / "new.png")[0] is RuntimeError, point
        assert list(tmp_path.iterdir()) == []
        del newcomers, new
        headless.reset()


def test_a_new_figure_does_not_find_a_freed_figures_picture(dv, tmp_path):
    for _ in range(5):  # a new figure often gets the address, and so the id, of one just freed
        old = dv.Figure("old")
        old.plot([1, 2])
        del old
        gc.collect()
        new = dv.Figure("new")
        assert error_of(new.save, tmp_path / "new.png")[0] is RuntimeError
        del new
