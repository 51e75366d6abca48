"""The Visualizer facade: the figure registry and the shortcuts."""

from __future__ import annotations

import traceback
import types

import numpy as np
import pytest

import headless
from caught import error_of
from interrupts import interrupted_at_each_point, watched_figure_class
from charts import RELEASED_2D, RELEASED_3D, VISUALIZER_SHORTCUTS, axes_2d, axes_3d, direct_render
from shown import shown_pixels


def providers_of(window):
    return [image.provider for image in headless.find(window, "ImageWithProvider")]


def test_new_facade_keeps_three_empty_lists(dv):
    viz = dv.Visualizer()
    assert vars(viz) == {"_figures": [], "_figures3d": [], "_native_figures": []}
    assert dv.Visualizer()._figures is not viz._figures


@pytest.mark.parametrize(
    "finder, kind, prefix",
    [
        ("figure", "Figure", "Figure"),
        ("figure3d", "Figure3D", "Figure3D"),
        ("native_figure", "NativeFigure", "Native figure"),
    ],
)
def test_finder_creates_once_then_finds(dv, finder, kind, prefix):
    viz = dv.Visualizer()
    find = getattr(viz, finder)
    first = find("a")
    assert type(first) is getattr(dv, kind)
    # later size and keywords are ignored once the figure exists
    assert find("a", (1, 1), 1.0, extra=True) is first
    assert [w.title for w in headless.windows()] == [f"{prefix}: a"]
    assert find(1) is find("1") is find(1)
    assert find(1.0) is not find(1)
    lists = {"figure": viz._figures, "figure3d": viz._figures3d, "native_figure": viz._native_figures}
    assert [f._num for f in lists[finder]] == ["a", "1", "1.0"]


def test_one_identifier_names_one_figure_of_each_kind(dv):
    viz = dv.Visualizer()
    found = [viz.figure("a"), viz.figure3d("a"), viz.native_figure("a")]
    assert len({id(f) for f in found}) == 3
    assert (viz._figures, viz._figures3d, viz._native_figures) == ([found[0]], [found[1]], [found[2]])


def test_no_identifier_always_creates(dv, fixed_clock):
    viz = dv.Visualizer()
    first, second = viz.figure(), viz.figure(None)
    assert first is not second
    assert viz._figures == [first, second]
    # both got the same time-of-day identifier; finding by it returns the earlier
    assert viz.figure(first._num) is first


def test_positional_size_and_ppu_reach_the_new_figure(dv):
    figure = dv.Visualizer().figure("b", (3.2, 2.4), 50.0)
    assert (figure._num, figure._figsize, figure._ppu) == ("b", (3.2, 2.4), 50.0)
    (window,) = headless.windows()
    assert (window.width, window.height) == (160, 120)


def test_refused_construction_adds_nothing(dv):
    viz = dv.Visualizer()
    with pytest.raises(Exception, match=r"^Invalid identifier type for the figure: <class 'list'>$"):
        viz.figure([1])
    with pytest.raises(TypeError, match="got multiple values for keyword argument 'prefix'"):
        viz.native_figure("n", prefix="x")
    assert vars(viz) == {"_figures": [], "_figures3d": [], "_native_figures": []}
    assert headless.windows() == []


def test_finder_asks_figures_in_order_and_stops_at_the_first_match(dv):
    asked = []

    class Probe:
        def __init__(self, name, answer):
            self.name, self.answer = name, answer

        def is_instance(self, num):
            asked.append((self.name, num))
            return self.answer

    viz = dv.Visualizer()
    viz._figures.extend([Probe("no", 0), Probe("yes", [1]), Probe("later", True)])
    assert viz.figure("q").name == "yes"
    assert asked == [("no", "q"), ("yes", "q")]


def _answer_for_b(asked):
    """An is_instance that records whom it was asked of and says yes for "b" only."""

    def is_instance(self, num):
        stored = vars(self)["_num"]
        asked.append(stored)
        return stored == "b"

    return is_instance


