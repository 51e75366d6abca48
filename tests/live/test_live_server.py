"""The live view's server: what it listens on, what it serves, what it tells a page and when."""

from __future__ import annotations

import http.client
import os
import signal
import socket
import sys

import pytest

from headless_runs import run_headless
from live_helpers import PROLOGUE, LiveRun, reads_proc, sends_ctrl_c

ONE_WINDOW = """
import omni.ui as ui
window = ui.Window("Panel", width=80, height=40)
with window.frame:
    with ui.VStack():
        label = ui.Label("waiting")
wait_for_go()
while not stopped():
    time.sleep(0.01)
"""


@pytest.fixture(scope="module")
def idle_run(tmp_path_factory):
    """One runner for the cases of a table, idle until the end of the module."""
    run = LiveRun(tmp_path_factory.mktemp("idle"), PROLOGUE + ONE_WINDOW, (), ())
    yield run
    run.kill()


def listening_addresses(pid: int) -> set:
    """(address, port) of every TCP socket of process ``pid`` in the LISTEN state."""
    inodes = set()
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(target[8:-1])
    found = set()
    for table, width in (("tcp", 8), ("tcp6", 32)):
        with open(f"/proc/{pid}/net/{table}") as rows:
            next(rows)
            for row in rows:
                fields = row.split()
                local, state, inode = fields[1], fields[3], fields[9]
                if state != "0A" or inode not in inodes:  # 0A: LISTEN
                    continue
                address, port = local.split(":")
                raw = bytes.fromhex(address)
                if width == 8:
                    text = socket.inet_ntop(socket.AF_INET, raw[::-1])
                else:
                    words = b"".join(raw[i : i + 4][::-1] for i in range(0, 16, 4))
                    text = socket.inet_ntop(socket.AF_INET6, words)
                found.add((text, int(port, 16)))
    return found


def other_addresses() -> list:
    """This machine's addresses that are not loopback."""
    try:
        names = socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET)
    except OSError:
        return []
    return sorted({info[4][0] for info in names if not info[4][0].startswith("127.")})


@reads_proc
def test_it_listens_on_loopback_only(live_run):
    run = live_run(ONE_WINDOW)
    assert listening_addresses(run.process.pid) == {("127.0.0.1", run.port)}
    for address in other_addresses():
        with pytest.raises(ConnectionRefusedError):
            socket.create_connection((address, run.port), timeout=5).close()


def request(run: LiveRun, method: str, path: str, headers: dict = None, host: str = None) -> tuple:
    """(status, Content-Type, body, Set-Cookie) of one request; ``host`` replaces the Host header."""
    connection = http.client.HTTPConnection("127.0.0.1", run.port, timeout=10)
    try:
        connection.putrequest(method, path, skip_host=True)
        connection.putheader("Host", host if host is not None else f"127.0.0.1:{run.port}")
        for name, value in (headers or {}).items():
            connection.putheader(name, value)
        connection.endheaders()
        response = connection.getresponse()
        streaming = path.startswith("/events") and response.status == 200
        body = b"" if streaming else response.read()
        return response.status, response.getheader("Content-Type"), body, response.getheader("Set-Cookie")
    finally:
        connection.close()


def test_the_page_with_the_secret_names_the_script_and_sets_a_strict_cookie(live_run):
    run = live_run(ONE_WINDOW)
    status, kind, body, cookie = request(run, "GET", f"/?token={run.token}")
    assert (status, kind) == (200, "text/html; charset=utf-8")
    assert b"<title>script.py" in body
    assert b'new EventSource("/events")' in body
    assert run.token.encode() not in body
    assert cookie == f"headless-live-{run.port}={run.token}; Path=/; HttpOnly; SameSite=Strict"
    # The cookie alone opens the page and the channel; the page then sets no cookie again.
    status, _, _, again = request(run, "GET", "/", {"Cookie": f"other=1; headless-live-{run.port}={run.token}"})
    assert (status, again) == (200, None)
    assert request(run, "GET", "/events", {"Cookie": f"headless-live-{run.port}={run.token}"})[0] == 200


