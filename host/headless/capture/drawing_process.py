"""The drawing process: ``python -m headless.capture.drawing_process`` (see ``headless.capture.drawing``)."""

from __future__ import annotations

import os
import signal
import sys

from headless.capture.drawing import draw, read_message, write_message


def main() -> int:
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    # Pictures can wait; the script competing for the same CPUs cannot.
    os.nice(10)
    requests, replies = sys.stdin.buffer, sys.stdout.buffer
    sys.stdout = sys.stderr  # nothing but replies on the pipe
    while True:
        windows = read_message(requests)
        if windows is None:
            return 0
        write_message(replies, draw(windows))


if __name__ == "__main__":
    sys.exit(main())
