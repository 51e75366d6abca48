"""Drawing blocks: `with figure.drawing(keep) as f:` hands over the window's own matplotlib figure."""

from __future__ import annotations

import threading
import time

import numpy as np
import pytest
from matplotlib.backends.backend_agg import FigureCanvasAgg
from matplotlib.figure import Figure as MatplotlibFigure

from caught import error_of
from charts import direct_render
from emulation import EMULATOR
from shown import shown_pixels

FIGURE_STATE = ["_num", "_ppu", "_figsize", "_window", "_byte_provider"]
DRAWING_STATE = ["_drawing_lock", "_drawing_thread", "_drawing_figure", "_drawing_canvas", "_drawing_background"]
XS = np.linspace(0, 6, 200)


def plain_canvas(figsize=(6.4, 4.8), dpi=100.0):
    """A figure and canvas as plain matplotlib makes them."""
    figure = MatplotlibFigure(figsize=figsize, dpi=dpi)
    return figure, FigureCanvasAgg(figure)


def plain_pixels(canvas) -> bytes:
    canvas.draw()
    return np.asarray(canvas.buffer_rgba()).tobytes()


def dashboard(f) -> None:
    """Two charts side by side: a line with a threshold, a note and a legend; a heat map with its colour bar."""
    loss, heat = f.subplots(1, 2)
    loss.plot(XS, np.exp(-XS), label="train")
    loss.axhline(0.1, ls="--", color="red")
    loss.annotate("threshold", xy=(3, 0.1), xytext=(4, 0.5), arrowprops={"arrowstyle": "->"})
    loss.legend()
    image = heat.imshow(np.arange(36.0).reshape(6, 6))
    f.colorbar(image, ax=heat)


def test_a_block_shows_what_plain_matplotlib_draws(dv):
    figure = dv.Figure("report", figsize=(5, 3), ppu=80)
    with figure.drawing() as f:
        assert isinstance(f, MatplotlibFigure)
        assert type(f.canvas) is FigureCanvasAgg
        assert figure._byte_provider is None  # nothing is shown before the block ends
        dashboard(f)
    plain, canvas = plain_canvas(figsize=(5, 3), dpi=80)
    dashboard(plain)
    assert figure._byte_provider.size == [400, 240]
    assert shown_pixels(figure) == plain_pixels(canvas)


def test_the_same_steps_in_a_block_and_in_a_chart_call_give_the_same_bytes(dv):
    charted, drawn = dv.Figure("chart"), dv.Figure("block")
    charted.plot(XS, np.sin(XS), "g-", title="sine", grid=True)
    with drawn.drawing() as f:
        axes = f.gca()
        axes.plot(XS, np.sin(XS), "g-")
        axes.set_title("sine")
        axes.grid(True)
    assert shown_pixels(drawn) == shown_pixels(charted)


def test_a_3d_block_is_the_scripts_3d_axes_drawn_as_matplotlib_draws_them(dv):
    figure = dv.Figure3D("helix")
    t = np.linspace(0, 4 * np.pi, 100)

    def helix(f):
        axes = f.add_subplot(projection="3d")
        axes.plot(np.cos(t), np.sin(t), t)
        axes.set_zlabel("t")

    with figure.drawing() as f:
        assert f.axes == []  # no 3D axes made for the script
        helix(f)
    plain, canvas = plain_canvas()
    helix(plain)
    assert shown_pixels(figure) == plain_pixels(canvas)


def test_keep_hands_back_the_same_figure_and_a_refresh_matches_matplotlibs_own(dv):
    figure = dv.Figure("live")
    with figure.drawing() as first:
        (line,) = first.gca().plot(XS, np.sin(XS))
        first.gca().set_ylim(-2, 2)
    plain, canvas = plain_canvas()
    (plain_line,) = plain.gca().plot(XS, np.sin(XS))
    plain.gca().set_ylim(-2, 2)
    assert shown_pixels(figure) == plain_pixels(canvas)
    for phase in (0.5, 1.0, 1.5):
        with figure.drawing(keep=True) as again:
            assert again is first
            line.set_ydata(np.sin(XS + phase))
        plain_line.set_ydata(np.sin(XS + phase))
        assert shown_pixels(figure) == plain_pixels(canvas)


