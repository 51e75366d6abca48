"""Scripts that once took the interpreter down, each run in a fresh interpreter.

A crash shows here as a failed test with the child's exit status and output,
not as a dead test run.
"""

from __future__ import annotations

import concurrent.futures
import os
import pathlib
import subprocess
import sys
import textwrap

import pytest
from emulation import EMULATOR, EXIT_RACE_RUNS, started

HOST = pathlib.Path(__file__).resolve().parent.parent / "host"


def run_script(body: str, timeout: float = 60):
    """Runs `body` in a fresh interpreter with the headless host on the path."""
    script = f"import sys\nsys.path.insert(0, {str(HOST)!r})\n" + textwrap.dedent(body)
    return started(
        lambda: subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=timeout)
    )


def assert_clean_exit(done, expected_stdout: str) -> None:
    assert done.returncode == 0, f"exit status {done.returncode}\n{done.stderr}"
    assert done.stdout == expected_stdout, done.stderr


# A finalizer of cyclic garbage empties the panel's buffer list while its
# range is scanned: the collection starts inside the scan's own allocations.
FINALIZER_EMPTIES_THE_BUFFERS = """
    import gc
    import _data_visualizer as dv
    p = dv.NativeFigure("gc").add_plot(lines=2, window_size={window_size})
    p.set_data([[0.0] * 30, [0.0] * 30])
    {rebuffer}
    class Bomb:
        def __del__(self): p._plots_data.clear()
    class Range:
        def __bool__(self):
            b = Bomb(); b.self = b
            gc.set_threshold(1); return False
    {keep}
    p._ylim = Range()
    try:
        p.add_data([1.0, 2.0])
    except Exception as error:
        outcome = type(error).__name__
    else:
        outcome = "ok"
    gc.set_threshold(700)
    print(outcome, p._label_min.text, p._label_max.text)
"""


@pytest.mark.parametrize(
    "window_size, rebuffer, keep",
    [
        (0, "", "keep = list(p._plots_data)"),
        (0, "", ""),
        (
            30,
            "import collections; p._plots_data[:] = [collections.deque([0.0] * 30, maxlen=30) for _ in range(2)]",
            "keep = list(p._plots_data)",
        ),
        (30, "import collections; p._plots_data[:] = [collections.deque([0.0] * 30, maxlen=30) for _ in range(2)]", ""),
    ],
    ids=["lists-kept", "lists", "deques-kept", "deques"],
)
def test_a_finalizer_emptying_the_buffers_during_the_scan_is_survived(window_size, rebuffer, keep):
    done = run_script(FINALIZER_EMPTIES_THE_BUFFERS.format(window_size=window_size, rebuffer=rebuffer, keep=keep))
    assert done.returncode == 0, f"exit status {done.returncode}\n{done.stderr}"
    outcome, lower, upper = done.stdout.split()
    # Python's own outcomes for a list emptied at that moment: the scan saw
    # the buffers (0.0 .. 2.0), then the plots were fed or found their
    # buffer gone; or the scan found the list empty (min() of nothing, the
    # labels left as set_data wrote them).
    assert (outcome, lower, upper) in {
        ("ok", "0.0", "2.0"),
        ("IndexError", "0.0", "2.0"),
        ("ValueError", "0.0", "0.0"),
    }, done.stdout


