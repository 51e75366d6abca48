"""Image display: the pixels a provider receives and the widget tree around it."""

from __future__ import annotations

import numpy as np
import pytest

import headless
import omni.ui
from caught import error_of


def image(height: int, width: int, channels: int = 4, seed: int = 0) -> np.ndarray:
    rng = np.random.default_rng(seed)
    return rng.integers(0, 256, size=(height, width, channels), dtype=np.uint8)


def content_of(provider) -> tuple:
    """The window content of a figure that shows `provider`."""
    return ("Frame", (), {}, [("VStack", (), {}, [("ImageWithProvider", (provider,), {}, [])])])


def events_during(action) -> list:
    events = []
    with headless.listening(lambda op, target, detail: events.append((op, getattr(target, "kind", target), detail))):
        action()
    return events


def test_first_display_builds_the_image_widget_around_a_new_provider(dv):
    figure = dv.Figure()
    mat = image(2, 3)
    events = events_during(lambda: figure.imshow("name", mat))
    provider = figure._byte_provider
    assert isinstance(provider, omni.ui.ByteImageProvider)
    assert headless.describe(figure._window.frame) == content_of(provider)
    assert provider.data == mat.flatten().tolist()
    assert provider.size == [3, 2]
    # the pixels are in the provider before the widget that shows them exists
    ops = [(op, kind) for op, kind, _ in events if op in ("create", "set_bytes_data")]
    assert ops == [
        ("create", "ByteImageProvider"),
        ("set_bytes_data", "ByteImageProvider"),
        ("create", "VStack"),
        ("create", "ImageWithProvider"),
    ]
    assert headless.open_containers() == []


def opaque(rgb: np.ndarray) -> np.ndarray:
    return np.dstack([rgb, np.full(rgb.shape[:2], 255, np.uint8)])


def gray(levels: np.ndarray) -> np.ndarray:
    return np.dstack([levels, levels, levels, np.full_like(levels, 255)])


@pytest.mark.parametrize(
    "mat, rgba",
    [
        (image(480, 640), image(480, 640)),
        (image(1, 1), image(1, 1)),
        (image(2, 3)[:, ::-1], image(2, 3)[:, ::-1]),  # not contiguous
        (np.asfortranarray(image(3, 2)), image(3, 2)),
        (image(0, 5), image(0, 5)),  # no pixels: an empty list, size [5, 0]
        (image(240, 320, channels=3), opaque(image(240, 320, channels=3))),
        (image(2, 7, channels=3)[:, :, ::-1], opaque(image(2, 7, channels=3)[:, :, ::-1])),  # BGR to RGB
        (image(240, 320, channels=1)[:, :, 0], gray(image(240, 320, channels=1)[:, :, 0])),
        (image(5, 3, channels=1)[::2, :, 0], gray(image(5, 3, channels=1)[::2, :, 0])),
    ],
    ids=["640x480", "1x1", "strided", "column-major", "empty", "RGB", "BGR view", "gray", "gray view"],
)
def test_pixels_go_over_as_rgba_samples_with_width_first(dv, monkeypatch, mat, rgba):
    handed = []

    class Provider(omni.ui.ByteImageProvider):
        def set_bytes_data(self, data, size):
            handed.append(data)
            super().set_bytes_data(data, size)

    monkeypatch.setattr(omni.ui, "ByteImageProvider", Provider)
    figure = dv.Figure()
    assert figure.imshow(None, mat) is None
    (data,) = handed
    # the very list numpy's tolist() makes: a list of ints, one per sample
    assert type(data) is list
    assert {type(sample) for sample in data} <= {int}
    assert data == rgba.flatten().tolist()
    assert figure._byte_provider.size == [mat.shape[1], mat.shape[0]]
    assert bytes(figure._byte_provider.data) == rgba.tobytes()