def test_without_keep_every_block_starts_from_a_fresh_figure(dv):
    figure, charted = dv.Figure("fresh"), dv.Figure("chart")
    with figure.drawing() as first:
        first.subplots_adjust(left=0.4)  # figure-wide settings that clear() would leave
        first.set_facecolor("black")
        first.gca().plot([3, 1, 2])
    with figure.drawing() as second:
        assert second is not first
        assert second.axes == []
        second.gca().plot([1, 2, 3])
    charted.plot([1, 2, 3])
    assert shown_pixels(figure) == shown_pixels(charted)
    with figure.drawing(keep=True) as kept:
        assert kept is second


def test_keep_before_any_block_is_a_fresh_figure(dv):
    figure, charted = dv.Figure("k"), dv.Figure("c")
    with figure.drawing(keep=True) as f:
        f.gca().plot([1, 2, 3])
    charted.plot([1, 2, 3])
    assert shown_pixels(figure) == shown_pixels(charted)


def test_a_figure_that_never_draws_in_a_block_keeps_its_attributes(dv, tmp_path):
    figure = dv.Figure("plain")
    figure.plot([1, 2, 3])
    figure.imshow(None, np.zeros((2, 3, 4), np.uint8))
    figure.save(tmp_path / "plain.png")
    assert list(vars(figure)) == FIGURE_STATE + ["_shown_picture"]  # the picture save() writes
    block = figure.drawing()
    assert list(vars(figure)) == FIGURE_STATE + ["_shown_picture"]  # made, not entered
    with block as f:
        pass
    assert list(vars(figure)) == FIGURE_STATE + ["_shown_picture"] + DRAWING_STATE
    assert figure._drawing_figure is f
    assert figure._drawing_canvas is f.canvas
    assert figure._drawing_thread is None


def draw_in(figure, steps) -> None:
    with figure.drawing() as f:
        steps(f)


class RefusedError(Exception):
    pass


def failing_in_the_block(f):
    f.gca().plot([9, 9, 9])
    raise RefusedError("the script's own error")


def failing_at_the_draw(f):
    f.text(0.5, 0.5, r"$\nosuchcommand$")  # mathtext is parsed when the figure is drawn


@pytest.mark.parametrize("fail", [failing_in_the_block, failing_at_the_draw], ids=["in the block", "at the draw"])
def test_an_error_goes_on_unchanged_and_the_window_keeps_its_picture(dv, fail):
    figure = dv.Figure("failing")
    figure.plot([3, 1, 2])
    before = shown_pixels(figure)
    with pytest.raises((RefusedError, ValueError)) as caught:
        draw_in(figure, fail)
    plain, canvas = plain_canvas()
    assert (type(caught.value), str(caught.value)) == error_of(lambda: (fail(plain), plain_pixels(canvas)))
    assert figure._byte_provider.set_bytes_data_calls == 1
    assert shown_pixels(figure) == before
    with figure.drawing() as f:  # the window's block is closed again
        f.gca().plot([1, 2, 3])
    assert figure._byte_provider.set_bytes_data_calls == 2


def test_the_error_object_itself_goes_on(dv):
    figure = dv.Figure()
    raised = RefusedError("mine")
    with pytest.raises(RefusedError) as caught:
        with figure.drawing():
            raise raised
    assert caught.value is raised
    assert figure._byte_provider is None


def test_a_chart_call_after_a_block_replaces_the_picture_and_leaves_the_kept_figure(dv):
    figure = dv.Figure("both")
    with figure.drawing() as f:
        (line,) = f.gca().plot([1, 2, 3])
    figure.scatter([1, 2], [2, 1])
    assert shown_pixels(figure) == direct_render(lambda axes: axes.scatter([1, 2], [2, 1])).tobytes()
    assert list(f.axes[0].lines) == [line]
    with figure.drawing(keep=True) as kept:
        assert kept is f
    plain, canvas = plain_canvas()
    plain.gca().plot([1, 2, 3])
    assert shown_pixels(figure) == plain_pixels(canvas)


