"""Image display: the pixels a provider receives and the widget tree around it."""

from __future__ import annotations

import numpy as np
import pytest

import headless
import omni.ui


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


@pytest.mark.parametrize(
    "mat, size",
    [
        (image(480, 640), [640, 480]),
        (image(1, 1), [1, 1]),
        (image(3, 5)[:, :, 0], [5, 3]),  # height x width: one sample per pixel
        (image(2, 7, channels=3), [7, 2]),  # handed over unchanged, not padded
        (np.arange(24, dtype=np.int64).reshape(2, 3, 4)[:, ::-1], [3, 2]),  # not contiguous, not uint8
    ],
    ids=["640x480", "1x1", "two-dimensional", "three channels", "strided int64"],
)
def test_pixels_go_over_as_a_flat_list_with_width_first(dv, mat, size):
    figure = dv.Figure()
    assert figure.imshow(None, mat) is None
    provider = figure._byte_provider
    assert provider.size == size
    assert len(provider.data) == mat.size
    assert provider.data == mat.flatten().tolist()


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


class BrokenPixels:
    """An image whose conversion to a list fails."""

    shape = (2, 2, 4)

    def flatten(self):
        return self

    def tolist(self):
        raise MemoryError("no room for the list")


def refusing_image_widget(monkeypatch):
    def refuse(provider):
        raise RuntimeError("no image widget today")

    monkeypatch.setattr(omni.ui, "ImageWithProvider", refuse)


@pytest.mark.parametrize(
    "fail, error, message",
    [
        (lambda figure, mp: figure.imshow(None, BrokenPixels()), MemoryError, "no room for the list"),
        (
            lambda figure, mp: figure.imshow(None, np.full((2, 2, 4), 300)),
            ValueError,
            "set_bytes_data(): sample 0 must be in 0..255, not 300",
        ),
        (
            lambda figure, mp: (refusing_image_widget(mp), figure.imshow(None, image(2, 2))),
            RuntimeError,
            "no image widget today",
        ),
    ],
    ids=["conversion fails", "provider refuses the data", "image widget refused"],
)
def test_failed_first_display_leaves_no_provider_and_the_next_one_builds(dv, monkeypatch, fail, error, message):
    figure = dv.Figure()
    with pytest.raises(error) as caught:
        fail(figure, monkeypatch)
    assert str(caught.value) == message
    assert figure._byte_provider is None
    assert headless.open_containers() == []
    monkeypatch.undo()

    mat = image(3, 4, seed=3)
    figure.imshow(None, mat)
    provider = figure._byte_provider
    assert headless.describe(figure._window.frame) == content_of(provider)
    assert provider.data == mat.flatten().tolist()
    assert provider.size == [4, 3]


def test_failed_later_display_keeps_the_provider_and_its_picture(dv):
    figure = dv.Figure()
    mat = image(2, 2)
    figure.imshow(None, mat)
    provider = figure._byte_provider
    with pytest.raises(ValueError, match="must be in 0..255"):
        figure.imshow(None, np.full((2, 2, 4), -1))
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
