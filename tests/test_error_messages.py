"""What a script's mistake makes the module say.

Every public call given an argument of the wrong type, shape or range raises
the error type it always raised, and its message names the parameter, what
it takes and what was given. The error the message replaced stays reachable
as the new one's hidden __context__. One table: the call and the words its
message must contain.
"""

from __future__ import annotations

import fractions
import numbers
import traceback

import numpy as np
import pytest

import headless
from caught import error_of, given

FIGSIZE = ["figsize", "(width, height) pair", "in inches of ppu pixels", "(6.4, 4.8)"]
PPU = ["ppu", "number of pixels per unit", "per inch of figsize", "100.0"]
YLIM = ["ylim", "(low, high) pair of numbers", "None"]
WINDOW_SIZE = ["window_size", "whole number of samples", "or None"]
LINES = ["lines", "whole number of lines"]
COLORS = ["colors", "list of colours, one per line"]
MAT = ["imshow()", "mat", "RGBA image", "(height, width, 4)", "uint8"]


def native_figure(dv):
    return dv.NativeFigure("messages")


def two_lines(dv):
    return native_figure(dv).add_plot(lines=2)


def fed_a_tuple(dv):
    panel = two_lines(dv)
    panel.set_data([[1.0], (2.0,)])
    return panel


CASES = [
    # figure windows: Figure, Figure3D, NativeFigure and the registry's finders
    ("Figure(figsize=5)", lambda dv: dv.Figure("z", figsize=5), TypeError, FIGSIZE + ["got 5 (int)"]),
    ("Figure(figsize=(1,))", lambda dv: dv.Figure("z", figsize=(1,)), IndexError, FIGSIZE + ["got (1,) (tuple)"]),
    ("Figure(figsize=None)", lambda dv: dv.Figure("z", figsize=None), TypeError, FIGSIZE + ["got None (NoneType)"]),
    ("Figure(figsize=strs)", lambda dv: dv.Figure("z", figsize=("6", "4")), TypeError, FIGSIZE + ["('6', '4')"]),
    ("Figure(figsize=dict)", lambda dv: dv.Figure("z", figsize={"w": 1}), KeyError, FIGSIZE + ["{'w': 1} (dict)"]),
    ("Figure(figsize=inf)", lambda dv: dv.Figure("z", figsize=(np.inf, 1)), OverflowError, FIGSIZE + ["(inf, 1)"]),
    ("Figure(figsize=nan)", lambda dv: dv.Figure("z", figsize=(np.nan, 1)), ValueError, FIGSIZE + ["(nan, 1)"]),
    ("Figure3D(figsize=5)", lambda dv: dv.Figure3D(figsize=5), TypeError, FIGSIZE + ["got 5 (int)"]),
    ("NativeFigure(figsize=5)", lambda dv: dv.NativeFigure(figsize=5), TypeError, FIGSIZE + ["got 5 (int)"]),
    ("figure(figsize=5)", lambda dv: dv.Visualizer().figure(1, 5), TypeError, FIGSIZE + ["got 5 (int)"]),
    ("Figure(ppu='x')", lambda dv: dv.Figure(ppu="x"), TypeError, PPU + ["got 'x' (str)"]),
    ("Figure(ppu=None)", lambda dv: dv.Figure(ppu=None), TypeError, PPU + ["got None (NoneType)"]),
    ("Figure(ppu=[1])", lambda dv: dv.Figure(ppu=[1]), TypeError, PPU + ["got [1] (list)"]),
    ("Figure(ppu=inf)", lambda dv: dv.Figure(ppu=np.inf), OverflowError, PPU + ["got inf (float)"]),
    ("native_figure(ppu='x')", lambda dv: dv.Visualizer().native_figure(ppu="x"), TypeError, PPU + ["'x' (str)"]),
    # images
    ("imshow(list)", lambda dv: dv.Figure().imshow(None, [[1, 2]]), AttributeError, MAT + ["got [[1, 2]] (list)"]),
    ("imshow(None)", lambda dv: dv.Visualizer().imshow("w", None), AttributeError, MAT + ["got None (NoneType)"]),
    (
        "imshow(1-D array)",
        lambda dv: dv.Figure().imshow(None, np.zeros(8, np.uint8)),
        ValueError,
        MAT + ["shape (8,)", "no height and width"],
    ),
    # the equal axis ranges of 3D charts
    (
        "plot3d(xs, ys, aspect='equal')",
        lambda dv: dv.Visualizer().plot3d([0, 1], [0, 1], aspect="equal"),
        IndexError,
        ['aspect="equal"', "x, y and z coordinates", "first three positional arguments", "got 2"],
    ),
    (
        "scatter3d([], [], [], aspect='equal')",
        lambda dv: dv.Visualizer().scatter3d([], [], [], aspect="equal"),
        ValueError,
        ['aspect="equal"', "at least one point", "empty coordinates"],
    ),
    # native panels: construction
    ("add_plot(lines='3')", lambda dv: native_figure(dv).add_plot(lines="3"), TypeError, LINES + ["got '3' (str)"]),
    ("add_plot(lines=2.0)", lambda dv: native_figure(dv).add_plot(lines=2.0), TypeError, LINES + ["got 2.0 (float)"]),
    ("add_plot(lines=None)", lambda dv: native_figure(dv).add_plot(lines=None), TypeError, LINES + ["None"]),
    (
        "add_plot(window_size=2.5)",
        lambda dv: native_figure(dv).add_plot(window_size=2.5),
        TypeError,
        WINDOW_SIZE + ["got 2.5 (float)"],
    ),
    (
        "add_plot(window_size='big')",
        lambda dv: native_figure(dv).add_plot(window_size="big"),
        TypeError,
        WINDOW_SIZE + ["got 'big' (str)"],
    ),
    (
        "add_plot(window_size=np.int64)",
        lambda dv: native_figure(dv).add_plot(window_size=np.int64(50)),
        TypeError,
        WINDOW_SIZE + ["(numpy.int64)", "int(window_size) converts it"],
    ),
    ("add_plot(colors=None)", lambda dv: native_figure(dv).add_plot(colors=None), TypeError, COLORS + ["None"]),
    ("add_plot(colors=5)", lambda dv: native_figure(dv).add_plot(colors=5), TypeError, COLORS + ["got 5 (int)"]),
    (
        "add_plot(colors=[..., 'nope'])",
        lambda dv: native_figure(dv).add_plot(lines=2, colors=["red", "nope"]),
        ValueError,
        ["colors[1]", "'nope' (str)", "does not read as a colour", "'red'", "'#ff8800'", "(r, g, b)"],
    ),
    (
        "_generate_lines_color(amount='x')",
        lambda dv: dv.NativeFigure.NativePlot("p")._generate_lines_color("x"),
        TypeError,
        ["amount", "whole number of colours", "None", "got 'x' (str)"],
    ),
    (
        "_generate_lines_color(2, 5)",
        lambda dv: dv.NativeFigure.NativePlot("p")._generate_lines_color(2, 5),
        TypeError,
        ["colors", "sequence of colours", "got 5 (int)"],
    ),
    # native panels: feeding
    (
        "add_data([1]) on 2 lines",
        lambda dv: two_lines(dv).add_data([1]),
        IndexError,
        ["add_data()", "the panel has 2 lines", "got 1 sample", "one sample per line"],
    ),
    (
        "add_data(Fraction) alone",
        lambda dv: two_lines(dv).add_data(fractions.Fraction(1, 2)),
        TypeError,
        [
            "add_data()",
            "single sample",
            "an int, a float or a numpy real scalar",
            "fractions.Fraction",
            "add_data([x])",
            "float(x)",
        ],
    ),
    (
        "add_data(True) alone",
        lambda dv: two_lines(dv).add_data(True),
        TypeError,
        ["add_data()", "an int, a float or a numpy real scalar", "not bool"],
    ),
    (
        "add_data(None)",
        lambda dv: two_lines(dv).add_data(None),
        TypeError,
        ["add_data()", "data", "a number for line 0", "one sample per line (2 lines)", "got None (NoneType)"],
    ),
    (
        "add_data(1) on no lines",
        lambda dv: native_figure(dv).add_plot(lines=0, ylim=(0, 1)).add_data(1),
        IndexError,
        ["add_data()", "0 lines", "got 1 sample"],
    ),
    (
        "add_data after set_data of a tuple",
        lambda dv: fed_a_tuple(dv).add_data([1, 2]),
        AttributeError,
        ["add_data()", "line 1", "tuple", "cannot append", "list or a collections.deque"],
    ),
    (
        "NativePlot('u').add_data(1)",
        lambda dv: dv.NativeFigure.NativePlot("u").add_data(1),
        AttributeError,
        ["add_data()", "not drawn yet", "NativeFigure.add_plot"],
    ),
    (
        "NativePlot('u').set_data([[1]])",
        lambda dv: dv.NativeFigure.NativePlot("u").set_data([[1]]),
        AttributeError,
        ["set_data()", "not drawn yet", "NativeFigure.add_plot"],
    ),
    (
        "set_data(5)",
        lambda dv: two_lines(dv).set_data(5),
        TypeError,
        ["set_data()", "data", "one buffer", "per line", "got 5 (int)"],
    ),
    (
        "set_data({1, 2})",
        lambda dv: two_lines(dv).set_data({1.0, 2.0}),
        TypeError,
        ["set_data()", "indexed by line number", "(set)"],
    ),
    (
        "set_data([1, 2])",
        lambda dv: two_lines(dv).set_data([1, 2]),
        TypeError,
        ["set_data()", "buffer for line 0", "sequence of samples", "got 1 (int)", "use add_data"],
    ),
    (
        "set_data([[1], []])",
        lambda dv: two_lines(dv).set_data([[1], []]),
        ValueError,
        ["set_data()", "line 1 holds no samples", "ylim"],
    ),
    (
        "add_data([]) on no lines",
        lambda dv: native_figure(dv).add_plot(lines=0).add_data([]),
        ValueError,
        ["add_data()", "no lines", "ylim"],
    ),
    # native panels: drawing
    ("add_plot(ylim=5)", lambda dv: native_figure(dv).add_plot(ylim=5), TypeError, YLIM + ["got 5 (int)"]),
    ("add_plot(ylim=(1,))", lambda dv: native_figure(dv).add_plot(ylim=(1,)), IndexError, YLIM + ["got (1,) (tuple)"]),
    (
        "add_plot(ylim=('a', 'b'))",
        lambda dv: native_figure(dv).add_plot(ylim=("a", "b")),
        TypeError,
        YLIM + ["('a', 'b') (tuple)"],
    ),
    (
        "add_plot(ylim=(0, None))",
        lambda dv: native_figure(dv).add_plot(ylim=(0, None)),
        TypeError,
        YLIM + ["(0, None)"],
    ),
    (
        "add_plot(title=5)",
        lambda dv: native_figure(dv).add_plot(title=5),
        TypeError,
        ["title", "must be a str", "got 5 (int)"],
    ),
    (
        "add_plot(lines=149)",
        lambda dv: native_figure(dv).add_plot(lines=149, window_size=1),
        IndexError,
        ["149 lines", "colours", "there are 148", "give colors with one colour per line"],
    ),
]


