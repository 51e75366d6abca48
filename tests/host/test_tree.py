"""The container stack, parenting, frame replacement and the inspection API."""

import pytest

import headless
import omni.ui as ui


def test_widgets_become_children_of_the_open_container_in_creation_order():
    window = ui.Window("t", width=10, height=10)
    with window.frame:
        with ui.VStack(height=0) as stack:
            first = ui.Label("a")
            with ui.ZStack() as overlay:
                rect = ui.Rectangle()
            last = ui.Spacer(height=5)
    assert window.frame.children == [stack]
    assert stack.children == [first, overlay, last]
    assert overlay.children == [rect]
    assert (first.parent, rect.parent, stack.parent, window.frame.parent) == (stack, overlay, window.frame, window)
    assert headless.open_containers() == []


def test_widget_created_with_nothing_open_has_no_parent_and_windows_are_never_children():
    orphan = ui.Label("x")
    with ui.VStack() as stack:
        window = ui.Window("inner", width=1, height=1)
    assert orphan.parent is None
    assert stack.children == []
    assert window.parent is None
    assert headless.windows() == [window]


def test_leaving_a_context_on_an_exception_pops_and_lets_the_exception_through():
    window = ui.Window("t", width=10, height=10)
    with pytest.raises(KeyError, match="^'boom'$"):  # noqa: PT012 - the containers the error leaves are tested
        with window.frame:
            with ui.VStack():
                with ui.ZStack():
                    raise KeyError("boom")
    assert headless.open_containers() == []
    after = ui.Label("after")
    assert after.parent is None


def test_building_a_window_frame_again_replaces_its_content_whole():
    window = ui.Window("t", width=10, height=10)
    with window.frame:
        with ui.VStack() as old:
            old_label = ui.Label("old")
    with window.frame:
        with ui.VStack() as new:
            pass
    assert window.frame.children == [new]
    assert old.parent is None
    # The detached tree keeps its own structure and still accepts updates.
    assert old.children == [old_label]
    old_label.text = "still writable"


def test_a_frame_given_two_children_keeps_both_and_shows_the_last():
    with ui.Frame() as frame:
        first = ui.Label("1")
        second = ui.Label("2")
    assert frame.children == [first, second]
    assert frame.shown_child is second


def test_a_failed_construction_leaves_nothing_in_the_tree():
    with ui.VStack() as stack:
        with pytest.raises(TypeError):
            ui.Label(3)
    assert stack.children == []


def test_describe_gives_the_whole_tree_with_constructor_arguments():
    window = ui.Window("Native figure: 1", width=640, height=480, visible=True)
    with window.frame:
        with ui.VStack(height=0):
            ui.Label("1", width=0, alignment=ui.Alignment.LEFT_TOP)
            with ui.ZStack():
                ui.Plot(ui.Type.LINE, -1, 1, 0.0, 0.0, width=ui.Percent(100), height=100)
            ui.Spacer(height=15)
    assert headless.describe(window) == (
        "Window",
        ("Native figure: 1",),
        {"width": 640, "height": 480, "visible": True},
        [
            (
                "Frame",
                (),
                {},
                [
                    (
                        "VStack",
                        (),
                        {"height": 0},
                        [
                            ("Label", ("1",), {"width": 0, "alignment": ui.Alignment.LEFT_TOP}, []),
                            (
                                "ZStack",
                                (),
                                {},
                                [
                                    (
                                        "Plot",
                                        (ui.Type.LINE, -1, 1, 0.0, 0.0),
                                        {"width": ui.Percent(100), "height": 100},
                                        [],
                                    ),
                                ],
                            ),
                            ("Spacer", (), {"height": 15}, []),
                        ],
                    ),
                ],
            ),
        ],
    )
    assert headless.kinds(window.frame) == (
        "Frame",
        [("VStack", [("Label", []), ("ZStack", [("Plot", [])]), ("Spacer", [])])],
    )


def test_find_returns_descendants_of_a_kind_in_tree_order():
    window = ui.Window("t", width=10, height=10)
    with window.frame:
        with ui.VStack():
            a = ui.Label("a")
            with ui.ZStack():
                b = ui.Label("b")
            c = ui.Label("c")
    assert headless.find(window, "Label") == [a, b, c]
    assert headless.find(window, "Frame") == [window.frame]
    assert headless.find(a, "Label") == []