@pytest.mark.parametrize(
    "path, headers, host",
    [
        # a rebound host name, whatever else the request carries
        ("/?token={token}", {}, "attacker.example"),
        ("/events?token={token}", {"Cookie": "{cookie}"}, "attacker.example:{port}"),
        ("/?token={token}", {}, "127.0.0.1"),
        ("/?token={token}", {}, "127.0.0.1:1"),
        ("/?token={token}", {}, ""),
        # no secret, or a wrong one
        ("/", {}, None),
        ("/events", {}, None),
        ("/?token=", {}, None),
        ("/?token={wrong}", {}, None),
        ("/events?token={wrong}", {"Cookie": "{cookie}"}, None),
        ("/?token={token}&token={token}", {}, None),
        ("/", {"Cookie": "headless-live-{port}={wrong}"}, None),
        ("/", {"Cookie": "headless-live-1={token}"}, None),
        # the channel asked for by another page
        ("/events?token={token}", {"Origin": "http://attacker.example"}, None),
        ("/events", {"Cookie": "{cookie}", "Origin": "http://attacker.example:{port}"}, None),
        ("/events?token={token}", {"Origin": "null"}, None),
        ("/events?token={token}", {"Origin": "http://localhost:{port}"}, None),
        # other paths and methods are refused before they are looked up
        ("/favicon.ico", {}, None),
        ("/events", {}, "attacker.example"),
    ],
)
def test_requests_from_elsewhere_are_refused(idle_run, path, headers, host):
    fill = dict(
        token=idle_run.token,
        wrong="x" + idle_run.token[1:],
        port=idle_run.port,
        cookie=f"headless-live-{idle_run.port}={idle_run.token}",
    )
    status, _, body, cookie = request(
        idle_run,
        "GET",
        path.format(**fill),
        {name: value.format(**fill) for name, value in headers.items()},
        None if host is None else host.format(**fill),
    )
    assert (status, cookie) == (403, None)
    assert idle_run.token.encode() not in body
    assert b"Panel" not in body


@pytest.mark.parametrize("host", ["127.0.0.1:{port}", "localhost:{port}", "LOCALHOST:{port}", "[::1]:{port}"])
def test_the_loopback_names_of_the_server_are_served(idle_run, host):
    host = host.format(port=idle_run.port)
    assert request(idle_run, "GET", f"/?token={idle_run.token}", host=host)[0] == 200
    status = request(idle_run, "GET", f"/events?token={idle_run.token}", {"Origin": f"http://{host.lower()}"}, host)[0]
    assert status == 200


@pytest.mark.parametrize(
    "method, path",
    [
        ("GET", "/favicon.ico"),
        ("GET", "/index.html"),
        ("GET", "/page.html"),
        ("GET", "/events/more"),
        ("GET", "/../headless/live/server.py"),
        ("GET", "/script.py"),
        ("HEAD", "/"),
        ("POST", "/"),
        ("POST", "/events"),
        ("PUT", "/"),
        ("DELETE", "/events"),
        ("OPTIONS", "/"),
    ],
)
def test_anything_but_the_page_and_its_channel_is_not_found(idle_run, method, path):
    status, _, body, _ = request(idle_run, method, path, {"Cookie": f"headless-live-{idle_run.port}={idle_run.token}"})
    assert status == 404
    assert b"omni" not in body
    assert b"import" not in body
    assert request(idle_run, method, path)[0] == 403  # without the secret: refused


@sends_ctrl_c
def test_the_channel_tells_a_page_the_status_the_windows_and_the_end(live_run, events):
    run = live_run(
        """
        import omni.ui as ui
        window = ui.Window("Panel", width=80, height=40)
        with window.frame:
            label = ui.Label("first")
        hidden = ui.Window("Hidden", width=20, height=20, visible=False)
        wait_for_go()
        label.text = "second"
        hidden.visible = True
        time.sleep(0.3)
        window.visible = False
        while not stopped():
            time.sleep(0.01)
        raise SystemExit(3)
        """
    )
    stream = events(run)
    first = stream.wait_for(lambda e, d: e == "window" and d["key"] == 0 and d["visible"], what="the panel")
    assert stream.events[0] == ("status", {"state": "running", "script": "script.py"})
    assert first["title"] == "Panel"
    assert (first["width"], first["height"]) == (80, 40 + 22)
    run.start_feeding()
    shown = stream.wait_for(lambda e, d: e == "window" and d["key"] == 1 and d["visible"], what="shown")
    assert shown["title"] == "Hidden"
    stream.wait_for(lambda e, d: e == "window" and d == {"key": 0, "visible": False}, what="hidden")
    run.finish_script()
    assert stream.wait_for_status("failed")["status"] == 3

    # A page opened after the end still gets the last pictures and the end.
    late = events(run)
    late.wait_for_status("failed")
    assert [d["key"] for d in late.of("window") if d["visible"]] == [1]

    assert run.interrupt() == 3
    for page in (stream, late):
        page.wait_until_closed()
        assert page.events[-1] == ("stopped", {})
    assert "stopped serving the live view" in run.stderr


@sends_ctrl_c
def test_a_window_is_sent_again_only_when_it_changed_and_at_most_at_the_rate(live_run, events):
    run = live_run(
        """
        import omni.ui as ui
        still = ui.Window("Still", width=60, height=30)
        with still.frame:
            same = ui.Label("same")
        moving = ui.Window("Moving", width=60, height=30)
        with moving.frame:
            count = ui.Label("0")
        wait_for_go()
        start = time.monotonic()
        for step in range(1, 301):
            same.text = "same"
            count.text = str(step)
            time.sleep(0.005)
        print(time.monotonic() - start)
        """,
        "--rate",
        "5",
    )
    stream = events(run)
    stream.wait_for(lambda e, d: e == "window" and d["key"] == 1 and d["visible"], what="both windows")
    before = {key: len([d for d in stream.of("window") if d["key"] == key]) for key in (0, 1)}
    run.start_feeding()
    stream.wait_for_status("ended")
    frames = {key: [d for d in stream.of("window") if d["key"] == key] for key in (0, 1)}
    seconds = float(run.stdout)
    assert len(frames[0]) == before[0]  # never changed: never sent again
    sent = len(frames[1]) - before[1]
    assert 2 <= sent <= 5 * seconds + 2
    assert [d["frame"] for d in frames[1]] == list(range(1, len(frames[1]) + 1))
    assert run.interrupt() == 0


