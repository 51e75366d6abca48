"""The figure window base: identifiers, window size and title, is_instance."""

from __future__ import annotations

import math

import numpy as np
import pytest

import headless
from shown import only_window
from caught import error_of, first_message


@pytest.mark.parametrize(
    "num, stored",
    [(3, "3"), (2.5, "2.5"), (3.0, "3.0"), ("a", "a"), (-7, "-7"), (10**30, str(10**30)), (math.nan, "nan")],
)
def test_identifier_is_stored_as_text_and_titles_the_window(dv, num, stored):
    figure = dv.AbstactFigure("Figure", num)
    assert figure._num == stored
    window = only_window()
    assert window.args == (f"Figure: {stored}",)
    assert window.kwargs == {"width": 640, "height": 480, "visible": True}


@pytest.mark.parametrize(
    "moment, text",
    [((9, 41, 7, 250031), "09:41:07.250031"), ((23, 5, 0, 0), "23:05:00"), ((0, 0, 0, 1), "00:00:00.000001")],
)
def test_missing_identifier_is_the_time_of_day(dv, fixed_clock, moment, text):
    import datetime

    fixed_clock(datetime.datetime(2026, 1, 2, *moment))
    figure = dv.AbstactFigure("Figure")
    assert figure._num == text
    assert only_window().title == f"Figure: {text}"
    assert figure.is_instance(figure._num)


class EqualsNone:
    """A value that claims to equal None: it takes the default identifier."""

    def __eq__(self, other):
        return other is None


@pytest.mark.parametrize(
    "num, type_text",
    [
        (True, "<class 'bool'>"),
        (np.int64(3), "<class 'numpy.int64'>"),
        (np.float64(3.0), "<class 'numpy.float64'>"),
        ([1], "<class 'list'>"),
        (b"3", "<class 'bytes'>"),
        (type("Text", (str,), {})("3"), "<class 'test_window_base.Text'>"),
    ],
)
def test_refused_identifier_raises_before_anything_is_set(dv, num, type_text):
    figure = dv.AbstactFigure.__new__(dv.AbstactFigure)
    assert error_of(figure.__init__, "Figure", num) == (
        Exception,
        f"Invalid identifier type for the figure: {type_text}",
    )
    assert vars(figure) == {}
    assert headless.windows() == []


def test_value_equal_to_none_takes_the_default_identifier(dv, fixed_clock):
    assert dv.AbstactFigure("P", EqualsNone())._num == "09:41:07.250031"


def canvas_size(figsize, ppu):
    """The size of matplotlib's own canvas for a figure of figsize at ppu dots per inch."""
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    from matplotlib.figure import Figure

    return FigureCanvasAgg(Figure(figsize=figsize, dpi=ppu)).get_width_height()


@pytest.mark.parametrize(
    "figsize, ppu, size",
    [
        ((6.4, 4.8), 100.0, (640, 480)),
        ((6.4, 4.8), 50, (320, 240)),
        ((6.5, 4.8), 99.9, (649, 479)),  # 649.35 and 479.52: int() truncates
        ([2, 1], 3, (6, 3)),
        ((0.5, 0.99), 1, (0, 0)),  # truncation toward zero, not rounding
    ],
)
def test_window_size_is_figsize_times_ppu_truncated(dv, figsize, ppu, size):
    figure = dv.AbstactFigure("P", "x", figsize, ppu)
    window = only_window()
    assert (window.width, window.height) == size
    assert figure._figsize is figsize
    assert figure._ppu is ppu
    assert list(vars(figure)) == ["_num", "_ppu", "_figsize", "_window"]
    assert figure._window is window


# Sides a rounding error below a whole pixel: 9.2 * 100 is 919.9999999999999,
# 5.1 * 100 is 509.99999999999994, 0.29 * 100 is 28.999999999999996.
JUST_BELOW_WHOLE = [
    ((9.2, 5), 100),
    ((2.3, 4.1), 100),
    ((4.6, 5.1), 100),
    ((8.2, 8.7), 100),
    ((0.29, 3), 100),
    ((6.4, 4.8), 100.0),  # no side near a whole pixel
    ((3, 2.3), 100),
]


@pytest.mark.parametrize("kind", ["Figure", "Figure3D"])
@pytest.mark.parametrize("figsize, ppu", JUST_BELOW_WHOLE)
def test_a_rendered_figures_window_is_the_size_matplotlib_makes_its_canvas(dv, kind, figsize, ppu):
    class Subclass(getattr(dv, kind)):
        pass

    for cls in (getattr(dv, kind), Subclass):
        headless.reset()
        cls("x", figsize=figsize, ppu=ppu)
        window = only_window()
        assert (window.width, window.height) == canvas_size(figsize, ppu)


@pytest.mark.parametrize("make", ["AbstactFigure", "NativeFigure"])
def test_other_windows_are_figsize_times_ppu_truncated(dv, make):
    if make == "AbstactFigure":
        dv.AbstactFigure("P", "x", (9.2, 5.1), 100)
    else:
        dv.NativeFigure("x", figsize=(9.2, 5.1), ppu=100)
    window = only_window()
    assert (window.width, window.height) == (919, 509)  # 919.9999999999999 and 509.99999999999994