# A call of a module object's method still running when nothing refers to
# that module's classes any more: the call goes on with its module. In the
# first, the call itself takes the last reference away (the script's number
# does it while the window's size is worked out); in the second, another
# thread does while the call waits in the script's code.
CALL_OUTLIVES_ITS_CLASSES = {
    "in the call": (
        """
        import gc, sys
        import headless
        import _data_visualizer as m1
        fig = m1.AbstactFigure("Figure", 1)
        init = fig.__init__                      # a bound method: holds fig only
        del sys.modules["_data_visualizer"]
        import _data_visualizer as m2
        del m1; gc.collect()
        class Plain: pass
        class Evil(float):
            def __mul__(self, other):
                global fig
                fig.__class__ = Plain            # nothing refers to the old classes now
                fig = None
                gc.collect()
                return 640.0
        init("Figure", 2, (Evil(6.4), 4.8), 100.0)
        print([(w.title, w.width, w.height) for w in headless.windows()])
        """,
        "[('Figure: 1', 640, 480), ('Figure: 2', 640, 480)]",
    ),
    "on another thread": (
        """
        import gc, sys, threading
        import headless
        import _data_visualizer as m1
        class Sub(m1.NativeFigure): pass
        class Plain: pass
        entered, resume = threading.Event(), threading.Event()
        class Panel:
            def draw(self): pass
        def waiting_panel(**parameters):
            entered.set(); resume.wait(); return Panel()
        window = Sub("w")
        window.NativePlot = waiting_panel
        add_plot = window.add_plot               # a bound method: holds window only
        made = []
        worker = threading.Thread(target=lambda: made.append(type(add_plot(uid="p")).__name__))
        worker.start()
        entered.wait()
        del sys.modules["_data_visualizer"]
        import _data_visualizer as m2
        del m1
        Sub.__bases__ = (Plain,)                 # nothing refers to the old classes now
        gc.collect()
        resume.set()
        worker.join()
        print(made, [(w.title, len(w.frame.children)) for w in headless.windows()])
        """,
        "['Panel'] [('Native figure: w', 1)]",
    ),
}


@pytest.mark.parametrize("where", CALL_OUTLIVES_ITS_CLASSES)
def test_a_call_outliving_every_reference_to_its_module_classes_finishes_with_its_module(where):
    script, shown = CALL_OUTLIVES_ITS_CLASSES[where]
    assert_clean_exit(run_script(script), shown + "\n")


# At exit CPython ends a daemon thread when it next asks for the interpreter
# lock, often inside Python code that one of the module's calls runs. Each
# loop below keeps a thread inside such a call, in script code it calls, so
# that the end meets the thread there; the race shows only over many runs.
THREAD_AT_EXIT = """
    import atexit, math, threading, time
    import numpy as np
    import _data_visualizer as dv
    viz = dv.Visualizer()
    {setup}
    def feed():
        t = 0
        while True:
            {step}
            t += 1
    feeders = [threading.Thread(target=feed, daemon=True) for _ in range({threads})]
    for feeder in feeders:
        feeder.start()
    time.sleep(0.3)
    {ending}
    print("main done" if all(feeder.is_alive() for feeder in feeders) else "a feeder stopped")
"""

# How the script ends: plainly, or after taking away every atexit callback
# (the module's among them).
ENDINGS = {"plain": "", "atexit cleared": "atexit._clear()"}
# Under an emulator only the plain ending runs: what atexit._clear() takes
# away is the interpreter's own bookkeeping, alike on every platform, while
# each race there costs minutes of emulated start-ups.
ENDING_CASES = [
    "plain",
    pytest.param(
        "atexit cleared",
        marks=pytest.mark.skipif(bool(EMULATOR), reason="atexit is the same on every platform: run natively"),
    ),
]