def test_a_camera_frame_shows_in_its_window(dv):
    viz = dv.Visualizer()
    frame = image(240, 320, channels=3)
    viz.imshow("camera", frame)
    (window,) = headless.windows()
    (figure,) = viz._figures
    provider = figure._byte_provider
    # what the renderer draws as the picture, not as a "bad image" cross
    assert provider.is_consistent
    assert provider.size == [320, 240]
    assert bytes(provider.data) == np.dstack([frame, np.full((240, 320), 255, np.uint8)]).tobytes()


FORMS = (
    "imshow(): mat must be an image of dtype uint8 and shape (height, width, 4) for RGBA, (height, width, 3) for RGB"
    " or (height, width) for gray; got "
)
LIMITS = "more than a window can show (at most 16384 pixels on a side and 67108864 in all)"


class Shaped:
    """Not an array, though it has a shape."""

    shape = (2, 2, 4)

    def __repr__(self) -> str:
        return "Shaped()"


@pytest.mark.parametrize(
    "mat, message",
    [
        (
            np.zeros((240, 320)),
            FORMS + "an array of shape (240, 320) and dtype float64; (mat * 255).astype(np.uint8) makes it one"
            " (values from 0 to 1)",
        ),
        (
            np.zeros((2, 3, 3), np.float32),
            FORMS + "an array of shape (2, 3, 3) and dtype float32; (mat * 255).astype(np.uint8) makes it one"
            " (values from 0 to 1)",
        ),
        (
            np.zeros((2, 3, 4), np.uint16),
            FORMS + "an array of shape (2, 3, 4) and dtype uint16; (mat >> 8).astype(np.uint8) makes it one"
            " (16-bit samples)",
        ),
        (
            np.zeros((2, 3, 4), np.int64),
            FORMS + "an array of shape (2, 3, 4) and dtype int64; mat.astype(np.uint8) makes it one"
            " (values from 0 to 255)",
        ),
        (
            np.zeros((2, 3), bool),
            FORMS + "an array of shape (2, 3) and dtype bool; (mat * 255).astype(np.uint8) makes it one"
            " (False as 0, True as 255)",
        ),
        (
            np.zeros((2, 3, 5), np.uint8),
            FORMS + "an array of shape (2, 3, 5) and dtype uint8; mat[:, :, :4] makes it one (its first four channels)",
        ),
        (
            np.zeros((2, 3, 1), np.float64),
            FORMS + "an array of shape (2, 3, 1) and dtype float64; (mat[:, :, 0] * 255).astype(np.uint8) makes it"
            " one (its first channel as gray, values from 0 to 1)",
        ),
        (
            np.zeros((1, 2, 3, 3), np.uint8),
            FORMS
            + "an array of shape (1, 2, 3, 3) and dtype uint8; mat[0] makes it one (the first image of the stack)",
        ),
        (np.zeros((2, 3, 0), np.uint8), FORMS + "an array of shape (2, 3, 0) and dtype uint8"),
        (Shaped(), FORMS + "Shaped() (test_image_display.Shaped), not a numpy array: np.asarray(mat) makes one"),
        (
            np.zeros((16385, 1, 4), np.uint8),
            f"imshow(): mat of shape (16385, 1, 4) is a picture of 1 x 16385 pixels, {LIMITS}",
        ),
        (
            np.zeros((3, 16385), np.float64),  # the size is told first
            f"imshow(): mat of shape (3, 16385) is a picture of 16385 x 3 pixels, {LIMITS}",
        ),
    ],
    ids=[
        "float gray",
        "float RGB",
        "uint16",
        "int64",
        "bool",
        "5 channels",
        "1 float channel",
        "a stack",
        "no channels",
        "not an array",
        "too tall",
        "too wide",
    ],
)
def test_anything_else_is_refused_before_a_window_opens_or_a_picture_changes(dv, mat, message):
    viz = dv.Visualizer()
    # the Visualizer adds to a 2D array of data (not a gray image) what draws a chart of it
    data_2d = isinstance(mat, np.ndarray) and mat.ndim == 2 and mat.dtype != np.uint8
    hint = "; imshow shows images, a chart of a 2D array is viz.matshow(data) or viz.pcolormesh(data)"
    assert error_of(viz.imshow, "camera", mat) == (ValueError, message + hint if data_2d else message)
    assert viz._figures == []
    assert headless.windows() == []

    figure = dv.Figure("shown")
    shown = image(2, 2)
    figure.imshow(None, shown)
    assert error_of(figure.imshow, None, mat) == (ValueError, message)
    assert figure._byte_provider.data == shown.flatten().tolist()
    assert figure._byte_provider.set_bytes_data_calls == 1