def _subclass_override(dv, monkeypatch, figures, asked):
    class Mine(dv.Figure):
        is_instance = _answer_for_b(asked)

    figures[1].__class__ = Mine


def _rebound_on(class_name):
    def change(dv, monkeypatch, figures, asked):
        monkeypatch.setattr(getattr(dv, class_name), "is_instance", _answer_for_b(asked))

    return change


def _instance_attribute(dv, monkeypatch, figures, asked):
    figures[1].is_instance = types.MethodType(_answer_for_b(asked), figures[1])


def _getattribute_on_the_class(dv, monkeypatch, figures, asked):
    answer = _answer_for_b(asked)

    def getattribute(self, name):
        return types.MethodType(answer, self) if name == "is_instance" else object.__getattribute__(self, name)

    monkeypatch.setattr(dv.Figure, "__getattribute__", getattribute)


def _identifier_property_on_the_class(dv, monkeypatch, figures, asked):
    def read(self):
        stored = vars(self)["_num"]
        asked.append(stored)
        return "c" if stored == "b" else stored

    monkeypatch.setattr(dv.Figure, "_num", property(read), raising=False)


def _stored_identifier_with_its_own_equality(dv, monkeypatch, figures, asked):
    class Equal:
        def __eq__(self, other):
            asked.append("b")
            return True

    figures[1]._num = Equal()


def _a_figure_of_another_kind(dv, monkeypatch, figures, asked):
    class Probe:
        _num = "b"
        is_instance = _answer_for_b(asked)

    probe = Probe()
    vars(probe)["_num"] = "b"
    figures[1] = probe


def _rebound_while_walking(dv, monkeypatch, figures, asked):
    class Rebinding(str):
        def __eq__(self, other):
            monkeypatch.setattr(dv.Figure, "is_instance", _answer_for_b(asked))
            return False

        __hash__ = str.__hash__

    vars(figures[0])["_num"] = Rebinding("a")


def _rebound_by_a_colliding_key(dv, monkeypatch, figures, asked):
    # Looking up is_instance in the first figure's __dict__ compares this key
    # with the name (their hashes are equal), and that rebinds the method.
    class Colliding:
        def __hash__(self):
            return hash("is_instance")

        def __eq__(self, other):
            monkeypatch.setattr(dv.Figure, "is_instance", _answer_for_b(asked))
            return False

    vars(figures[0])[Colliding()] = None


@pytest.mark.parametrize(
    "change, asked_of",
    [
        (_subclass_override, ["b"]),
        (_rebound_on("Figure"), ["a", "b"]),
        (_rebound_on("AbstactFigure"), ["a", "b"]),
        (_instance_attribute, ["b"]),
        (_getattribute_on_the_class, ["a", "b"]),
        (_identifier_property_on_the_class, ["a", "b"]),
        (_stored_identifier_with_its_own_equality, ["b"]),
        (_a_figure_of_another_kind, ["b"]),
        (_rebound_while_walking, ["b"]),
        (_rebound_by_a_colliding_key, ["b"]),
    ],
    ids=lambda value: getattr(value, "__name__", None),
)
def test_finder_asks_each_figure_as_its_own_is_instance_answers(dv, monkeypatch, change, asked_of):
    viz = dv.Visualizer()
    figures = viz._figures
    for name in "abc":
        viz.figure(name, (0.1, 0.1), 10)
    asked = []
    change(dv, monkeypatch, figures, asked)
    assert viz.figure("c") is figures[1]
    assert asked == asked_of
    assert len(figures) == 3


def test_finder_meets_a_figure_without_identifier_as_its_is_instance_does(dv):
    viz = dv.Visualizer()
    figure = viz.figure("a", (0.1, 0.1), 10)
    del figure._num
    with pytest.raises(AttributeError) as called:
        figure.is_instance("b")
    with pytest.raises(AttributeError) as walked:
        viz.figure("b")
    assert str(walked.value) == str(called.value)
    assert viz.figure(None, (0.1, 0.1), 10) is not figure  # None is answered before the identifier is read


