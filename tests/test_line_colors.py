"""Line colours of a native panel: the 148-name table and the packed form 0xAABBGGRR."""

from __future__ import annotations

import matplotlib.colors
import numpy as np
import pytest
from caught import error_of, first_error_of, first_message

FIRST_EIGHT = ["red", "green", "blue", "orange", "cyan", "magenta", "yellow", "white"]
# The table: the eight above, then every other CSS4 name in alphabetical order.
TABLE = FIRST_EIGHT + sorted(set(matplotlib.colors.CSS4_COLORS) - set(FIRST_EIGHT))


def packed(spec) -> int:
    """The toolkit colour of `spec`, worked out from its RGB channels."""
    red, green, blue = (round(channel * 255) for channel in matplotlib.colors.to_rgb(spec))
    return 0xFF000000 | blue << 16 | green << 8 | red


@pytest.fixture
def generate(dv):
    return dv.NativeFigure.NativePlot("colours")._generate_lines_color


def test_whole_table_in_order(generate):
    colours = generate(200)
    assert colours == [packed(name) for name in TABLE]
    assert len(colours) == 148
    assert colours[-1] == 0xFF32CD9A  # yellowgreen, #9ACD32
    assert all(type(colour) is int for colour in colours)


@pytest.mark.parametrize(
    "amount, count",
    [
        (3, 3),
        (0, 0),
        (148, 148),
        (149, 148),
        (10**30, 148),
        (None, 148),
        (-1, 147),
        (-147, 1),
        (-148, 0),
        (-500, 0),
        (np.int64(2), 2),
    ],
)
def test_amount_cuts_the_table_like_a_slice_end(generate, amount, count):
    assert generate(amount) == [packed(name) for name in TABLE[:count]]
    assert generate(amount, []) == generate(amount, None) == generate(amount)


@pytest.mark.parametrize(
    "colors, expected",
    [
        (["red"], [0xFF0000FF]),
        (["red", "#00FF00", (0, 0, 1)], [0xFF0000FF, 0xFF00FF00, 0xFFFF0000]),
        ([(0, 0, 1), "blue", "#0000ff"], [0xFFFF0000] * 3),
        ([(1, 0, 0, 0.5), "#00ff0080", "black"], [0xFF0000FF, 0xFF00FF00, 0xFF000000]),  # alpha is dropped
        (("tab:orange", "C0", "0.5"), [packed("tab:orange"), packed("C0"), 0xFF808080]),
    ],
)
def test_given_colours_are_converted_in_order_whatever_the_amount(generate, colors, expected):
    assert generate(5, colors) == expected
    assert generate(0, colors) == expected


def test_result_is_a_new_list_and_the_input_is_left_alone(generate):
    colors = ["red", (0, 1, 0)]
    result = generate(2, colors)
    assert colors == ["red", (0, 1, 0)]
    assert result is not colors
    assert generate(3) is not generate(3)


def test_unreadable_colour_raises_matplotlibs_value_error(generate):
    matplotlibs = error_of(matplotlib.colors.to_hex, "not-a-colour")
    assert matplotlibs[0] is ValueError
    assert first_error_of(generate, 2, ["red", "not-a-colour"]) == matplotlibs


@pytest.mark.parametrize(
    "amount, colors, message",
    [
        (3, 5, "'int' object is not iterable"),
        ("3", None, "slice indices must be integers or None or have an __index__ method"),
        (2.0, [], "slice indices must be integers or None or have an __index__ method"),
    ],
)
def test_bad_arguments_raise_pythons_type_error(generate, amount, colors, message):
    with pytest.raises(TypeError) as caught:
        generate(amount, colors)
    assert first_message(caught.value) == message


def test_colour_conversion_goes_through_the_bound_matplotlib(dv, generate, monkeypatch):
    seen = []

    def to_hex(spec, keep_alpha):
        seen.append((spec, keep_alpha))
        return "#a1b2c3"

    monkeypatch.setattr(dv, "matplotlib", type("M", (), {"colors": type("C", (), {"to_hex": staticmethod(to_hex)})}))
    assert generate(2) == [0xFFC3B2A1, 0xFFC3B2A1]
    assert seen == [("red", False), ("green", False)]