def test_a_picture_at_the_limits_is_shown(dv):
    figure = dv.Figure()
    for mat in (np.zeros((1, 16384), np.uint8), np.broadcast_to(np.uint8(9), (8192, 8192))):
        figure.imshow(None, mat)
        assert figure._byte_provider.size == [mat.shape[1], mat.shape[0]]
        assert len(figure._byte_provider.data) == mat.size * 4


def test_later_displays_only_hand_the_provider_new_pixels(dv):
    figure = dv.Figure()
    figure.imshow(None, image(4, 4))
    provider = figure._byte_provider
    frame_content = figure._window.frame.children[0]
    mat = image(3, 9, seed=1)
    events = events_during(lambda: figure.imshow("other", mat))
    assert events == [("set_bytes_data", "ByteImageProvider", [9, 3])]
    assert figure._byte_provider is provider
    assert figure._window.frame.children == [frame_content]
    assert headless.describe(figure._window.frame) == content_of(provider)
    assert provider.data == mat.flatten().tolist()
    assert provider.set_bytes_data_calls == 2


def test_window_name_is_ignored(dv):
    figure = dv.Figure(num="fixed")
    figure.imshow("first", image(2, 2))
    figure.imshow("second", image(2, 2))
    assert [window.title for window in headless.windows()] == ["Figure: fixed"]


def test_closed_window_is_shown_again_and_a_shown_one_left_alone(dv):
    figure = dv.Figure()
    figure.imshow(None, image(2, 2))
    sets = lambda events: [detail for op, _, detail in events if op == "set"]  # noqa: E731
    assert sets(events_during(lambda: figure.imshow(None, image(2, 2)))) == []
    figure._window.visible = False  # the user closes the window
    mat = image(5, 6, seed=2)
    assert sets(events_during(lambda: figure.imshow(None, mat))) == [("visible", True)]
    assert figure._window.visible is True
    assert figure._byte_provider.data == mat.flatten().tolist()


RGBA_EXPECTED = "imshow(): mat must be an RGBA image, a numpy array of shape (height, width, 4) and dtype uint8"


@pytest.mark.parametrize(
    "mat, error, message",
    [
        (
            np.zeros(12, np.uint8),
            ValueError,
            f"{RGBA_EXPECTED}; got an array of shape (12,), which has no height and width",
        ),
        (np.uint8(7), ValueError, f"{RGBA_EXPECTED}; got an array of shape (), which has no height and width"),
        ([[1, 2], [3, 4]], AttributeError, f"{RGBA_EXPECTED}; got [[1, 2], [3, 4]] (list)"),
    ],
    ids=["one-dimensional", "zero-dimensional", "no shape"],
)
def test_image_without_height_and_width_changes_nothing(dv, mat, error, message):
    figure = dv.Figure()
    figure._window.visible = False
    with pytest.raises(error) as caught:
        figure.imshow(None, mat)
    assert str(caught.value) == message
    assert figure._byte_provider is None
    assert figure._window.frame.children == []
    assert figure._window.visible is False


def refusing_provider(monkeypatch):
    def refuse(provider, data, size):
        raise ValueError("no room for the pixels")

    monkeypatch.setattr(omni.ui.ByteImageProvider, "set_bytes_data", refuse)


def refusing_image_widget(monkeypatch):
    def refuse(provider):
        raise RuntimeError("no image widget today")

    monkeypatch.setattr(omni.ui, "ImageWithProvider", refuse)