@pytest.mark.parametrize("call, error, words", [case[1:] for case in CASES], ids=[case[0] for case in CASES])
def test_a_mistake_is_named_in_the_error_it_always_raised(dv, call, error, words):
    with pytest.raises(error) as caught:
        call(dv)
    assert type(caught.value) is error
    message = str(caught.value)
    missing = [word for word in words if word not in message]
    assert not missing, f"{message!r} lacks {missing}"


def test_the_replaced_error_is_kept_out_of_the_traceback(dv):
    with pytest.raises(TypeError) as caught:
        dv.Figure("z", figsize=5)
    original = caught.value.__context__
    assert (type(original), str(original)) == (TypeError, "'int' object is not subscriptable")
    printed = "".join(traceback.format_exception(type(caught.value), caught.value, caught.value.__traceback__))
    assert "subscriptable" not in printed
    assert "figsize must be" in printed


def test_an_error_raised_while_another_is_handled_keeps_the_original_as_context(dv):
    try:
        raise LookupError("the script's own")
    except LookupError:
        with pytest.raises(TypeError) as caught:
            dv.Figure("z", figsize=5)
    assert str(caught.value.__context__) == "'int' object is not subscriptable"


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda dv: dv.Figure([1]), "Invalid identifier type for the figure: <class 'list'>"),
        (
            lambda dv: dv.Visualizer().imshow(np.float64(1), np.zeros((1, 1, 4), np.uint8)),
            "Invalid identifier type for the figure: <class 'numpy.float64'>",
        ),
    ],
)
def test_the_modules_own_messages_stay_as_they_are(dv, call, message):
    assert error_of(call, dv) == (Exception, message)