def test_a_block_inside_a_block_of_the_same_window_is_refused(dv):
    figure, other = dv.Figure("outer"), dv.Figure3D("other")
    with figure.drawing() as f:
        f.gca().plot([1, 2, 3])
        with pytest.raises(RuntimeError) as caught:
            with figure.drawing(keep=True):
                pass
        assert str(caught.value) == (
            'Figure.drawing(): the window "Figure: outer" has a drawing block open on this thread already; '
            "end it before entering another"
        )
        with other.drawing() as g:  # another window's block is fine
            g.add_subplot(projection="3d")
    assert shown_pixels(figure) == shown_pixels_of_plot([1, 2, 3])
    assert other._byte_provider is not None


def shown_pixels_of_plot(ys) -> bytes:
    return direct_render(lambda axes: axes.plot(ys)).tobytes()


def test_ending_a_block_that_is_not_open_is_refused(dv):
    figure = dv.Figure3D("never")
    block = figure.drawing()
    assert error_of(block.__exit__, None, None, None) == (
        RuntimeError,
        'Figure3D.drawing(): the window "Figure3D: never" has no drawing block opened by this object to end',
    )


def test_only_the_block_that_entered_ends_it(dv):
    figure = dv.Figure("one")
    opened, other = figure.drawing(), figure.drawing()
    with opened as f:
        assert error_of(other.__exit__, None, None, None) == (
            RuntimeError,
            'Figure.drawing(): the window "Figure: one" has no drawing block opened by this object to end',
        )
        assert figure._drawing_lock.locked()
        assert figure._drawing_thread == threading.get_ident()
        f.gca().plot([1, 2, 3])
    assert shown_pixels(figure) == shown_pixels_of_plot([1, 2, 3])
    assert error_of(opened.__exit__, None, None, None)[0] is RuntimeError  # ended once only


def frames(figure):
    with figure.drawing() as f:
        f.gca().plot([1, 2, 3])
        yield f


def closed_generator(figure):
    opened = frames(figure)
    next(opened)
    return opened.close


def collected_generator(figure):
    holder = [frames(figure)]
    next(holder[0])
    return holder.clear


def own_exit(figure):
    block = figure.drawing()
    block.__enter__().gca().plot([1, 2, 3])
    return lambda: block.__exit__(None, None, None)


def dropped_block(figure):
    holder = [figure.drawing()]
    holder[0].__enter__()
    return holder.clear


# Ways a block opened on this thread ends on another, and whether the end draws.
ENDED_ON_ANOTHER_THREAD = {
    "generator closed": (closed_generator, False),
    "generator collected": (collected_generator, False),
    "its own __exit__": (own_exit, True),
    "block dropped unended": (dropped_block, False),
}


def finishes_on_a_thread(work, timeout=5.0) -> bool:
    thread = threading.Thread(target=work, daemon=True)
    thread.start()
    thread.join(timeout)
    return not thread.is_alive()


@pytest.mark.parametrize("way", ENDED_ON_ANOTHER_THREAD)
def test_a_block_ended_on_another_thread_frees_the_window(dv, way):
    open_block, draws = ENDED_ON_ANOTHER_THREAD[way]
    figure = dv.Figure("g")
    end = open_block(figure)
    assert finishes_on_a_thread(end)
    assert (figure._drawing_lock.locked(), figure._drawing_thread) == (False, None)
    if draws:
        assert shown_pixels(figure) == shown_pixels_of_plot([1, 2, 3])
    else:
        assert figure._byte_provider is None

    def another_threads_block():
        with figure.drawing() as f:
            f.gca().plot([3, 2, 1])

    assert finishes_on_a_thread(another_threads_block)
    with figure.drawing() as f:
        f.gca().plot([2, 2])
    assert shown_pixels(figure) == shown_pixels_of_plot([2, 2])


def test_a_block_on_another_thread_waits_for_the_open_one(dv):
    figure = dv.Figure("shared")
    order = []

    def other_thread():
        with figure.drawing(keep=True) as f:
            order.append("other thread's block")
            f.gca().plot([3, 2, 1])

    with figure.drawing() as f:
        f.gca().plot([1, 2, 3])
        thread = threading.Thread(target=other_thread)
        thread.start()
        time.sleep(0.2)  # time for the thread to reach its block, which must wait
        order.append("first block ends")
    thread.join(10)
    assert order == ["first block ends", "other thread's block"]
    plain, canvas = plain_canvas()
    plain.gca().plot([1, 2, 3])
    plain.gca().plot([3, 2, 1])
    assert shown_pixels(figure) == plain_pixels(canvas)