CALLS_AT_EXIT = {
    "add_data": (
        "p = dv.NativeFigure('feeder').add_plot(lines=2, window_size=50)",
        "p.add_data([math.sin(t / 20), math.cos(t / 20)])",
    ),
    # One panel fed by four threads: the toolkit's containers are not for
    # threads, but a panel's samples go to plots that are built already.
    "add_data on four threads": (
        "p = dv.NativeFigure('feeders').add_plot(lines=2, window_size=50)",
        "p.add_data([math.sin(t / 20), math.cos(t / 20)])",
    ),
    "add_data with a range of the script's": (
        "class SlowRange:\n"
        "        def __bool__(self): time.sleep(0.0001); return False\n"
        "    p = dv.NativeFigure('exit').add_plot()\n"
        "    p._ylim = SlowRange()",
        "p.add_data(1.0)",
    ),
    "add_data into a buffer of the script's": (
        "class Buffer(list):\n"
        "        def append(self, sample): super().append(sample); del self[:-50]\n"
        "    p = dv.NativeFigure('feeder').add_plot(lines=2)\n"
        "    p.set_data([Buffer([0.0]), Buffer([0.0])])",
        "p.add_data([math.sin(t / 20), str(t).count('1')])",
    ),
    "the registry walk through a script's is_instance": (
        "class Mine(dv.Figure):\n"
        "        def is_instance(self, num): return str(num) == str(self._num)\n"
        "    viz._figures.extend(Mine(n, (0.2, 0.2), 10) for n in range(50))",
        "viz.figure(49)",
    ),
    "imshow of an image whose dtype is the script's": (
        "class Image(np.ndarray):\n"
        "        @property\n"
        "        def dtype(self): return np.dtype(np.uint8) if time.monotonic_ns() else None\n"
        "    frame = np.full((4, 4, 3), 7, np.uint8).view(Image)",
        "viz.imshow('camera', frame)",
    ),
    # The canvas draws in the script's code: matplotlib's own renderer (Agg's
    # draw_path, the font code) crashes when a thread is ended inside it at
    # exit, with or without this module (a plain matplotlib loop: 7 of 240
    # runs on 3.13), so only the chart call's own frames meet the end here.
    "a chart call": (
        "class Canvas(dv.Matplotlib_FigureCanvasAgg):\n"
        "        def draw(self): self.get_renderer(); sum(range(300))\n"
        "    dv.Matplotlib_FigureCanvasAgg = Canvas\n"
        "    figure = viz.figure('chart', (0.5, 0.4), 20)",
        "figure.plot([t, 1, t % 3])",
    ),
    "add_plot": (
        "window = viz.native_figure('panels', (1, 1), 10)",
        "window.add_plot(title=str(t), lines=2)\n            del window._native_plots[:-3]",
    ),
    # A window refreshed through drawing blocks: the block's body is the
    # script's, its end draws with matplotlib's own renderer.
    "a drawing block": (
        "fig = dv.Figure('d', figsize=(12, 8), ppu=100)\n"
        "    xs = np.linspace(0, 10, 20000)\n"
        "    with fig.drawing() as f:\n"
        "        lines = [a.plot(xs, np.sin(xs), marker='.')[0] for a in f.subplots(2, 2).ravel()]",
        "with fig.drawing(keep=True):\n                for line in lines: line.set_ydata(np.sin(xs + t / 10))",
    ),
}


def assert_every_run_ends_well(script: str, runs: int = EXIT_RACE_RUNS[0], at_once: int = EXIT_RACE_RUNS[1]) -> None:
    """Runs `script` `runs` times, `at_once` at a time: each must print "main done" and end with status 0."""
    with concurrent.futures.ThreadPoolExecutor(at_once) as pool:
        outcomes = list(pool.map(lambda _: run_script(script), range(runs)))
    failed = [done for done in outcomes if done.returncode != 0 or done.stdout != "main done\n"]
    assert not failed, (
        f"{len(failed)} of {runs} runs ended badly; the first: exit status {failed[0].returncode}\n"
        f"{failed[0].stdout}{failed[0].stderr[-3000:]}"
    )


@pytest.mark.skipif(
    os.environ.get("DATA_VISUALIZER_SANITIZED") == "1",
    reason="AddressSanitizer's own stack bookkeeping fails (CHECK failed in asan_thread.cpp) when pthread_exit, "
    "called in the uninstrumented interpreter, unwinds instrumented frames",
)
@pytest.mark.parametrize("ending", ENDING_CASES)
@pytest.mark.parametrize("call", CALLS_AT_EXIT)
def test_a_daemon_thread_inside_a_call_at_exit_lets_the_process_end(call, ending):
    setup, step = CALLS_AT_EXIT[call]
    threads = 4 if call == "add_data on four threads" else 1
    script = THREAD_AT_EXIT.format(setup=setup, step=step, threads=threads, ending=ENDINGS[ending])
    assert_every_run_ends_well(script)


# A daemon thread drawing charts when the script ends without joining it.
CHARTS_AT_EXIT = """
    import atexit, threading, time
    import numpy as np
    import _data_visualizer
    viz = _data_visualizer.Visualizer()
    f = viz.figure("bg-chart")
    def loop():
        while True: f.plot(np.random.rand(200), title="frame")
    threading.Thread(target=loop, daemon=True).start()
    time.sleep(1.0)
    {ending}
    print("main done")
"""


@pytest.mark.skipif(
    os.environ.get("DATA_VISUALIZER_SANITIZED") == "1",
    reason="AddressSanitizer's own stack bookkeeping fails (CHECK failed in asan_thread.cpp) when pthread_exit, "
    "called in the uninstrumented interpreter, unwinds instrumented frames",
)
@pytest.mark.parametrize("ending", ENDING_CASES)
def test_a_daemon_thread_drawing_charts_at_exit_lets_the_process_end(ending):
    assert_every_run_ends_well(CHARTS_AT_EXIT.format(ending=ENDINGS[ending]))