def test_inspection_names_are_read_only_and_unknown_attributes_are_refused():
    label = ui.Label("x")
    with pytest.raises(AttributeError):
        label.kind = "Plot"
    with pytest.raises(AttributeError):
        label.parent = None
    with pytest.raises(AttributeError):
        label.txt = "typo"
    label.children.append("not really")
    assert label.children == []


def test_reset_forgets_windows_and_open_containers():
    ui.Window("a", width=1, height=1)
    ui.VStack().__enter__()
    headless.reset()
    assert headless.windows() == []
    assert headless.open_containers() == []


def test_a_destroyed_window_leaves_the_window_list_and_is_hidden():
    kept, gone = ui.Window("kept", width=1, height=1), ui.Window("gone", width=1, height=1)
    with headless.record() as events:
        gone.destroy()
        gone.destroy()
    assert headless.windows() == [kept]
    assert (gone.destroyed, gone.visible, kept.destroyed) == (True, False, False)
    assert events == [("destroy", gone, None)]


def test_record_collects_events_only_inside_its_block():
    window = ui.Window("t", width=10, height=10)
    provider = ui.ByteImageProvider()
    with headless.record() as events:
        window.visible = False
        provider.set_bytes_data([0, 0, 0, 255], [1, 1])
        with window.frame:
            image = ui.ImageWithProvider(provider)
    label = ui.Label("outside")
    label.text = "not recorded"
    assert events == [
        ("set", window, ("visible", False)),
        ("set_bytes_data", provider, [1, 1]),
        ("enter", window.frame, None),
        ("create", image, None),
        ("exit", window.frame, None),
        ("rebuild", window, None),
    ]


def test_dump_reads_well_and_shortens_samples():
    window = ui.Window("t", width=10, height=10)
    with window.frame:
        with ui.VStack(height=0):
            plot = ui.Plot(ui.Type.LINE, -1, 1, *([0.0] * 250))
    plot.set_data(1, 2)
    assert headless.dump(window) == (
        "Window('t', width=10, height=10) visible=True\n"
        "  Frame()\n"
        "    VStack(height=0)\n"
        "      Plot(ui.Type.LINE, -1, 1, <250 samples>) scale=-1..1 samples=2"
    )


def broken_listener(op, target, detail):
    raise RuntimeError(f"listener broke at {op}")


@pytest.mark.parametrize(
    "change, seen",
    [
        (lambda label, window: setattr(label, "text", "new"), lambda label, window: label.text == "new"),
        (lambda label, window: setattr(window, "visible", False), lambda label, window: window.visible is False),
        (lambda label, window: ui.Label("made"), lambda label, window: True),
    ],
    ids=["label text", "window hidden", "widget created"],
)
def test_what_a_listener_raises_goes_to_its_handler_and_never_into_the_toolkit_call(change, seen):
    window = ui.Window("w", width=10, height=10)
    with window.frame:
        label = ui.Label("old")
    errors = []
    with headless.listening(broken_listener, errors.append), headless.record() as later:
        change(label, window)  # does not raise
    assert seen(label, window)
    assert [str(error) for error in errors] == [f"listener broke at {later[0][0]}"]
    assert len(later) == 1  # the listener after the broken one was still told


def test_a_listener_error_without_a_handler_is_reported_as_unraisable(monkeypatch):
    reported = []
    monkeypatch.setattr("sys.unraisablehook", reported.append, raising=False)
    label = ui.Label("old")
    with headless.listening(broken_listener):
        label.text = "new"
    assert label.text == "new"
    assert [(r.err_msg, str(r.exc_value)) for r in reported] == [("a toolkit listener failed", "listener broke at set")]


def test_ctrl_c_in_a_listener_still_interrupts_the_script():
    def interrupted(op, target, detail):
        raise KeyboardInterrupt

    label = ui.Label("old")
    with headless.listening(interrupted, lambda error: None), pytest.raises(KeyboardInterrupt):
        label.text = "new"
