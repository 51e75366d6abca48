"""The renderer paints what the widget tree says, checked pixel by pixel."""

import numpy as np
import pytest

import headless
import omni.ui as ui
from headless.fonts import line_height
from headless.layout import PLOT_HEIGHT, TITLE_BAR_HEIGHT
from headless.render import TITLE_BAR_COLOR, WINDOW_BACKGROUND

RED = 0xFF0000FF  # packed 0xAABBGGRR


def pixels(window):
    return np.asarray(headless.render_window(window))


def window_with(build, width=120, height=160, title="t"):
    window = ui.Window(title, width=width, height=height)
    with window.frame:
        result = build()
    return window, result


def plot_panel(low, high, samples, color=RED):
    def build():
        with ui.VStack(height=0):
            return ui.Plot(
                ui.Type.LINE,
                low,
                high,
                *samples,
                width=ui.Percent(100),
                height=PLOT_HEIGHT,
                style={"color": color, "background_color": 0},
            )

    return build


def red_rows(image):
    r, g, b = (image[..., i].astype(int) for i in range(3))
    mask = (r > 120) & (r - g > 80) & (r - b > 80)
    return np.nonzero(mask.any(axis=1))[0], mask


def test_window_image_has_the_window_size_plus_a_title_bar():
    window, _ = window_with(lambda: None, width=120, height=80)
    image = headless.render_window(window)
    assert (image.mode, image.size) == ("RGBA", (120, 80 + TITLE_BAR_HEIGHT))
    assert tuple(np.asarray(image)[TITLE_BAR_HEIGHT + 40, 60]) == WINDOW_BACKGROUND


def test_provider_pixels_appear_where_the_layout_puts_the_image():
    rng = np.random.default_rng(1)
    picture = rng.integers(0, 256, (30, 120, 4), dtype=np.uint8)
    picture[..., 3] = 255
    provider = ui.ByteImageProvider()
    provider.set_bytes_data(picture.flatten().tolist(), [120, 30])

    def build():
        with ui.VStack():
            ui.Label("above")
            ui.ImageWithProvider(provider)

    window, _ = window_with(build)
    top = TITLE_BAR_HEIGHT + line_height()
    image = pixels(window)
    assert np.array_equal(image[top : top + 30, :120], picture)
    assert tuple(image[top + 30, 5]) == WINDOW_BACKGROUND
    # A later update of the provider is what the next render shows.
    provider.set_bytes_data(picture[::-1].flatten().tolist(), [120, 30])
    assert np.array_equal(pixels(window)[top : top + 30, :120], picture[::-1])


def test_an_image_is_scaled_to_the_width_it_gets_and_keeps_its_aspect():
    halves = np.zeros((10, 20, 4), dtype=np.uint8)
    halves[:, :10] = (255, 0, 0, 255)
    halves[:, 10:] = (0, 0, 255, 255)
    provider = ui.ByteImageProvider()
    provider.set_bytes_data(halves.flatten().tolist(), [20, 10])
    window, _ = window_with(lambda: ui.ImageWithProvider(provider), width=80, height=100)
    image = pixels(window)
    top = TITLE_BAR_HEIGHT
    assert tuple(image[top + 20, 20]) == (255, 0, 0, 255)
    assert tuple(image[top + 20, 60]) == (0, 0, 255, 255)
    assert tuple(image[top + 38, 20])[:3] == (255, 0, 0)
    assert tuple(image[top + 41, 20]) == WINDOW_BACKGROUND  # 80 wide -> 40 high


@pytest.mark.parametrize("samples, size", [(list(range(6)), [3, 2]), ([255] * 12, [2, 2])])
def test_pixel_data_of_the_wrong_length_is_drawn_as_a_bad_image_placeholder(samples, size):
    provider = ui.ByteImageProvider()
    provider.set_bytes_data(samples, size)
    window, _ = window_with(lambda: ui.ImageWithProvider(provider), width=90, height=90)
    image = pixels(window)
    inside = image[TITLE_BAR_HEIGHT + 30, 20]
    assert tuple(inside) == (110, 20, 20, 255)


