"""What scripts change after building: label text, plot data and range, provider pixels."""

import numpy as np
import pytest

import headless
import omni.ui as ui


def test_label_text_is_rewritten():
    label = ui.Label("1", width=0, alignment=ui.Alignment.LEFT_TOP)
    label.text = "2.5"
    assert (label.text, label.args) == ("2.5", ("1",))


def test_window_keeps_title_and_size_and_toggles_visible():
    window = ui.Window("Figure: 3", width=640, height=480, visible=True)
    window.visible = False
    assert (window.title, window.width, window.height, window.visible) == ("Figure: 3", 640, 480, False)
    window.visible = True
    assert window.visible is True


def test_plot_range_and_samples_are_replaced_as_given():
    plot = ui.Plot(ui.Type.LINE, -1, 1, *([0.0] * 250), width=ui.Percent(100), height=100)
    assert (plot.scale_min, plot.scale_max, plot.samples, plot.set_data_calls) == (-1, 1, (0.0,) * 250, 0)
    plot.scale_min = 0.0
    plot.scale_max = 3
    plot.set_data(*([0.0] * 249), 3)
    plot.set_data(*range(5))
    assert (plot.scale_min, plot.scale_max) == (0.0, 3)
    assert type(plot.scale_max) is int
    assert plot.samples == (0, 1, 2, 3, 4)
    assert plot.set_data_calls == 2
    assert list(plot.values) == [0.0, 1.0, 2.0, 3.0, 4.0]
    assert plot.args[:3] == (ui.Type.LINE, -1, 1)
    assert len(plot.args) == 253


def test_plot_with_no_samples_is_allowed():
    plot = ui.Plot(ui.Type.LINE, 0, 10)
    plot.set_data()
    assert plot.samples == ()


def test_provider_records_every_image_it_receives():
    provider = ui.ByteImageProvider()
    assert (provider.size, provider.data, provider.set_bytes_data_calls) == (None, b"", 0)
    image = np.arange(2 * 3 * 4, dtype=np.uint8).reshape(2, 3, 4)
    provider.set_bytes_data(image.flatten().tolist(), [3, 2])
    assert provider.size == [3, 2]
    assert provider.data == image.tobytes()
    assert provider.data == image.flatten().tolist()
    assert provider.data != image.flatten().tolist()[:-1]
    assert provider.is_consistent
    provider.set_bytes_data([9, 9, 9, 9], [1, 1])
    assert (provider.size, provider.data, provider.set_bytes_data_calls) == ([1, 1], [9, 9, 9, 9], 2)


def test_provider_accepts_a_full_640x480_frame():
    frame = np.full((480, 640, 4), 200, dtype=np.uint8)
    provider = ui.ByteImageProvider()
    provider.set_bytes_data(frame.flatten().tolist(), [640, 480])
    assert len(provider.data) == 1_228_800
    assert provider.is_consistent


@pytest.mark.parametrize(
    "samples, size",
    [
        (list(range(6)), [3, 2]),  # a 2 x 3 single-channel array flattened
        ([0, 0, 0, 255] * 3, [2, 2]),  # too short
        ([0] * 20, [2, 2]),  # too long
        ([], [4, 4]),
    ],
)
def test_pixel_data_of_the_wrong_length_is_recorded_unchanged(samples, size):
    provider = ui.ByteImageProvider()
    provider.set_bytes_data(samples, size)
    assert provider.data == samples
    assert provider.size == size
    assert not provider.is_consistent


def test_image_widget_follows_its_provider():
    provider = ui.ByteImageProvider()
    provider.set_bytes_data([1, 2, 3, 4], [1, 1])
    window = ui.Window("t", width=10, height=10)
    with window.frame:
        with ui.VStack():
            image = ui.ImageWithProvider(provider)
    provider.set_bytes_data([5, 6, 7, 8] * 2, [2, 1])
    assert headless.find(window, "ImageWithProvider") == [image]
    assert image.provider is provider
    assert image.provider.size == [2, 1]


def test_style_is_recorded_as_passed():
    style = {"background_color": 0xFF555555, "border_color": 0xFF000000, "border_width": 1}
    rect = ui.Rectangle(style=style)
    assert rect.kwargs == {"style": style}
    assert list(rect.kwargs["style"]) == ["background_color", "border_color", "border_width"]