def draw_a_chart(figure):
    figure.plot([1, 2, 3], [3, 1, 2])


def draw_in_a_block(figure):
    with figure.drawing() as f:
        f.gca().plot([1, 2, 3])


@pytest.mark.parametrize("draw", [draw_a_chart, draw_in_a_block], ids=["chart", "block"])
@pytest.mark.parametrize("kind", ["Figure", "Figure3D"])
@pytest.mark.parametrize("figsize, ppu", JUST_BELOW_WHOLE)
def test_window_and_picture_are_one_size(dv, kind, draw, figsize, ppu):
    figure = getattr(dv, kind)("x", figsize=figsize, ppu=ppu)
    draw(figure)
    window = only_window()
    assert figure._byte_provider.size == [window.width, window.height]
    assert len(figure._byte_provider.data) == window.width * window.height * 4


def test_defaults_and_keywords(dv):
    figure = dv.AbstactFigure(prefix="Native figure", num="k", anything=1, visible=False)
    assert only_window().args == ("Native figure: k",)
    assert figure._figsize == (6.4, 4.8)
    assert type(figure._ppu) is float
    assert figure._ppu == 100.0
    # the defaults are made once and shared by every figure
    assert dv.AbstactFigure("P")._figsize is figure._figsize


class Raises:
    def __init__(self, where):
        self.where = where

    def __getitem__(self, index):
        if self.where == "getitem":
            raise LookupError("no entry")
        return self

    def __mul__(self, other):
        if self.where == "mul":
            raise ArithmeticError("cannot scale")
        return self

    def __int__(self):
        raise OverflowError("too wide")

    def __str__(self):
        raise RuntimeError("no text")


@pytest.mark.parametrize(
    "figsize, ppu, error, message",
    [
        ((math.nan, 1.0), 100.0, ValueError, "cannot convert float NaN to integer"),
        ((math.inf, 1.0), 100.0, OverflowError, "cannot convert float infinity to integer"),
        ((6.4,), 100.0, IndexError, "tuple index out of range"),
        (None, 100.0, TypeError, "'NoneType' object is not subscriptable"),
        ((6.4, 4.8), "x", TypeError, "can't multiply sequence by non-int of type 'float'"),
        (Raises("getitem"), 1, LookupError, "no entry"),
        (Raises("mul"), 1, ArithmeticError, "cannot scale"),
        (Raises("int"), 1, OverflowError, "too wide"),
    ],
)
def test_bad_size_raises_its_own_error_with_no_window(dv, figsize, ppu, error, message):
    figure = dv.AbstactFigure.__new__(dv.AbstactFigure)
    with pytest.raises(error) as caught:
        figure.__init__("P", "id", figsize, ppu)
    assert first_message(caught.value) == message
    assert list(vars(figure)) == ["_num", "_ppu", "_figsize"]
    assert headless.windows() == []


TOO_LARGE = (
    "figsize and ppu make a window of {size} pixels, more than a window can show (at most 16384 pixels on a side"
    " and 67108864 in all): figsize is in inches of ppu pixels each, such as (6.4, 4.8) at ppu 100.0 for 640 x 480"
    " pixels; got figsize {figsize} and ppu {ppu}"
)


@pytest.mark.parametrize(
    "figsize, ppu, size, given",
    [
        ((640, 480), 100.0, "64000 x 48000", ("(640, 480) (tuple)", "100.0 (float)")),  # pixels given as inches
        ((163.85, 1), 100, "16385 x 100", ("(163.85, 1) (tuple)", "100 (int)")),  # one side too long
        ([1, 2], 16385, "16385 x 32770", ("[1, 2] (list)", "16385 (int)")),
        ((82, 82), 100, "8200 x 8200", ("(82, 82) (tuple)", "100 (int)")),  # each side fits, not the whole
        ((1e300, 1.0), 1.0, f"{int(1e300)} x 1", ("(1e+300, 1.0) (tuple)", "1.0 (float)")),  # beyond 64 bits
        ((163.84, 1), 100, None, None),  # the limits themselves fit
        ((81.92, 81.92), 100, None, None),
    ],
    ids=["pixels", "side", "both sides", "all", "huge", "side limit", "pixel limit"],
)
def test_a_window_beyond_what_a_ui_shows_is_refused_before_it_opens(dv, figsize, ppu, size, given):
    figure = dv.AbstactFigure.__new__(dv.AbstactFigure)
    if size is None:
        figure.__init__("P", "id", figsize, ppu)
        assert len(headless.windows()) == 1
        return
    message = TOO_LARGE.format(size=size, figsize=given[0], ppu=given[1])
    assert error_of(figure.__init__, "P", "id", figsize, ppu) == (ValueError, message)
    assert list(vars(figure)) == ["_num", "_ppu", "_figsize"]
    assert headless.windows() == []