def test_the_2d_block_shows_through_imshow_looked_up_on_the_instance(dv):
    seen = []

    class Recording(dv.Figure):
        def imshow(self, winname, mat):
            seen.append((winname, mat.shape))
            return super().imshow(winname, mat)

    figure = Recording("r", figsize=(2, 1))
    with figure.drawing() as f:
        f.gca().plot([1, 2])
    assert seen == [(None, (100, 200, 4))]


def test_the_visualizers_figures_draw_in_blocks(dv):
    viz = dv.Visualizer()
    with viz.figure("report").drawing() as f:
        f.gca().plot([1, 2, 3])
    assert viz.figure("report")._drawing_figure is f
    assert shown_pixels(viz.figure("report")) == shown_pixels_of_plot([1, 2, 3])


# A fresh interpreter with its address space bounded where the platform can
# bound it, so that a kept figure drawn after all at the size the script gave
# it (12,000 x 12,000 or 64,000 x 48,000 pixels) fails as a MemoryError there
# instead of taking down the test run.
ENLARGED_KEPT_FIGURE = """
    import json
    import _data_visualizer as dv

    figure = dv.Figure("kept")
    with figure.drawing() as f:
        f.gca().plot([1, 2, 3])
    before = bytes(figure._byte_provider.data)
    outcomes = []
    for enlarge in ["set_size_inches(120, 120)", "set_dpi(10000)"]:
        try:
            with figure.drawing(keep=True) as f:
                eval("f." + enlarge)
        except BaseException as error:
            outcomes.append([type(error).__name__, str(error)])
        else:
            outcomes.append(None)
        f.set_size_inches(6.4, 4.8)
        f.set_dpi(100)
    with figure.drawing(keep=True) as f:
        pass
    print(json.dumps({
        "outcomes": outcomes,
        "picture kept": bytes(figure._byte_provider.data) == before,
        "provider calls": figure._byte_provider.set_bytes_data_calls,
    }))
"""


def test_a_kept_figure_the_script_enlarges_is_refused_before_it_is_drawn():
    from memory import run_address_bounded

    seen = run_address_bounded(ENLARGED_KEPT_FIGURE)
    limits = "more than a window can show (at most 16384 pixels on a side and 67108864 in all)"
    inches = "figsize is in inches of ppu pixels each, such as (6.4, 4.8) at ppu 100.0 for 640 x 480 pixels"
    assert seen["outcomes"] == [
        [
            "ValueError",
            f"figsize and ppu make a picture of 12000 x 12000 pixels, {limits}: {inches};"
            " got figsize (120.0, 120.0) (tuple) and ppu 100.0 (float)",
        ],
        [
            "ValueError",
            f"figsize and ppu make a picture of 64000 x 48000 pixels, {limits}: {inches};"
            " got figsize (6.4, 4.8) (tuple) and ppu 10000 (int)",
        ],
    ]
    assert seen["picture kept"]  # the refused blocks showed nothing; the last one drew the same picture
    assert seen["provider calls"] == 2


# A keep=True refresh draws again only from the first artist that changed; each
# case below builds a figure, then changes it frame after frame, and every
# frame's picture must be the bytes of plain matplotlib's full draw of the
# same figure. The first cases are those where drawing the changed artist
# alone over the old picture would differ; the rest are changes after which
# the refresh must draw the whole figure.
def wave(frame):
    return np.sin(XS + frame / 2)


def a_line(f):
    ax = f.gca()
    (line,) = ax.plot(XS, wave(0))
    ax.set_ylim(-1.5, 1.5)
    return lambda frame: line.set_ydata(wave(frame))


def a_scatter(f):
    ax = f.gca()
    dots = ax.scatter(XS[::10], wave(0)[::10], s=80)
    ax.set_ylim(-1.5, 1.5)
    return lambda frame: dots.set_offsets(np.column_stack([XS[::10], wave(frame)[::10]]))


def a_title(f):
    ax = f.gca()
    ax.plot(XS, wave(0))
    return lambda frame: ax.set_title(f"frame {frame}" * (frame % 3))


def a_legend_over_the_line(f):
    ax = f.gca()
    (line,) = ax.plot(XS, wave(0), label="wave", lw=8)
    ax.set_ylim(-1, 1)
    ax.legend(loc="upper right")
    return lambda frame: line.set_ydata(wave(frame) * 1.2)