def test_figure_class_is_looked_up_when_a_figure_is_made(dv, monkeypatch):
    made = []

    class Recording(dv.Figure):
        def __init__(self, *args, **kwargs):
            made.append((args, kwargs))
            super().__init__(*args, **kwargs)

    monkeypatch.setattr(dv, "Figure", Recording)
    figure = dv.Visualizer().figure("r", [2, 1], 10, style="x")
    assert type(figure) is Recording
    assert made == [(("r", [2, 1], 10), {"style": "x"})]


def test_two_imshow_calls_with_one_name_update_one_window(dv):
    viz = dv.Visualizer()
    red = np.zeros((2, 3, 4), np.uint8)
    red[..., 0] = red[..., 3] = 255
    blue = np.zeros((4, 1, 4), np.uint8)
    blue[..., 2] = blue[..., 3] = 255
    assert viz.imshow("cam", red) is None
    assert viz.imshow(winname="cam", mat=blue) is None
    (window,) = headless.windows()
    assert window.title == "Figure: cam"
    assert (window.width, window.height) == (640, 480)
    (provider,) = providers_of(window)
    assert provider.data == blue.flatten().tolist()
    assert provider.size == [1, 4]
    assert provider.set_bytes_data_calls == 2
    assert len(viz._figures) == 1


def test_imshow_reuses_a_figure_found_by_its_identifier(dv):
    viz = dv.Visualizer()
    viz.figure("x").plot([1, 2, 3])
    pixels = np.full((1, 1, 4), 7, np.uint8)
    viz.imshow("x", pixels)
    (window,) = headless.windows()
    (provider,) = providers_of(window)
    assert provider.data == [7, 7, 7, 7]
    assert provider.size == [1, 1]


def test_imshow_without_a_name_opens_a_window_each_time(dv):
    viz = dv.Visualizer()
    pixels = np.zeros((1, 1, 4), np.uint8)
    viz.imshow(None, pixels)
    viz.imshow(None, pixels)
    assert len(headless.windows()) == 2
    assert len(viz._figures) == 2


def test_two_plot_calls_open_two_windows_in_call_order(dv):
    viz = dv.Visualizer()
    assert viz.plot([1, 2, 3]) is None
    assert viz.scatter([1, 2], [3, 4], s=5) is None
    assert len(viz._figures) == 2
    windows = headless.windows()
    assert [w.title for w in windows] == [f"Figure: {f._num}" for f in viz._figures]
    assert all(len(providers_of(w)) == 1 for w in windows)


def test_shortcut_forwards_arguments_to_the_figure_method_of_its_name(dv, monkeypatch):
    calls = []

    def record(name):
        def method(self, *args, **kwargs):
            calls.append((type(self).__name__, name, args, kwargs))
            return "ignored"

        return method

    monkeypatch.setattr(dv.Figure, "hist", record("hist"))
    monkeypatch.setattr(dv.Figure3D, "bar3d", record("bar3d"))
    viz = dv.Visualizer()
    keywords = {"bins": 3}
    assert viz.hist([1, 2], 9, **keywords) is None
    assert viz.bar3d(1, 2, 3, aspect="equal") is None
    assert calls == [
        ("Figure", "hist", ([1, 2], 9), {"bins": 3}),
        ("Figure3D", "bar3d", (1, 2, 3), {"aspect": "equal"}),
    ]
    assert (len(viz._figures), len(viz._figures3d)) == (1, 1)


