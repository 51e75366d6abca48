"""The toolkit refuses wrong kinds of arguments the way a compiled toolkit does."""

import fractions
import re
import sys

import numpy as np
import pytest

import omni.ui as ui

LINE = ui.Type.LINE


def provider():
    return ui.ByteImageProvider()


BAD_CALLS = [
    # (call, error type, exact message)
    (lambda: ui.Window(3, width=1, height=1), TypeError, "Window: title must be a str, not int"),
    (lambda: ui.Window("t", width="640", height=1), TypeError, "Window: width must be an int, not str"),
    (lambda: ui.Window("t", width=True, height=1), TypeError, "Window: width must be an int, not bool"),
    (lambda: ui.Window("t", width=1, height=2.5), TypeError, "Window: height must be an int, not float"),
    (lambda: ui.Window("t", width=-1, height=1), ValueError, "Window: width must be at least 0, not -1"),
    (lambda: ui.Window("t", width=1, height=1, visible=1), TypeError, "Window: visible must be a bool, not int"),
    (lambda: ui.Window("t", widht=1), TypeError, "Window.__init__() got an unexpected keyword argument 'widht'"),
    (lambda: ui.Label("x", colour=1), TypeError, "Label.__init__() got an unexpected keyword argument 'colour'"),
    (lambda: ui.Label(None), TypeError, "Label: text must be a str, not NoneType"),
    (lambda: ui.Label("x", alignment=0), TypeError, "Label: alignment must be a ui.Alignment value, not int"),
    (lambda: ui.Label("x", width="0"), TypeError, "Label: width must be a number of pixels or a ui.Percent, not str"),
    (
        lambda: ui.Label("x", width=float("nan")),
        ValueError,
        "Label: width must be a finite length of at least 0, not nan",
    ),
    (lambda: ui.Spacer(5), TypeError, "Spacer.__init__() takes 1 positional argument but 2 were given"),
    (lambda: ui.Frame(opaque_for_mouse_events=1), TypeError, "Frame: opaque_for_mouse_events must be a bool, not int"),
    (lambda: ui.VStack(height=-1), ValueError, "VStack: height must be a finite length of at least 0, not -1"),
    (lambda: ui.Rectangle(style=[("color", 0)]), TypeError, "Rectangle: style must be a dict, not list"),
    (
        lambda: ui.Rectangle(style={"colour": 0}),
        ValueError,
        "Rectangle: style: unknown style key 'colour' (known: background_color, border_color, color, border_width)",
    ),
    (
        lambda: ui.Rectangle(style={"color": 0x1FFFFFFFF}),
        ValueError,
        "Rectangle: style['color'] must be a packed colour 0..0xFFFFFFFF, not 8589934591",
    ),
    (
        lambda: ui.Rectangle(style={"color": -1}),
        ValueError,
        "Rectangle: style['color'] must be a packed colour 0..0xFFFFFFFF, not -1",
    ),
    (
        lambda: ui.Rectangle(style={"background_color": 1.0}),
        TypeError,
        "Rectangle: style['background_color'] must be an int, not float",
    ),
    (
        lambda: ui.Rectangle(style={"border_width": "1"}),
        TypeError,
        "Rectangle: style['border_width'] must be a real number, not str",
    ),
    (lambda: ui.Plot(0, 0, 1), TypeError, "Plot: type must be a ui.Type value, not int"),
    (lambda: ui.Plot(LINE, "0", 1), TypeError, "Plot: scale_min must be a real number, not str"),
    (lambda: ui.Plot(LINE, 0, 1, 1.0, "2"), TypeError, "Plot: sample 1 must be a real number, not str"),
    (lambda: ui.Plot(LINE, 0, 1, None), TypeError, "Plot: sample 0 must be a real number, not NoneType"),
    (lambda: ui.Plot(LINE, 0, 1, 1j), TypeError, "Plot: sample 0 must be a real number, not complex"),
    (lambda: ui.Plot(LINE, 0, 1, b"1"), TypeError, "Plot: sample 0 must be a real number, not bytes"),
    (lambda: ui.Plot(LINE, 0, 1, [1.0, 2.0]), TypeError, "Plot: sample 0 must be a real number, not list"),
    (
        lambda: ui.ImageWithProvider(None),
        TypeError,
        "ImageWithProvider: provider must be a ui.ByteImageProvider, not NoneType",
    ),
    (
        lambda: ui.ByteImageProvider(1),
        TypeError,
        "ByteImageProvider.__init__() takes 1 positional argument but 2 were given",
    ),
    (
        lambda: provider().set_bytes_data(np.zeros(4, np.uint8), [1, 1]),
        TypeError,
        "set_bytes_data(): data must be a list of ints, not ndarray",
    ),
    (
        lambda: provider().set_bytes_data(b"\0\0\0\0", [1, 1]),
        TypeError,
        "set_bytes_data(): data must be a list of ints, not bytes",
    ),
    (
        lambda: provider().set_bytes_data([0, 0, 256, 0], [1, 1]),
        ValueError,
        "set_bytes_data(): sample 2 must be in 0..255, not 256",
    ),
    (
        lambda: provider().set_bytes_data([0, -1, 0, 0], [1, 1]),
        ValueError,
        "set_bytes_data(): sample 1 must be in 0..255, not -1",
    ),
    (
        lambda: provider().set_bytes_data([0, 0, 0, 1.0], [1, 1]),
        TypeError,
        "set_bytes_data(): sample 3 must be an int in 0..255, not float",
    ),
    (
        lambda: provider().set_bytes_data([0, 0, 0, 0], (1, 1, 1)),
        TypeError,
        "set_bytes_data(): size must be a list [width, height] of two ints of at least 0, not (1, 1, 1)",
    ),
    (
        lambda: provider().set_bytes_data([0, 0, 0, 0], [1.0, 1]),
        TypeError,
        "set_bytes_data(): size must be a list [width, height] of two ints of at least 0, not [1.0, 1]",
    ),
    (
        lambda: provider().set_bytes_data([], [-1, 0]),
        ValueError,
        "set_bytes_data(): size must be a list [width, height] of two ints of at least 0, not [-1, 0]",
    ),
    (
        lambda: provider().set_bytes_data([], "ab"),
        TypeError,
        "set_bytes_data(): size must be a list [width, height] of two ints of at least 0, not 'ab'",
    ),
]