@pytest.mark.parametrize(
    "fail, error, message",
    [
        (lambda figure, mp: figure.imshow(None, np.zeros((2, 2))), ValueError, FORMS + "an array of shape (2, 2)"),
        (
            lambda figure, mp: (refusing_provider(mp), figure.imshow(None, image(2, 2))),
            ValueError,
            "no room for the pixels",
        ),
        (
            lambda figure, mp: (refusing_image_widget(mp), figure.imshow(None, image(2, 2))),
            RuntimeError,
            "no image widget today",
        ),
    ],
    ids=["image refused", "provider refuses the data", "image widget refused"],
)
def test_failed_first_display_leaves_no_provider_and_the_next_one_builds(dv, monkeypatch, fail, error, message):
    figure = dv.Figure()
    with pytest.raises(error) as caught:
        fail(figure, monkeypatch)
    assert str(caught.value).startswith(message)
    assert figure._byte_provider is None
    assert headless.open_containers() == []
    monkeypatch.undo()

    mat = image(3, 4, seed=3)
    figure.imshow(None, mat)
    provider = figure._byte_provider
    assert headless.describe(figure._window.frame) == content_of(provider)
    assert provider.data == mat.flatten().tolist()
    assert provider.size == [4, 3]


def test_failed_later_display_keeps_the_provider_and_its_picture(dv, monkeypatch):
    figure = dv.Figure()
    mat = image(2, 2)
    figure.imshow(None, mat)
    provider = figure._byte_provider
    refusing_provider(monkeypatch)
    with pytest.raises(ValueError, match="no room for the pixels"):
        figure.imshow(None, image(2, 2, seed=4))
    assert figure._byte_provider is provider
    assert provider.data == mat.flatten().tolist()
    assert provider.set_bytes_data_calls == 1
    assert headless.describe(figure._window.frame) == content_of(provider)


def test_arguments_bind_by_name_and_both_are_required(dv):
    figure = dv.Figure()
    figure.imshow(mat=image(1, 2), winname="w")
    assert figure._byte_provider.size == [2, 1]
    with pytest.raises(TypeError) as caught:
        figure.imshow(image(1, 1))
    assert str(caught.value) == "Figure.imshow() missing 1 required positional argument: 'mat'"


def lying(mat: np.ndarray, **claims) -> np.ndarray:
    """`mat` as an ndarray subclass whose shape or dtype says something else."""

    class Lying(np.ndarray):
        pass

    for name, value in claims.items():
        setattr(Lying, name, property(lambda self, value=value: value))
    return mat.view(Lying)


@pytest.mark.parametrize(
    "mat, real",
    [
        (lying(image(20, 30), shape=(2, 2, 4)), image(20, 30)),
        (lying(image(2, 2), shape=(40, 30, 4)), image(2, 2)),
        (lying(image(3, 5, channels=3), shape=(3, 5, 4)), opaque(image(3, 5, channels=3))),
    ],
    ids=["says smaller", "says larger", "says RGBA"],
)
def test_an_array_is_shown_as_numpy_holds_it_whatever_its_class_says(dv, mat, real):
    figure = dv.Figure()
    figure.imshow(None, mat)
    provider = figure._byte_provider
    assert provider.is_consistent
    assert (provider.size, bytes(provider.data)) == ([real.shape[1], real.shape[0]], real.tobytes())


@pytest.mark.parametrize(
    "mat, message",
    [
        (
            lying(np.zeros((1, 16385), np.uint8), shape=(1, 1)),
            f"imshow(): mat of shape (1, 16385) is a picture of 16385 x 1 pixels, {LIMITS}",
        ),
        (
            lying(np.zeros((2, 2, 4)), dtype=np.dtype(np.uint8)),
            FORMS + "an array of shape (2, 2, 4) and dtype "
            "float64; (mat * 255).astype(np.uint8) makes it one (values from 0 to 1)",
        ),
    ],
    ids=["too wide, says small", "floats, say uint8"],
)
def test_an_array_is_checked_as_numpy_holds_it_whatever_its_class_says(dv, mat, message):
    figure = dv.Figure()
    assert error_of(figure.imshow, None, mat) == (ValueError, message)
    assert (figure._byte_provider, figure._window.frame.children) == (None, [])
    assert error_of(dv.Visualizer().imshow, "camera", mat) == (ValueError, message)
    assert len(headless.windows()) == 1