def spines_under_tight_limits(f):
    ax = f.gca()
    (line,) = ax.plot(XS, wave(0), lw=10)
    ax.set_xlim(XS[0], XS[-1])
    ax.set_ylim(-1, 1)
    return lambda frame: line.set_ydata(wave(frame))


def an_image_under_a_line(f):
    ax = f.gca()
    ax.imshow(np.arange(64.0).reshape(8, 8), extent=(0, 6, -1.5, 1.5), aspect="auto")
    (line,) = ax.plot(XS, wave(0), color="white")
    ax.set_ylim(-1.5, 1.5)
    return lambda frame: line.set_ydata(wave(frame))


def a_line_not_clipped(f):
    ax = f.gca()
    (line,) = ax.plot(XS, 2 * wave(0), clip_on=False, lw=3)
    ax.set_ylim(-1, 1)
    return lambda frame: line.set_ydata(2 * wave(frame))


def a_later_line(f):
    ax = f.gca()
    (line,) = ax.plot(XS, wave(0))
    ax.set_ylim(-1.5, 1.5)
    ax.set_xlim(0, 6)
    ax.set_autoscale_on(False)

    def update(frame):
        line.set_ydata(wave(frame))
        ax.plot(XS, wave(frame) / 2, zorder=1 + frame % 3)

    return update


def a_second_axes(f):
    left, right = f.subplots(1, 2)
    (first,) = left.plot(XS, wave(0))
    (second,) = right.plot(XS, wave(0))
    left.set_ylim(-1.5, 1.5)
    right.set_ylim(-1.5, 1.5)

    def update(frame):
        (first if frame % 2 else second).set_ydata(wave(frame))

    return update


def a_figure_title(f):
    f.gca().plot(XS, wave(0))
    return lambda frame: f.suptitle(f"frame {frame}")


def a_tight_layout(f):
    ax = f.gca()
    ax.plot(XS, wave(0))
    if hasattr(f, "set_layout_engine"):
        f.set_layout_engine("tight")
    else:
        f.set_tight_layout(True)
    return lambda frame: ax.set_ylabel("label " * frame)


def a_constrained_layout(f):
    ax = f.gca()
    ax.plot(XS, wave(0))
    if hasattr(f, "set_layout_engine"):
        f.set_layout_engine("constrained")
    else:
        f.set_constrained_layout(True)
    return lambda frame: ax.set_title("title " * frame)


def a_new_size(f):
    (line,) = f.gca().plot(XS, wave(0))

    def update(frame):
        line.set_ydata(wave(frame))
        f.set_size_inches(3 + frame % 2, 2)

    return update


def a_new_dpi(f):
    (line,) = f.gca().plot(XS, wave(0))

    def update(frame):
        line.set_ydata(wave(frame))
        f.set_dpi(50 + 10 * (frame % 2))

    return update


def a_moved_axes(f):
    ax = f.gca()
    (line,) = ax.plot(XS, wave(0))

    def update(frame):
        line.set_ydata(wave(frame))
        ax.set_position([0.1 + 0.05 * (frame % 2), 0.1, 0.7, 0.7])

    return update


def new_view_limits(f):
    ax = f.gca()
    (line,) = ax.plot(XS, wave(0))

    def update(frame):
        line.set_ydata(wave(frame) * frame)
        ax.relim()
        ax.autoscale_view()

    return update


def a_new_scale(f):
    ax = f.gca()
    (line,) = ax.plot(XS, np.exp(XS))
    return lambda frame: ax.set_yscale("log" if frame % 2 else "linear")


def figure_children_added_and_removed(f):
    (line,) = f.gca().plot(XS, wave(0))
    notes = []

    def update(frame):
        line.set_ydata(wave(frame))
        if notes and frame % 3 == 0:
            notes.pop(0).remove()
        else:
            notes.append(f.text(0.1 * frame, 0.02, f"note {frame}", zorder=-1 + frame % 3))

    return update


def a_stale_artist_before_the_point(f):
    ax = f.gca()
    ax.set_ylim(-1.5, 1.5)
    (back,) = ax.plot(XS, wave(0), lw=6)
    (front,) = ax.plot(XS, -wave(0), lw=6)

    def update(frame):
        front.set_ydata(-wave(frame))
        if frame % 3 == 2:
            back.set_ydata(wave(frame))

    return update