class OwnSize:
    """A figsize of a script's own whose entries refuse to be scaled."""

    def __getitem__(self, index):
        return self

    def __mul__(self, other):
        raise ArithmeticError("this size does not scale")


class InterruptingSize:
    def __getitem__(self, index):
        raise KeyboardInterrupt("stop")


@pytest.mark.parametrize(
    "call, error, message",
    [
        # an error raised by a script's own object says what its code meant
        (lambda dv: dv.Figure(figsize=OwnSize()), ArithmeticError, "this size does not scale"),
        # a KeyboardInterrupt is never reworded
        (lambda dv: dv.Figure(figsize=InterruptingSize()), KeyboardInterrupt, "stop"),
    ],
)
def test_errors_of_a_scripts_own_code_keep_their_message(dv, call, error, message):
    with pytest.raises(error) as caught:
        call(dv)
    assert str(caught.value) == message
    assert caught.value.__context__ is None


def test_a_reworded_error_leaves_the_state_the_first_one_left(dv):
    # No window for a bad size; the panel that cannot be drawn is taken out.
    figure = dv.NativeFigure("kept")
    figure.add_plot(uid="first")
    with pytest.raises(TypeError):
        figure.add_plot(uid="bad", ylim=5)
    assert [panel._uid for panel in figure._native_plots] == ["first"]
    with pytest.raises(TypeError):
        dv.Figure("never", figsize=5)
    assert [window.title for window in headless.windows()] == ["Native figure: kept"]
    assert headless.open_containers() == []