def test_an_array_resized_by_another_thread_is_handed_over_as_one_picture(dv):
    import sys
    import threading

    mat = image(40, 30)
    stop = threading.Event()

    def resize():
        sizes = [(2, 2, 4), (40, 30, 4)]
        while not stop.is_set():
            sizes.reverse()
            try:
                mat.resize(sizes[0], refcheck=False)
            except ValueError:  # while the display holds a view of it
                pass

    figure = dv.Figure()
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-6)
    thread = threading.Thread(target=resize)
    thread.start()
    try:
        sizes = set()
        for _ in range(3000):
            figure.imshow(None, mat)
            provider = figure._byte_provider
            assert provider.is_consistent, provider.size
            sizes.add(tuple(provider.size))
    finally:
        stop.set()
        thread.join()
        sys.setswitchinterval(interval)
    assert sizes <= {(2, 2), (30, 40)}


class WithArray:
    """An object numpy converts through __array__, as a CPU tensor."""

    def __init__(self, mat):
        self.mat = mat

    def __array__(self, dtype=None, copy=None):
        return self.mat


class WithInterface:
    """An object numpy reads through __array_interface__, as a PIL image."""

    def __init__(self, mat):
        self.keep = mat
        self.__array_interface__ = mat.__array_interface__


@pytest.mark.parametrize("wrap", [WithArray, WithInterface])
@pytest.mark.parametrize(
    "mat, rgba",
    [(image(3, 4), image(3, 4)), (image(2, 5, channels=3), opaque(image(2, 5, channels=3)))],
    ids=["RGBA", "RGB"],
)
def test_an_object_with_the_array_protocol_is_shown_as_np_asarray_gives_it(dv, wrap, mat, rgba):
    figure = dv.Figure()
    figure.imshow(None, wrap(mat))
    assert (figure._byte_provider.size, bytes(figure._byte_provider.data)) == (
        [mat.shape[1], mat.shape[0]],
        rgba.tobytes(),
    )
    viz = dv.Visualizer()
    viz.imshow("camera", wrap(mat))
    assert bytes(viz._figures[0]._byte_provider.data) == rgba.tobytes()


@pytest.mark.parametrize("wrap", [WithArray, WithInterface])
def test_an_object_with_the_array_protocol_is_checked_as_its_array(dv, wrap):
    floats = np.zeros((2, 3, 4))
    assert error_of(dv.Figure().imshow, None, wrap(floats)) == error_of(dv.Figure().imshow, None, floats)


def test_a_pil_image_is_shown_as_its_pixels(dv):
    from PIL import Image

    rgb = image(4, 6, channels=3)
    figure = dv.Figure()
    figure.imshow(None, Image.fromarray(rgb))
    assert bytes(figure._byte_provider.data) == opaque(rgb).tobytes()


SWAPPED = (
    "imshow(): mat must be an RGBA image, a numpy array of shape (height, width, 4) and dtype uint8; got 'camera' (str)"
    "; the arguments look swapped: winname is the image, {image}. imshow(winname, mat) takes the window's name first,"
    " then the image: (height, width, 4) for RGBA, (height, width, 3) for RGB or (height, width) for gray, of dtype"
    ' uint8, such as viz.imshow("camera", frame)'
)


@pytest.mark.parametrize(
    "frame, described",
    [
        (image(48, 64, channels=3), "an array of shape (48, 64, 3) and dtype uint8"),
        (WithArray(image(2, 2)), None),
    ],
    ids=["array", "array protocol"],
)
def test_swapped_arguments_are_named_as_swapped(dv, frame, described):
    from caught import given

    message = SWAPPED.format(image=described or given(frame))
    viz = dv.Visualizer()
    assert error_of(viz.imshow, frame, "camera") == (AttributeError, message)
    assert (viz._figures, headless.windows()) == ([], [])
    assert error_of(dv.Figure().imshow, frame, "camera") == (AttributeError, message)