def a_stale_axes_before_the_point(f):
    left, right = f.subplots(1, 2)
    (first,) = left.plot(XS, wave(0), lw=4)
    (second,) = right.plot(XS, wave(0), lw=4)
    left.set_ylim(-1.5, 1.5)
    right.set_ylim(-1.5, 1.5)
    note = f.text(0.5, 0.5, "note", zorder=-1, fontsize=40)

    def update(frame):
        second.set_ydata(wave(frame))
        if frame % 4 == 2:
            first.set_ydata(wave(frame))
        if frame % 4 == 3:
            note.set_text(f"note {frame}")

    return update


def a_draw_inside_the_block(f):
    import io

    ax = f.gca()
    ax.set_ylim(-1.5, 1.5)
    (back,) = ax.plot(XS, wave(0), lw=6)
    (front,) = ax.plot(XS, -wave(0), lw=6)

    def update(frame):
        front.set_ydata(-wave(frame))
        if frame % 3 == 2:  # a change before the front line, drawn by the script itself
            back.set_ydata(wave(frame))
            if frame % 2:
                f.canvas.draw()
            else:
                f.savefig(io.BytesIO(), format="svg")

    return update


def new_ticks(f):
    ax = f.gca()
    (line,) = ax.plot(XS, wave(0))

    def update(frame):
        line.set_ydata(wave(frame))
        ax.set_xticks([0, 1 + frame % 3, 5])

    return update


def a_new_face_colour(f):
    ax = f.gca()
    (line,) = ax.plot(XS, wave(0))

    def update(frame):
        line.set_ydata(wave(frame))
        if frame % 3 == 1:
            ax.set_facecolor(["white", "lightgrey"][frame % 2])
        if frame % 3 == 2:
            f.set_facecolor(["white", "lightblue"][frame % 2])

    return update


def a_moved_zorder(f):
    ax = f.gca()
    ax.set_ylim(-1.5, 1.5)
    (back,) = ax.plot(XS, wave(0), lw=6)
    (front,) = ax.plot(XS, -wave(0), lw=6)

    def update(frame):
        front.set_ydata(-wave(frame))
        front.set_zorder(1 if frame % 2 else 3)

    return update


def a_hidden_and_removed_line(f):
    ax = f.gca()
    ax.set_ylim(-1.5, 1.5)
    (first,) = ax.plot(XS, wave(0))
    lines = [ax.plot(XS, wave(0) / 2)[0]]

    def update(frame):
        first.set_visible(frame % 2 == 0)
        if frame % 2:
            lines.pop().remove()
        else:
            lines.append(ax.plot(XS, wave(frame) / 2)[0])

    return update


def axes_3d(f):
    ax = f.add_subplot(projection="3d")
    (line,) = ax.plot(XS, wave(0), XS)
    return lambda frame: line.set_data_3d(XS, wave(frame), XS)


def polar_axes(f):
    ax = f.add_subplot(projection="polar")
    (line,) = ax.plot(XS, 1 + wave(0))
    return lambda frame: line.set_ydata(1 + wave(frame))


def a_draw_event_listener(f):
    ax = f.gca()
    (line,) = ax.plot(XS, wave(0))
    marks = []

    def mark(event):
        marks.append(ax.text(0.5, 0.5 + len(marks) / 20, "drawn"))

    f.canvas.mpl_connect("draw_event", mark)
    return lambda frame: line.set_ydata(wave(frame))


REFRESHES = [
    a_line, a_scatter, a_title, a_legend_over_the_line, spines_under_tight_limits, an_image_under_a_line,
    a_line_not_clipped, a_later_line, a_second_axes, a_figure_title,
    a_tight_layout, a_constrained_layout, a_new_size, a_new_dpi, a_moved_axes, new_view_limits, a_new_scale,
    figure_children_added_and_removed, a_stale_artist_before_the_point, a_stale_axes_before_the_point,
    a_draw_inside_the_block, new_ticks, a_new_face_colour,
    a_moved_zorder, a_hidden_and_removed_line, axes_3d, polar_axes, a_draw_event_listener,
]  # fmt: skip