def test_plot_line_has_the_plot_colour_and_lies_between_its_bounds():
    samples = np.linspace(2.0, 6.0, 50)
    window, plot = window_with(plot_panel(0, 10, samples))
    top = TITLE_BAR_HEIGHT

    def row_of(value, low, high):
        return top + (PLOT_HEIGHT - 1) * (high - value) / (high - low)

    def check(low, high):
        rows, mask = red_rows(pixels(window))
        assert rows.size > 0
        assert abs(rows.min() - row_of(6.0, low, high)) <= 1.5
        assert abs(rows.max() - row_of(2.0, low, high)) <= 1.5
        # First sample (the lowest value) at the left edge, last at the right.
        left, right = np.nonzero(mask[:, 0])[0], np.nonzero(mask[:, 119])[0]
        assert abs(left.mean() - row_of(2.0, low, high)) <= 1.5
        assert abs(right.mean() - row_of(6.0, low, high)) <= 1.5

    check(0, 10)
    plot.scale_min, plot.scale_max = 0, 20
    check(0, 20)


def test_plot_shows_its_latest_samples():
    window, plot = window_with(plot_panel(0, 1, [0.0] * 20))
    plot.set_data(*([1.0] * 20))
    rows, _ = red_rows(pixels(window))
    assert rows.max() <= TITLE_BAR_HEIGHT + 2


@pytest.mark.parametrize(
    "low, high, samples",
    [
        (5, 5, [5, 7, 3]),
        (0.0, 0.0, [0.0] * 250),
        (0, 1, [0.5, float("nan"), 0.5, float("inf"), 0.5]),
        (float("nan"), 1, [0.5, 0.5]),
        (0, 1, [0.5]),
        (0, 1, []),
    ],
)
def test_degenerate_ranges_and_samples_draw_without_error(low, high, samples):
    window, _ = window_with(plot_panel(low, high, samples))
    rows, _ = red_rows(pixels(window))
    if low == high and samples:
        middle = TITLE_BAR_HEIGHT + (PLOT_HEIGHT - 1) / 2
        assert rows.size > 0
        assert abs(rows.mean() - middle) <= 1.5


def test_label_pixels_follow_its_text():
    def build():
        with ui.VStack():
            return ui.Label("1", width=0, alignment=ui.Alignment.LEFT_TOP)

    window, label = window_with(build)
    before = pixels(window)
    label.text = "-0.123"
    after = pixels(window)
    changed_rows = np.nonzero((before != after).any(axis=(1, 2)))[0]
    assert changed_rows.size > 0
    assert changed_rows.min() >= TITLE_BAR_HEIGHT
    assert changed_rows.max() < TITLE_BAR_HEIGHT + line_height()
    band = after[TITLE_BAR_HEIGHT : TITLE_BAR_HEIGHT + line_height()]
    assert band[..., 0].max() >= 180  # light text on the dark window


@pytest.mark.parametrize("alignment, bottom_half", [(ui.Alignment.LEFT_TOP, False), (ui.Alignment.LEFT_BOTTOM, True)])
def test_label_alignment_places_its_text(alignment, bottom_half):
    def build():
        with ui.ZStack():
            ui.Label("Ag", alignment=alignment)

    window, _ = window_with(build, width=60, height=100)
    image = pixels(window)[TITLE_BAR_HEIGHT:]
    rows = np.nonzero((image[..., 0] > 150).any(axis=1))[0]
    assert bool(rows.min() > 50) is bottom_half


def test_rectangle_fills_with_its_background_and_draws_its_border():
    def build():
        with ui.VStack(height=0):
            with ui.ZStack():
                ui.Rectangle(style={"background_color": 0xFF336699, "border_color": 0xFF000000, "border_width": 1})
                ui.Frame(width=ui.Percent(100), height=100)

    window, _ = window_with(build)
    image = pixels(window)
    top = TITLE_BAR_HEIGHT
    assert tuple(image[top + 50, 60]) == (0x99, 0x66, 0x33, 255)
    assert tuple(image[top, 60]) == (0, 0, 0, 255)
    assert tuple(image[top + 99, 60]) == (0, 0, 0, 255)
    assert tuple(image[top + 50, 119]) == (0, 0, 0, 255)
    assert tuple(image[top + 100, 60]) == WINDOW_BACKGROUND


def test_dark_panel_background_has_the_theme_colour_under_transparent_plots():
    def build():
        with ui.VStack(height=0):
            ui.Label("1", width=0, alignment=ui.Alignment.LEFT_TOP)
            with ui.ZStack():
                ui.Rectangle(style={"background_color": 0xFF555555, "border_color": 0xFF000000, "border_width": 1})
                with ui.Frame(
                    width=ui.Percent(100), height=100, opaque_for_mouse_events=True, style={"color": 0xFFFFFFFF}
                ):
                    with ui.ZStack():
                        ui.Plot(
                            ui.Type.LINE,
                            -1,
                            1,
                            *([0.9] * 10),
                            width=ui.Percent(100),
                            height=100,
                            style={"color": RED, "background_color": 0},
                        )
            ui.Label("-1", width=0, alignment=ui.Alignment.LEFT_BOTTOM)

    window, _ = window_with(build)
    image = pixels(window)
    area_top = TITLE_BAR_HEIGHT + line_height()
    assert tuple(image[area_top + 70, 60]) == (0x55, 0x55, 0x55, 255)
    rows, _ = red_rows(image)
    assert area_top <= rows.min()
    assert rows.max() < area_top + 100