FAILING_CHARTS = [
    ("lengths differ", lambda viz: viz.plot([1, 2], [1, 2, 3]), lambda axes: axes.plot([1, 2], [1, 2, 3]), axes_2d),
    (
        "a misspelt keyword",
        lambda viz: viz.plot([1, 2], colour="red"),
        lambda axes: axes.plot([1, 2], colour="red"),
        axes_2d,
    ),
    (
        "bins of another kind",
        lambda viz: viz.hist([1, 2], bins="many"),
        lambda axes: axes.hist([1, 2], bins="many"),
        axes_2d,
    ),
    (
        "3D",
        lambda viz: viz.plot_surface3d([1, 2], [1, 2], [1, 2]),
        lambda axes: axes.plot_surface([1, 2], [1, 2], [1, 2]),
        axes_3d,
    ),
]


@pytest.mark.parametrize(
    "call, direct, axes", [case[1:] for case in FAILING_CHARTS], ids=[case[0] for case in FAILING_CHARTS]
)
def test_a_shortcut_whose_chart_fails_leaves_no_window_and_no_figure(dv, call, direct, axes):
    viz = dv.Visualizer()
    viz.plot([3, 1, 2])
    viz.scatter3d([1], [2], [3])
    kept_2d, kept_3d = list(viz._figures), list(viz._figures3d)
    pictures = [shown_pixels(figure) for figure in kept_2d + kept_3d]
    # the chart's own error, unchanged
    error, message = error_of(direct_render, direct, axes)
    with headless.record() as events:
        with pytest.raises(error) as caught:
            call(viz)
    assert str(caught.value) == message
    assert (viz._figures, viz._figures3d) == (kept_2d, kept_3d)
    assert headless.windows() == [figure._window for figure in kept_2d + kept_3d]
    assert [shown_pixels(figure) for figure in kept_2d + kept_3d] == pictures
    # the toolkit was handed one window for the chart, never shown a picture, then destroyed
    (made,) = [target for op, target, _ in events if op == "create"]
    assert (made.kind, made.destroyed) == ("Window", True)
    assert [op for op, target, _ in events if target is made] == ["create", "destroy"]


class Dying:
    def __del__(self):
        pass


def test_a_ctrl_c_anywhere_in_a_shortcut_leaves_no_figure_and_no_window(dv, monkeypatch):
    import weakref

    import omni.ui

    small = np.zeros((2, 2, 4), np.uint8)

    def chart(self, *args, **kwargs):
        # a chart that runs script code of each kind: a __del__, a finalizer, a property (_byte_provider below)
        dropped = Dying()
        weakref.finalize(dropped, lambda: None)
        del dropped
        self.imshow(None, small)

    class Scripted(watched_figure_class(dv)):
        plot = chart

    finished = []  # windows whose constructor returned: one the toolkit was stopped in making is its own

    class Window(omni.ui.Window):
        __slots__ = ()

        def __init__(self, *args, **kwargs):
            super().__init__(*args, **kwargs)
            finished.append(self)

    monkeypatch.setattr(dv, "Figure", Scripted)
    monkeypatch.setattr(omni.ui, "Window", Window)
    viz = dv.Visualizer()
    viz.plot([1])
    kept = list(viz._figures)

    def prepare():
        while len(viz._figures) > len(kept):  # the chart drawn by the call before
            made = viz._figures.pop()
            assert bytes(made._byte_provider.data) == small.tobytes()
            made._window.destroy()
        return lambda: viz.plot([1, 2])

    outcomes = set()
    for point, raised in interrupted_at_each_point(prepare):
        outcomes.add(raised)
        if not raised:  # stopped only inside a __del__ or a finalizer: the chart is drawn
            prepare()
        assert viz._figures == kept, point
        assert [window for window in headless.windows() if window in finished] == [kept[0]._window], point
    assert outcomes == {True, False}


def test_a_chart_that_fails_on_a_figure_found_again_keeps_the_figure_and_its_picture(dv):
    class Reusing(dv.Visualizer):
        def figure(self, num=None, *args, **kwargs):
            return self._figures[-1] if self._figures else super().figure(num, *args, **kwargs)

    viz = Reusing()
    viz.plot([3, 1, 2])
    (figure,) = viz._figures
    before = shown_pixels(figure)
    with pytest.raises(ValueError, match="must have same first dimension"):
        viz.plot([1, 2], [1, 2, 3])
    assert viz._figures == [figure]
    assert headless.windows() == [figure._window]
    assert (figure._window.destroyed, shown_pixels(figure)) == (False, before)