@pytest.mark.parametrize("call, error, message", BAD_CALLS)
def test_bad_call_raises_a_clear_error(call, error, message):
    with pytest.raises(error) as caught:
        call()
    assert str(caught.value) == in_this_pythons_wording(message, str(caught.value))
    assert type(caught.value) is error


def in_this_pythons_wording(message, raised):
    """`message` as the running interpreter words it: before 3.10 it names a
    method in call errors without its class; from 3.13 it may add a
    suggestion for a misspelt keyword."""
    if sys.version_info < (3, 10):
        message = re.sub(r"^\w+\.(__init__\(\))", r"\1", message)
    suggestion = re.search(r"\. Did you mean '\w+'\?$", raised)
    if sys.version_info >= (3, 13) and suggestion:
        message += suggestion.group(0)
    return message


BAD_WRITES = [
    (lambda: ui.Label("x"), "text", 3, TypeError, "Label: text must be a str, not int"),
    (
        lambda: ui.Window("t", width=1, height=1),
        "visible",
        None,
        TypeError,
        "Window: visible must be a bool, not NoneType",
    ),
    (lambda: ui.Window("t", width=1, height=1), "title", "new", AttributeError, None),
    (lambda: ui.Plot(LINE, 0, 1), "scale_min", "0", TypeError, "Plot: scale_min must be a real number, not str"),
    (lambda: ui.Plot(LINE, 0, 1), "scale_max", [1], TypeError, "Plot: scale_max must be a real number, not list"),
]


@pytest.mark.parametrize("make, name, value, error, message", BAD_WRITES)
def test_bad_write_is_refused_and_the_old_value_stays(make, name, value, error, message):
    widget = make()
    before = getattr(widget, name)
    with pytest.raises(error) as caught:
        setattr(widget, name, value)
    if message is not None:
        assert str(caught.value) == message
    assert getattr(widget, name) == before


def test_failed_set_data_keeps_the_earlier_samples():
    plot = ui.Plot(LINE, 0, 1, 1.0, 2.0)
    with pytest.raises(TypeError, match="Plot: sample 1 must be a real number, not NoneType"):
        plot.set_data(3.0, None)
    assert (plot.samples, plot.set_data_calls) == ((1.0, 2.0), 0)


def test_failed_set_bytes_data_keeps_the_earlier_image():
    source = ui.ByteImageProvider()
    source.set_bytes_data([1, 2, 3, 4], [1, 1])
    with pytest.raises(ValueError, match=r"^set_bytes_data\(\): sample 3 must be in 0\.\.255, not 400$"):
        source.set_bytes_data([1, 2, 3, 400], [1, 1])
    assert (source.data, source.size, source.set_bytes_data_calls) == (b"\x01\x02\x03\x04", [1, 1], 1)


GOOD_SAMPLES = [
    (1, 2.5, True),
    (np.float64(0.5), np.int64(3), np.float32(1.25)),
    (fractions.Fraction(1, 2), float("nan"), float("inf")),
]


@pytest.mark.parametrize("samples", GOOD_SAMPLES)
def test_any_real_number_is_a_sample_and_is_kept_exactly_as_passed(samples):
    plot = ui.Plot(LINE, np.float64(0), 1, *samples)
    assert len(plot.samples) == len(samples)
    assert all(a is b for a, b in zip(plot.samples, samples))
    plot.set_data(*reversed(samples))
    assert len(plot.samples) == len(samples)
    assert all(a is b for a, b in zip(plot.samples, reversed(samples)))


def test_numpy_integers_are_accepted_for_pixels_colours_and_sizes():
    source = ui.ByteImageProvider()
    source.set_bytes_data([np.uint8(7), 0, 0, 255], [np.int64(1), 1])
    assert (source.data, source.size) == ([7, 0, 0, 255], [1, 1])
    rect = ui.Rectangle(style={"color": np.uint32(0xFF0000FF)})
    assert rect.kwargs["style"]["color"] == 0xFF0000FF