# The second, smaller size runs natively only: which
# artists a refresh redraws does not depend on the platform, and under an
# emulator the table at one size takes minutes.
REFRESH_SIZES = [
    pytest.param(((6.4, 4.8), 100.0), id="640x480"),
    pytest.param(
        ((3.1, 2.3), 90),
        id="279x207",
        marks=pytest.mark.skipif(bool(EMULATOR), reason="what a refresh redraws is alike on every platform"),
    ),
]


@pytest.mark.parametrize("size", REFRESH_SIZES)
@pytest.mark.parametrize("case", REFRESHES, ids=lambda case: case.__name__)
def test_a_kept_refresh_gives_the_bytes_of_a_full_draw(dv, case, size):
    figsize, ppu = size
    figure = dv.Figure("refresh", figsize=figsize, ppu=ppu)
    with figure.drawing() as f:
        update = case(f)
    plain, canvas = plain_canvas(figsize, ppu)
    plain_update = case(plain)
    assert bytes(figure._byte_provider.data) == plain_pixels(canvas)
    for frame in range(1, 9):
        with figure.drawing(keep=True):
            update(frame)
        plain_update(frame)
        assert bytes(figure._byte_provider.data) == plain_pixels(canvas), f"frame {frame}"


# pyplot inside a block: the block's figure is pyplot's current figure while
# the block is open, and pyplot is as it was once it has ended.
def pyplot_state(plt):
    return plt.get_fignums(), plt._pylab_helpers.Gcf.get_active()


def test_pyplot_draws_on_the_blocks_figure_and_its_current_figure_comes_back(dv):
    import matplotlib.pyplot as plt

    previous = plt.figure()
    before = pyplot_state(plt)
    figure = dv.Figure("pyplot", figsize=(6, 3))
    try:
        with figure.drawing() as f:
            assert plt.gcf() is f
            plt.subplot(1, 2, 1)
            plt.plot(XS, np.sin(XS), label="sin")
            plt.legend()
            plt.subplot(1, 2, 2)
            plt.colorbar(plt.imshow(np.arange(16.0).reshape(4, 4)))
            plt.tight_layout()
        assert pyplot_state(plt) == before
        assert plt.gcf() is previous
        assert f.canvas.manager is None  # pyplot no longer manages it
    finally:
        plt.close(previous)

    plain, canvas = plain_canvas(figsize=(6, 3))
    left = plain.add_subplot(1, 2, 1)
    left.plot(XS, np.sin(XS), label="sin")
    left.legend()
    right = plain.add_subplot(1, 2, 2)
    plain.colorbar(right.imshow(np.arange(16.0).reshape(4, 4)), ax=right)
    plain.tight_layout()
    assert shown_pixels(figure) == plain_pixels(canvas)


def test_pyplot_is_as_it_was_after_a_failed_or_closed_block_and_between_windows(dv):
    import matplotlib.pyplot as plt

    assert plt.get_fignums() == []
    one, two = dv.Figure("one"), dv.Figure("two")
    handed = []

    def failing_block():
        with one.drawing() as f:
            handed.append(f)
            plt.plot([1, 2])
            raise ZeroDivisionError("in the block")

    assert error_of(failing_block) == (ZeroDivisionError, "in the block")
    assert plt.get_fignums() == []
    assert handed[0].canvas.manager is None
    with one.drawing() as first:
        with two.drawing() as second:
            assert plt.gcf() is second
        assert plt.gcf() is first
        plt.close()  # the script closes the current figure: the block still ends
    assert plt.get_fignums() == []
    assert first.canvas.manager is None
    assert second.canvas.manager is None
    with one.drawing(keep=True) as again:
        assert plt.gcf() is again is first
        made = plt.figure()  # a figure of the script's own stays pyplot's
    assert plt.get_fignums() == [made.number]
    plt.close(made)


def test_a_block_imports_nothing_of_pyplot():
    import subprocess
    import sys

    from headless_runs import environment

    script = (
        "import sys, _data_visualizer as dv\n"
        "figure = dv.Figure('x')\n"
        "with figure.drawing() as f:\n"
        "    f.gca().plot([1, 2])\n"
        "with figure.drawing(keep=True):\n"
        "    pass\n"
        "print(sorted(name for name in sys.modules if 'pyplot' in name))\n"
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=environment())
    assert done.returncode == 0, done.stderr
    assert done.stdout == "[]\n"