@pytest.mark.parametrize(
    "prefix, error",
    [(Raises("str"), RuntimeError), (None, None), (42, None)],
)
def test_prefix_is_taken_by_its_text(dv, prefix, error):
    if error:
        with pytest.raises(error):
            dv.AbstactFigure(prefix, "n")
        assert headless.windows() == []
    else:
        dv.AbstactFigure(prefix, "n")
        assert only_window().title == f"{prefix}: n"


def test_odd_identifier_comparisons_raise_python_errors(dv):
    class EqRaises:
        def __eq__(self, other):
            raise ZeroDivisionError("eq")

    with pytest.raises(ZeroDivisionError):
        dv.AbstactFigure("P", EqRaises())
    figure = dv.AbstactFigure("P", 3)
    with pytest.raises(ZeroDivisionError):
        figure.is_instance(EqRaises())
    with pytest.raises(ValueError, match="truth value of an array"):
        dv.AbstactFigure("P", np.array([1, 2]))


@pytest.mark.parametrize(
    "created_with, asked, answer",
    [
        (3, 3, True),
        (3, "3", True),
        (3, 3.0, False),
        ("3", 3, True),
        (2.5, 2.5, True),
        (2.5, "2.5", True),
        ("a", "a", True),
        ("a", "b", False),
        (3, None, False),
        (3, True, False),  # a bool is compared unconverted
        (1, np.int64(1), False),
    ],
)
def test_is_instance_compares_the_text_form(dv, created_with, asked, answer):
    assert dv.AbstactFigure("P", created_with).is_instance(asked) is answer


def test_is_instance_of_none_is_false_even_without_identifier(dv):
    figure = dv.AbstactFigure("P")
    assert figure.is_instance() is False
    assert figure.is_instance(None) is False


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda cls: cls(), "AbstactFigure.__init__() missing 1 required positional argument: 'prefix'"),
        (
            lambda cls: cls("P", 1, (1, 1), 1, 5),
            "AbstactFigure.__init__() takes from 2 to 5 positional arguments but 6 were given",
        ),
        (lambda cls: cls("P", prefix="Q"), "AbstactFigure.__init__() got multiple values for argument 'prefix'"),
        (lambda cls: cls("P", **{1: 2}), "keywords must be strings"),
        (
            lambda cls: cls("P").is_instance(1, 2),
            "AbstactFigure.is_instance() takes from 1 to 2 positional arguments but 3 were given",
        ),
        (lambda cls: cls("P").is_instance(x=1), "AbstactFigure.is_instance() got an unexpected keyword argument 'x'"),
        (lambda cls: cls("P", 1, num=2), "AbstactFigure.__init__() got multiple values for argument 'num'"),
        (lambda cls: cls(num=1, ppu=2), "AbstactFigure.__init__() missing 1 required positional argument: 'prefix'"),
        (
            lambda cls: cls("P", 1, **{"extra": 1, "figsize": (1, 1), "num": 2}),
            "AbstactFigure.__init__() got multiple values for argument 'num'",
        ),
    ],
)
def test_arguments_bind_with_pythons_rules(dv, call, message):
    with pytest.raises(TypeError) as caught:
        call(dv.AbstactFigure)
    assert str(caught.value) == message


@pytest.mark.parametrize(
    "call",
    [
        lambda cls: cls("P", 3, (1, 2), 10),
        lambda cls: cls("P", ppu=10, num=3, figsize=(1, 2)),
        lambda cls: cls(prefix="P", num=3, figsize=(1, 2), ppu=10, extra=1),
        lambda cls: cls(*("P", 3), **{"figsize": (1, 2), "ppu": 10}),
        lambda cls: cls("P", 3, (1, 2), **{"ppu": 10, "x": None, "y": None}),
    ],
)
def test_positions_and_keywords_bind_alike(dv, call):
    figure = call(dv.AbstactFigure)
    window = only_window()
    assert (figure._num, figure._figsize, figure._ppu) == ("3", (1, 2), 10)
    assert (window.title, window.width, window.height) == ("P: 3", 10, 20)


def test_subclass_in_python_calls_the_base(dv):
    class Mine(dv.AbstactFigure):
        def __init__(self, num=None):
            super().__init__("Mine", num, (1, 1), 7)
            self.extra = True

    mine = Mine("m")
    assert (mine._num, mine.extra, only_window().title, only_window().width) == ("m", True, "Mine: m", 7)
    assert mine.is_instance("m")


@pytest.mark.parametrize("bad", ["\ud800", "x\udcff"])
def test_a_keyword_that_cannot_be_encoded_is_named_as_python_names_it(dv, bad):
    def imshow(self, winname, mat):
        pass

    with pytest.raises(TypeError) as python_caught:
        imshow(None, 1, 2, **{bad: 1})
    with pytest.raises(TypeError) as caught:
        dv.Figure(1).imshow(**{bad: 1})
    tail = f" got an unexpected keyword argument '{bad}'"
    assert str(python_caught.value).endswith(tail)
    assert str(caught.value) == "Figure.imshow()" + tail