# The canvas of the chart in progress draws slowly (or never ends): the end
# of the interpreter (its atexit callbacks, run here by the script) meets it.
DRAWING_WHEN_THE_END_BEGINS = """
    import atexit, threading, time
    import numpy as np
    import _data_visualizer as dv
    f = dv.Figure("chart", (0.5, 0.4), 20)
    entered, release, go_on = threading.Event(), threading.Event(), threading.Event()
    Agg = dv.Matplotlib_FigureCanvasAgg
    class Canvas(Agg):
        def draw(self):
            entered.set()
            {wait}
            super().draw()
    dv.Matplotlib_FigureCanvasAgg = Canvas
    def pictures():
        provider = f._byte_provider
        return 0 if provider is None else provider.set_bytes_data_calls
    outcome = []
    def draw():
        f.plot([1, 2, 3])
        outcome.append(pictures())
        go_on.wait()
        dv.Matplotlib_FigureCanvasAgg = Agg
        outcome.append(f.plot([3, 2, 1]))
        outcome.append(f.imshow(None, np.zeros((8, 10, 4), np.uint8)))
        outcome.append(pictures())
    worker = threading.Thread(target=draw, daemon=True)
    worker.start()
    entered.wait()
    atexit._run_exitfuncs()
    print("after the wait:", outcome)
    go_on.set()
    worker.join({join})
    print("on the worker:", outcome)
    dv.Matplotlib_FigureCanvasAgg = Agg
    f.plot([2, 2])
    print("on the ending thread:", pictures())
"""


@pytest.mark.parametrize(
    "wait, join, shown",
    [
        # The call in progress finishes and shows its picture before the
        # interpreter goes on; the worker's later calls draw nothing.
        (
            "time.sleep(0.5)",
            "",
            ["after the wait: [1]", "on the worker: [1, None, None, 1]", "on the ending thread: 2"],
        ),
        # A call that does not finish is waited for a few seconds, no longer.
        ("release.wait()", "0", ["after the wait: []", "on the worker: []", "on the ending thread: 1"]),
    ],
    ids=["finishing", "never finishing"],
)
def test_chart_calls_on_other_threads_are_finished_then_refused_when_the_interpreter_ends(wait, join, shown):
    done = run_script(DRAWING_WHEN_THE_END_BEGINS.format(wait=wait, join=join))
    assert done.returncode == 0, f"exit status {done.returncode}\n{done.stderr}"
    assert done.stdout.splitlines() == shown, done.stderr


# A drawing block open on another thread when the end begins (its atexit
# callbacks, run here by the script): the wait counts the block until it ends.
BLOCK_WHEN_THE_END_BEGINS = """
    import atexit, threading, time
    import _data_visualizer as dv
    f = dv.Figure("block", (0.5, 0.4), 20)
    entered, go_on, done = threading.Event(), threading.Event(), threading.Event()
    def pictures():
        provider = f._byte_provider
        return 0 if provider is None else provider.set_bytes_data_calls
    outcome = []
    def draw():
        with f.drawing() as first:
            entered.set()
            {body}
            first.gca().plot([1, 2, 3])
        outcome.append(pictures())
        go_on.wait()
        with f.drawing(keep=True) as again:
            outcome.append(again is first)
            again.gca().plot([3, 2, 1])
        outcome.extend([pictures(), f._drawing_thread])
        done.set()
    worker = threading.Thread(target=draw, daemon=True)
    worker.start()
    entered.wait()
    atexit._run_exitfuncs()
    print("after the wait:", outcome)
    go_on.set()
    done.wait(10)
    print("on the worker:", outcome)
    with f.drawing(keep=True) as last:
        last.gca().plot([2, 2])
    print("on the ending thread:", pictures())
"""