def test_a_chart_that_fails_in_a_list_its_constructor_made_leaves_the_list_empty(dv, monkeypatch):
    viz = dv.Visualizer()
    viz.plot([1, 2])

    class Rebinding(dv.Figure):
        def __init__(self, *args, **kwargs):
            viz._figures = []  # as a script's subclass might
            super().__init__(*args, **kwargs)

    monkeypatch.setattr(dv, "Figure", Rebinding)
    first_window = headless.windows()[0]
    with pytest.raises(ValueError, match="must have same first dimension"):
        viz.plot([1, 2], [1, 2, 3])
    assert viz._figures == []
    assert headless.windows() == [first_window]


def test_plot3d_with_equal_aspect_gives_equal_ranges(dv, recorded_axes):
    viz = dv.Visualizer()
    viz.plot3d([0, 2], [0, 4], [1, 1], aspect="equal")
    (axes,) = recorded_axes
    assert axes.calls == [("x", (-1.0, 3.0), {}), ("y", (0.0, 4.0), {}), ("z", (-1.0, 3.0), {}), ("plot", 3, {})]
    assert len(viz._figures3d) == 1
    assert viz._figures == []


def test_text3d_and_bar3d_draw_with_text_and_bar(dv, recorded_axes):
    viz = dv.Visualizer()
    viz.text3d(0.1, 0.2, 0.3, "label")
    viz.bar3d([1, 2], [3, 4], zs=0, zdir="y")
    assert [axes.calls for axes in recorded_axes] == [
        [("text", (0.1, 0.2, 0.3, "label"), {})],
        [("bar", ([1, 2], [3, 4]), {"zs": 0, "zdir": "y"})],
    ]
    assert len(viz._figures3d) == 2


TWO_D = RELEASED_2D
THREE_D = list(RELEASED_3D.values())


def test_the_shortcut_tables(dv):
    own = ["__module__", "__dict__", "__weakref__", "__doc__", "__init__", "figure", "figure3d", "native_figure"]
    own += ["imshow", "__getattr__"]
    assert [name for name in vars(dv.Visualizer) if name not in own] == VISUALIZER_SHORTCUTS
    shortcuts = [name for name in vars(dv.Visualizer) if name in TWO_D + THREE_D]
    assert shortcuts == TWO_D + THREE_D
    for name in ["plot_wireframe", "plot_surface", "plot_trisurf", "text"]:
        assert not hasattr(dv.Visualizer, name)
    assert set(TWO_D) <= set(vars(dv.Figure))


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda v: v.imshow("a"), "Visualizer.imshow() missing 1 required positional argument: 'mat'"),
        (lambda v: v.figure(1, 2, 3, 4), "Visualizer.figure() takes from 1 to 4 positional arguments but 5 were given"),
        (lambda v: dv_class(v)(1), "Visualizer.__init__() takes 1 positional argument but 2 were given"),
    ],
)
def test_facade_arguments_bind_with_pythons_rules(dv, call, message):
    with pytest.raises(TypeError) as caught:
        call(dv.Visualizer())
    assert str(caught.value) == message


def dv_class(viz):
    return type(viz)


def test_a_constructor_that_rebinds_the_list_leaves_the_figure_in_the_new_one(dv, monkeypatch):
    viz = dv.Visualizer()

    class Rebinding(dv.Figure):
        def __init__(self, *args, **kwargs):
            viz._figures = []  # as a script's subclass might
            super().__init__(*args, **kwargs)

    monkeypatch.setattr(dv, "Figure", Rebinding)
    figure = viz.figure("r")
    assert viz._figures == [figure]
    monkeypatch.undo()
    assert viz.figure("r") is figure
    assert len(headless.windows()) == 1