ACCENTS = ["é" * 40]  # its repr is 44 characters and 84 bytes
LONG_ACCENTS = ["é" * 90]
FACES = ["\N{GRINNING FACE}" * 30]  # four bytes a character


@pytest.mark.parametrize("value", [ACCENTS, LONG_ACCENTS, FACES], ids=["44 characters", "cut", "four-byte"])
@pytest.mark.parametrize(
    "call, error, head",
    [
        (lambda dv, v: native_figure(dv).add_plot(title=v), TypeError, "title must be a str, shown above the panel"),
        (lambda dv, v: native_figure(dv).add_plot(ylim=v), IndexError, "ylim must be a (low, high) pair of numbers"),
        (lambda dv, v: native_figure(dv).add_plot(lines=v), TypeError, "lines must be a whole number of lines"),
        (lambda dv, v: dv.Figure("z", figsize=v), TypeError, "figsize must be a (width, height) pair of finite"),
        (lambda dv, v: dv.Figure().imshow(None, v), AttributeError, "imshow(): mat must be an RGBA image"),
        (lambda dv, v: dv.Figure().plot([1, 2], title=v), TypeError, "title must be a str, got "),
    ],
    ids=["title", "ylim", "lines", "figsize", "imshow mat", "chart title"],
)
def test_a_value_of_any_characters_is_shown_cut_at_a_character(dv, call, error, head, value):
    with pytest.raises(error) as caught:
        call(dv, value)
    message = str(caught.value)
    assert message.startswith(head)
    assert message.endswith("got " + given(value))
    if len(repr(value)) > 80:
        assert message.endswith(repr(value)[:77] + "... (list)")


class Interruption:
    """Where the script's Ctrl-C (or exit, or running out of memory) arrives.

    `error` is raised from the dunder the check reads, and only there: the
    step before it failed with an ordinary error of the interpreter's own.
    """

    raised = None

    @classmethod
    def arrive(cls):
        raise cls.raised


class RealThatIsInterrupted(Interruption):
    def __float__(self):
        self.arrive()


numbers.Real.register(RealThatIsInterrupted)


class IndexThatIsInterrupted(Interruption):
    def __init__(self):
        self.reads = 0

    def __index__(self):
        self.reads += 1
        if self.reads == 1:
            return "not an int"  # __index__ returned non-int: the interpreter's TypeError
        self.arrive()


class SizeReadTwice(Interruption):
    """A figsize whose first entry cannot be scaled, interrupted when it is read again."""

    def __init__(self):
        self.reads = 0

    def __getitem__(self, index):
        self.reads += 1
        if self.reads == 1:
            return "6"
        self.arrive()


class LengthThatIsInterrupted(Interruption):
    def __len__(self):
        self.arrive()