@pytest.mark.parametrize(
    "body, shown",
    [
        # The block ends during the wait and shows its picture; the worker's
        # next block hands over the kept figure and draws nothing.
        (
            "time.sleep(0.5)",
            ["after the wait: [1]", "on the worker: [1, True, 1, None]", "on the ending thread: 2"],
        ),
        # A block still open when the wait is over ends without drawing and
        # leaves the window free for the ending thread's block.
        (
            "go_on.wait()",
            ["after the wait: []", "on the worker: [0, True, 0, None]", "on the ending thread: 1"],
        ),
    ],
    ids=["ending during the wait", "ending after the wait"],
)
def test_drawing_blocks_on_other_threads_are_waited_for_then_draw_nothing_when_the_interpreter_ends(body, shown):
    done = run_script(BLOCK_WHEN_THE_END_BEGINS.format(body=body))
    assert done.returncode == 0, f"exit status {done.returncode}\n{done.stderr}"
    assert done.stdout.splitlines() == shown, done.stderr


# The script ends while a daemon thread's block is open: the interpreter's
# own end of its threads waits for the block, whatever the script did to its
# atexit callbacks.
BLOCK_WHEN_THE_SCRIPT_ENDS = """
    import atexit, threading, time
    import _data_visualizer as dv
    f = dv.Figure("block", (0.5, 0.4), 20)
    entered = threading.Event()
    def draw():
        with f.drawing() as figure:
            entered.set()
            time.sleep(0.5)
            figure.gca().plot([1, 2, 3])
        time.sleep(10)
    threading.Thread(target=draw, daemon=True).start()
    entered.wait()
    {ending}
    def report():
        provider = f._byte_provider
        print("pictures at exit:", 0 if provider is None else provider.set_bytes_data_calls)
    atexit.register(report)
    print("main done")
"""


@pytest.mark.parametrize("ending", ENDING_CASES)
def test_the_end_of_the_script_waits_for_a_block_open_on_a_daemon_thread(ending):
    done = run_script(BLOCK_WHEN_THE_SCRIPT_ENDS.format(ending=ENDINGS[ending]))
    assert_clean_exit(done, "main done\npictures at exit: 1\n")


def test_calls_on_a_thread_after_the_atexit_callbacks_ran_keep_nothing():
    # Embedding hosts and frameworks run the atexit callbacks themselves
    # before the process ends; the interpreter goes on until then.
    done = run_script(
        """
        import atexit, sys, threading
        import _data_visualizer as dv
        panel = dv.NativeFigure("after atexit").add_plot(lines=2, window_size=50)
        def feed(calls):
            for i in range(calls):
                panel.add_data([0.5, float(i)])
                panel.set_data([[0.25, 1.0, 2.0], [3.0, 4.0, 5.0]])
        def on_a_thread(calls):
            worker = threading.Thread(target=feed, args=(calls,))
            worker.start()
            worker.join()
        on_a_thread(2000)
        atexit._run_exitfuncs()
        blocks = sys.getallocatedblocks()
        on_a_thread(20000)
        print(sys.getallocatedblocks() - blocks, panel._label_max.text)
        """
    )
    assert done.returncode == 0, f"exit status {done.returncode}\n{done.stderr}"
    grown, label = done.stdout.split()
    # Each pair of calls takes about forty references on the thread: kept,
    # they would be some 800,000 blocks.
    assert int(grown) < 1000, done.stdout
    assert label == "5.0"


def test_a_python_deque_at_import_is_not_trusted_by_the_scan():
    done = run_script(
        """
        import collections
        real = collections.deque

        class deque(real):
            # Iterating runs Python code, which here empties the panel.
            armed = False
            def __iter__(self):
                if deque.armed:
                    panel._plots_data[:] = []
                return super().__iter__()

        collections.deque = deque
        import _data_visualizer as dv
        panel = dv.NativeFigure("fake deque").add_plot(lines=2, window_size=3)
        collections.deque = real
        deque.armed = True
        print(type(panel._plots_data[0]).__module__)
        try:
            panel.add_data([4.0, 5.0])
        except Exception as error:
            print(type(error).__name__)
        else:
            print("ok", panel._label_min.text, panel._label_max.text)
        """
    )
    # The panels hold the script's class, whose iteration empties the panel:
    # the exact walk meets that as Python's own min() and max() would.
    assert done.returncode == 0, f"exit status {done.returncode}\n{done.stderr}"
    assert done.stdout.splitlines()[0] == "__main__"
    assert done.stdout.splitlines()[1] in {"ok 0.0 5.0", "ValueError"}