HEAT = np.linspace(0.0, 1.0, 12).reshape(3, 4)
CHART_OF_2D = "a chart of a 2D array is viz.matshow(data) or viz.pcolormesh(data)"
MISSING_MAT = "Visualizer.imshow() missing 1 required positional argument: 'mat'"
IMSHOW_TAKES = (
    ': imshow(winname, mat) shows the image mat in the window named winname, such as viz.imshow("camera", frame); '
)


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda viz: viz.imshow(HEAT), MISSING_MAT + IMSHOW_TAKES + CHART_OF_2D),
        (lambda viz: viz.imshow([[1, 2], [3, 4]]), MISSING_MAT + IMSHOW_TAKES + CHART_OF_2D),
        # a name without a picture, and keywords, bind as Python binds them
        (lambda viz: viz.imshow("heat"), MISSING_MAT),
        (lambda viz: viz.imshow(None), MISSING_MAT),
        (lambda viz: viz.imshow(mat=HEAT), "Visualizer.imshow() missing 1 required positional argument: 'winname'"),
        (lambda viz: viz.imshow(), "Visualizer.imshow() missing 2 required positional arguments: 'winname' and 'mat'"),
    ],
    ids=["2D array alone", "nested list alone", "a name alone", "None alone", "mat alone", "nothing"],
)
def test_imshow_given_data_alone_says_what_it_takes_and_what_draws_a_chart(dv, call, message):
    viz = dv.Visualizer()
    with pytest.raises(TypeError) as caught:
        call(viz)
    assert str(caught.value) == message
    assert (viz._figures, headless.windows()) == ([], [])


def test_imshow_of_a_2d_array_of_numbers_names_the_charts_after_the_images_own_message(dv):
    own_type, own_message = error_of(lambda: dv.Figure("own").imshow(None, HEAT))
    headless.reset()
    with pytest.raises(own_type) as caught:
        dv.Visualizer().imshow("heat", HEAT)
    assert str(caught.value) == f"{own_message}; imshow shows images, {CHART_OF_2D}"
    # another image that fails says only what its own display says
    rgba_floats = np.zeros((2, 2, 4))
    assert error_of(dv.Visualizer().imshow, "rgba", rgba_floats) == error_of(dv.Figure().imshow, None, rgba_floats)


@pytest.mark.parametrize(
    "name, closest",
    [
        ("polt", "plot"),
        ("plot_surface", "plot_surface3d"),
        ("scater", "scatter"),
        ("histt", "hist"),
        ("figur", "figure"),
        ("imsow", "imshow"),
        ("Plot", "plot"),
        ("plot_wirefram3d", "plot_wireframe3d"),
        ("nothing_like_a_chart", None),
        ("xyz", None),
        ("_repr_html_", None),
        ("__array_interface__", None),
    ],
)
def test_a_misspelt_name_is_an_attribute_error_naming_the_closest_chart(dv, name, closest):
    viz = dv.Visualizer()
    with pytest.raises(AttributeError) as caught:
        getattr(viz, name)
    message = f"'Visualizer' object has no attribute '{name}'"
    if closest is not None:
        message += f". Did you mean: '{closest}'?"
    assert str(caught.value) == message
    # the traceback shows the one suggestion, whatever Python's own would be
    shown = traceback.format_exception_only(type(caught.value), caught.value)[-1]
    assert shown.count("Did you mean") == (closest is not None)
    assert getattr(viz, name, "default") == "default"
    assert not hasattr(viz, name)


def test_a_subclass_is_named_in_the_message_and_its_own_names_are_found(dv):
    class Mine(dv.Visualizer):
        own = "found"

    viz = Mine()
    assert (viz.own, viz._figures, type(viz).plot) == ("found", [], dv.Visualizer.plot)
    with pytest.raises(AttributeError, match=r"^'Mine' object has no attribute 'polt'\. Did you mean: 'plot'\?$"):
        viz.polt  # noqa: B018 - the lookup is the point