@sends_ctrl_c
def test_a_stalled_page_holds_back_neither_the_script_nor_other_pages(live_run, events):
    run = live_run(
        """
        import random
        import omni.ui as ui
        window = ui.Window("Noise", width=400, height=300)
        provider = ui.ByteImageProvider()
        with window.frame:
            ui.ImageWithProvider(provider)
        noise = random.Random(1)
        wait_for_go()
        for step in range(40):
            provider.set_bytes_data(list(noise.getrandbits(8 * 480000).to_bytes(480000, "little")), [400, 300])
            time.sleep(0.03)
        print("fed")
        """
    )
    stalled = socket.socket()
    stalled.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    stalled.connect(("127.0.0.1", run.port))
    stalled.sendall(
        f"GET /events?token={run.token} HTTP/1.1\r\nHost: 127.0.0.1:{run.port}\r\n\r\n".encode()
    )  # and never read
    reading = events(run)
    reading.wait_for(lambda e, d: e == "window", what="a first picture")
    run.start_feeding()
    reading.wait_for_status("ended")
    assert run.stdout == "fed\n"
    assert len(reading.of("window")) >= 3
    assert run.interrupt() == 0, run.stderr
    stalled.close()


def children(pid: int) -> list:
    with open(f"/proc/{pid}/task/{pid}/children") as listed:
        return [int(child) for child in listed.read().split()]


def alive(pid: int) -> bool:
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().split(") ")[1][0] != "Z"
    except FileNotFoundError:
        return False


@reads_proc
@sends_ctrl_c
def test_ctrl_c_while_the_script_runs_interrupts_it_and_writes_the_windows(live_run, events):
    run = live_run(ONE_WINDOW)
    stream = events(run)
    stream.wait_for(lambda e, d: e == "window", what="the panel")
    helpers = children(run.process.pid)
    assert helpers, "no drawing process"
    run.start_feeding()
    assert run.interrupt() == 130
    assert stream.wait_for_status("interrupted")["status"] == 130
    stream.wait_until_closed()
    assert "interrupted; writing the windows as they are" in run.stderr
    assert (run.out / "01-panel.png").is_file()
    assert not [pid for pid in helpers if alive(pid)]


@reads_proc
@sends_ctrl_c
def test_pictures_keep_coming_when_the_drawing_process_dies(live_run, events):
    run = live_run(
        """
        import omni.ui as ui
        window = ui.Window("Counter", width=80, height=40)
        with window.frame:
            label = ui.Label("0")
        wait_for_go()
        step = 0
        while not stopped():
            step += 1
            label.text = str(step)
            time.sleep(0.01)
        """
    )
    stream = events(run)
    stream.wait_for(lambda e, d: e == "window", what="a first picture")
    helpers = children(run.process.pid)
    assert helpers, "no drawing process"
    for pid in helpers:
        os.kill(pid, signal.SIGKILL)
    run.start_feeding()
    later = len(stream.of("window")) + 5
    stream.wait_for(lambda e, d: e == "window" and d["frame"] >= later, what="pictures after the loss")
    run.finish_script()
    stream.wait_for_status("ended")
    assert run.interrupt() == 1, run.stderr
    assert "the drawing process failed" in run.stderr
    assert "drawing in the runner from now on" in run.stderr


def runner(tmp_path, *options):
    script = tmp_path / "script.py"
    script.write_text("print('ran')\n")
    return run_headless(script, "--out", str(tmp_path / "out"), *options, timeout=60)


@pytest.mark.parametrize(
    "options, message",
    [
        (["--port", "8000"], "--port and --rate need --live"),
        (["--rate", "10"], "--port and --rate need --live"),
        (["--live", "--rate", "0"], "--rate must be a positive number"),
        (["--live", "--rate", "nan"], "--rate must be a positive number"),
        (["--live", "--port", "70000"], "--port must be in 0..65535"),
    ],
)
def test_bad_live_options_are_refused(tmp_path, options, message):
    done = runner(tmp_path, *options)
    assert done.returncode == 2
    assert message in done.stderr
    assert done.stdout == ""


@pytest.mark.skipif(sys.platform == "win32", reason="the message quotes Linux's and macOS's words for EADDRINUSE")
def test_a_port_in_use_is_reported_and_the_script_not_run(tmp_path):
    with socket.socket() as taken:
        taken.bind(("127.0.0.1", 0))
        taken.listen()
        port = taken.getsockname()[1]
        done = runner(tmp_path, "--live", "--port", str(port))
    assert done.returncode == 2
    assert f"headless.run: cannot serve the live view on 127.0.0.1:{port}: Address already in use" in done.stderr
    assert done.stdout == ""