class IteratorThatIsInterrupted(Interruption):
    def __init__(self):
        self.reads = 0

    def __iter__(self):
        self.reads += 1
        if self.reads == 1:
            return 5  # not an iterator: the interpreter's TypeError
        self.arrive()


class ReprThatIsInterrupted(Interruption):
    def __repr__(self):
        self.arrive()
        return ""


INTERRUPTED_CHECKS = [
    ("is_finite_real: ppu", lambda dv: dv.Figure("x", figsize=(6, 4), ppu=RealThatIsInterrupted())),
    ("is_pair_of_finite_reals: figsize", lambda dv: dv.Figure("x", figsize=SizeReadTwice())),
    ("is_whole_number: lines", lambda dv: native_figure(dv).add_plot(lines=IndexThatIsInterrupted())),
    ("length_or_unknown: add_data", lambda dv: two_lines(dv).add_data(LengthThatIsInterrupted())),
    ("is_iterable: set_data", lambda dv: two_lines(dv).set_data([[1.0], IteratorThatIsInterrupted()])),
    ("the message's repr", lambda dv: dv.Figure("x", figsize=ReprThatIsInterrupted())),
]


@pytest.mark.parametrize("raised", [KeyboardInterrupt("ctrl-c"), SystemExit(3), MemoryError()], ids=type)
@pytest.mark.parametrize("call", [case[1] for case in INTERRUPTED_CHECKS], ids=[case[0] for case in INTERRUPTED_CHECKS])
def test_an_interruption_while_the_message_is_worked_out_goes_on_unchanged(dv, monkeypatch, call, raised):
    monkeypatch.setattr(Interruption, "raised", raised)
    with pytest.raises(type(raised)) as caught:
        call(dv)
    assert caught.value is raised
    assert caught.value.__context__ is None


def helix_bars(dv):
    """Axes3D.bar3d's arguments (x, y, z, dx, dy, dz) given to the shortcut that draws with bar."""
    dv.Visualizer().bar3d([0.0, 1.0], [0.0, 1.0], [0.0, 0.0], 0.5, 0.5, [1.0, 2.0])


@pytest.mark.parametrize(
    "call, error",
    [
        (
            lambda dv: native_figure(dv).add_plot(lines=2).set_data([[1]]),
            (
                Exception,
                "Invalid data length: the panel has 2 lines and data holds 1 entry; set_data takes one buffer "
                "(a sequence of samples) per line, such as a list of 2 lists or an array of shape (2, n)",
            ),
        ),
        (
            lambda dv: native_figure(dv).add_plot().set_data([1.0, 2.0, 3.0]),
            (
                Exception,
                "Invalid data length: the panel has 1 line and data holds 3 entries; set_data takes one buffer "
                "(a sequence of samples) per line, such as a list of 1 lists or an array of shape (1, n): for one "
                "line, wrap its samples, set_data([samples])",
            ),
        ),
        (
            lambda dv: native_figure(dv).add_plot(lines=3).set_data(np.zeros((2, 5))),
            (
                Exception,
                "Invalid data length: the panel has 3 lines and data holds 2 entries; set_data takes one buffer "
                "(a sequence of samples) per line, such as a list of 3 lists or an array of shape (3, n)",
            ),
        ),
        (
            lambda dv: dv.Visualizer().show(),
            (
                AttributeError,
                "'Visualizer' object has no attribute 'show': windows show themselves; there is no show()",
            ),
        ),
        (
            helix_bars,
            (
                TypeError,
                "bar3d draws with the 3D axes' bar(left, height, zs=0, zdir='z'), bars of the given heights at left "
                "in the plane z=zs, not with Axes3D.bar3d(x, y, z, dx, dy, dz); got 6 positional arguments, the "
                "fourth 0.5 (float) where zdir is 'x', 'y' or 'z'",
            ),
        ),
    ],
)
def test_a_misleading_message_says_what_to_do(dv, call, error):
    assert error_of(call, dv) == error


def test_show_is_an_attribute_error_python_adds_nothing_to(dv):
    with pytest.raises(AttributeError) as caught:
        dv.Visualizer().show  # noqa: B018 - the lookup is the point
    shown = traceback.format_exception_only(type(caught.value), caught.value)[-1]
    assert "Did you mean" not in shown
    assert getattr(dv.Visualizer(), "show", None) is None