def test_frames_size_their_content_in_percent_and_pixels_and_clip_it():
    def build():
        with ui.VStack(height=0):
            with ui.Frame(width=ui.Percent(50), height=30):
                with ui.VStack():
                    ui.Spacer(height=20)
                    ui.Rectangle(height=40, style={"background_color": 0xFF00FF00})
            ui.Rectangle(height=10, style={"background_color": 0xFFFF0000})

    window, _ = window_with(build, width=100, height=100)
    image = pixels(window)
    top = TITLE_BAR_HEIGHT
    green, blue = (0, 255, 0, 255), (0, 0, 255, 255)
    assert tuple(image[top + 25, 10]) == green
    assert tuple(image[top + 25, 60]) == WINDOW_BACKGROUND  # outside the 50% width
    assert tuple(image[top + 32, 10]) == blue  # the clipped part is hidden; next widget at 30
    assert tuple(image[top + 45, 10]) == WINDOW_BACKGROUND


def test_title_bar_shows_the_title():
    short, _ = window_with(lambda: None, title="A")
    longer, _ = window_with(lambda: None, title="Native figure: 09:41:07.250031")
    a, b = pixels(short), pixels(longer)
    bar_a, bar_b = a[:TITLE_BAR_HEIGHT], b[:TITLE_BAR_HEIGHT]
    assert tuple(bar_a[1, -1]) == TITLE_BAR_COLOR
    assert (bar_b[..., 0] > 200).sum() > 3 * (bar_a[..., 0] > 200).sum() > 0
    assert np.array_equal(a[TITLE_BAR_HEIGHT:], b[TITLE_BAR_HEIGHT:])


def test_only_the_last_child_of_a_frame_is_shown():
    def build():
        ui.Rectangle(style={"background_color": 0xFF0000FF})
        ui.Rectangle(style={"background_color": 0xFF00FF00})

    window, _ = window_with(build, width=20, height=20)
    assert tuple(pixels(window)[TITLE_BAR_HEIGHT + 10, 10]) == (0, 255, 0, 255)


def test_a_window_too_large_to_allocate_is_refused():
    window = ui.Window("huge", width=100_000, height=100_000)
    with pytest.raises(ValueError, match="too large to render"):
        headless.render_window(window)


def test_save_png_writes_the_rendered_image(tmp_path):
    from PIL import Image

    window, _ = window_with(lambda: ui.Rectangle(style={"background_color": 0xFF336699}), width=30, height=20)
    headless.save_png(window, tmp_path / "w.png")
    with Image.open(tmp_path / "w.png") as written:
        assert np.array_equal(np.asarray(written.convert("RGBA")), pixels(window))


@pytest.mark.parametrize("alpha", [0xFF, 0x80, 0x00])
def test_a_line_colour_with_alpha_blends_over_the_panel(alpha):
    gray = 0x55

    def build():
        with ui.ZStack():
            ui.Rectangle(style={"background_color": 0xFF000000 | gray * 0x010101})
            ui.Plot(
                ui.Type.LINE,
                0,
                0,
                *([0.0] * 10),
                width=ui.Percent(100),
                height=PLOT_HEIGHT,
                style={"color": (alpha << 24) | 0x0000FF, "background_color": 0},
            )

    window, _ = window_with(build)
    column = pixels(window)[TITLE_BAR_HEIGHT : TITLE_BAR_HEIGHT + PLOT_HEIGHT, 60].astype(int)
    assert (column[:, 3] == 255).all()
    # A line one pixel wide: its coverage down a column adds up to one pixel,
    # weighted by the colour's alpha, red gained and green lost alike.
    red_gained = ((column[:, 0] - gray) / (255 - gray)).sum()
    green_lost = ((gray - column[:, 1]) / gray).sum()
    assert abs(red_gained - alpha / 255) <= 0.03
    assert abs(green_lost - alpha / 255) <= 0.03
    touched = np.nonzero((column[:, :3] != gray).any(axis=1))[0]
    assert all(abs(row - (PLOT_HEIGHT - 1) / 2) <= 1 for row in touched)
