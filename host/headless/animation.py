"""``--animate``: an animated GIF of each window that changed, at a bounded rate of the script's time.

The script's thread only leaves frozen copies of the windows (``headless.capture``'s
tap, as for the live view): at most ``fps`` times a second of the script's
own time, at the first moment the windows are whole.  A renderer thread
draws the windows that changed in a drawing process and keeps their PNG
pictures with the moment each copy was taken; once the script has ended the
frames are decoded and written as GIFs whose frame durations are the gaps
between those moments, so the GIF plays at the script's own pace.

At most ``MAX_FRAMES`` frames are kept per window: when a window reaches
that, every other frame is dropped (the ones left last twice as long) and
that window's frames are taken half as often, so memory stays bounded
however long the script runs.
"""

from __future__ import annotations

import base64
import io
import time
from pathlib import Path
from typing import Any, Dict, List, Optional, Tuple

from PIL import Image

from .capture import DrawingHere, Renderer, Tap, new_drawer
from .outputs import named_windows

DEFAULT_FPS = 10.0
MAX_FRAMES = 200
#: Browsers play shorter GIF frames at a tenth of a second; none is shorter than this.
SHORTEST_FRAME_MS = 20
#: How long the end of the run waits for the windows' last frames to be drawn.
LAST_FRAMES_TIMEOUT = 60.0


class Frames:
    """The pictures of one window: ``(moment, png_base64)``, decimated to stay within ``MAX_FRAMES``."""

    def __init__(self, interval: float) -> None:
        self.pictures: List[Tuple[float, bytes]] = []
        self.interval = interval
        self.stride = 1  # after each decimation, frames are kept half as often

    def add(self, moment: float, png: bytes, force: bool = False) -> None:
        # Copies come about one interval apart, a little more or less: a
        # tenth of one is slack, so that decimation keeps every other one.
        gap = (self.stride - 0.9) * self.interval if self.stride > 1 else 0.0
        if self.pictures and not force and moment - self.pictures[-1][0] < gap:
            return
        self.pictures.append((moment, png))
        if len(self.pictures) >= MAX_FRAMES:
            self.pictures = self.pictures[::2]
            self.stride *= 2

    def save(self, path: Path, end: float, interval: float) -> None:
        """Write the frames as a GIF; the last one lasts until ``end`` (at least one ``interval``)."""
        moments = [moment for moment, _ in self.pictures] + [max(end, self.pictures[-1][0] + interval)]
        durations = [max(SHORTEST_FRAME_MS, round(1000 * (b - a))) for a, b in zip(moments, moments[1:])]
        images = [_gif_frame(png) for _, png in self.pictures]
        images[0].save(path, format="GIF", save_all=True, append_images=images[1:], duration=durations, loop=0)


def _gif_frame(png: bytes) -> Image.Image:
    with Image.open(io.BytesIO(base64.b64decode(png))) as picture:
        return picture.convert("RGB").quantize(colors=256)


class Animations:
    """A renderer's sink that keeps each window's frames; ``start``, tap the toolkit, ``finish``, ``write``."""

    def __init__(self, fps: float = DEFAULT_FPS) -> None:
        if not fps > 0:
            raise ValueError(f"the frame rate must be a positive number, not {fps!r}")
        self.interval = 1.0 / fps
        self.tap = Tap(on_copy=self._copied)
        self.frames: Dict[int, Frames] = {}
        self.renderer: Optional[Renderer] = None
        self._final = False
        self._closed = False
        self._end = 0.0

    @property
    def failures(self) -> List[str]:
        return self.tap.failures + (self.renderer.failures if self.renderer is not None else [])

    def start(self, drawer: Any = None) -> "Animations":
        if drawer is None:
            drawer = new_drawer(self.tap.failures, "drawing the frames in the runner")
            # The drawing process answers once before the script starts: while
            # an interpreter starts (seconds under an emulator) no frame is
            # drawn, and a short script would end with one frame and no GIF.
            try:
                drawer.draw([])
            except (OSError, EOFError) as error:
                drawer.close()
                self.tap.failures.append(f"the drawing process failed ({error}); drawing the frames in the runner")
                drawer = DrawingHere()
        self.renderer = Renderer(
            self.tap, self, 1.0 / self.interval, drawer, name="headless-animation-renderer", steady=True
        )
        self.renderer.start()
        return self

    def _copied(self) -> None:
        if self.renderer is not None:
            self.renderer.wake()

    # The renderer's sink
    def picture(self, key: int, window: Any, png: bytes, width: int, height: int, copy: Any) -> None:
        if window.frame.shown_child is None and key not in self.frames:
            return  # a window still being made: its first frame is the one with content
        self.frames.setdefault(key, Frames(self.interval)).add(copy.taken, png, force=self._final)
        self._end = max(self._end, copy.taken)

    def hidden(self, key: int, copy: Any) -> None:
        pass  # the GIF keeps the window's last picture

    def finish(self) -> None:
        """Take the windows as the script left them as last frames; call on the script's thread once it is done."""
        self._final = True
        self._end = time.monotonic()
        try:
            self.tap.copy_now()
        except Exception as error:
            self.tap.failed(error)
        if self.renderer is not None:
            self.renderer.wake()
            if not self.renderer.wait_for(self.tap.version, timeout=LAST_FRAMES_TIMEOUT):
                self.tap.failures.append(
                    f"--animate: the windows as the script left them were not drawn in {LAST_FRAMES_TIMEOUT:g} s; "
                    "the GIFs lack their last frames"
                )
        self.close()

    def close(self) -> None:
        """Stop the renderer and its drawing process (again: nothing happens)."""
        if self.renderer is not None and not self._closed:
            self._closed = True
            self.renderer.stop()

    def write(self, out: Path) -> List[Path]:
        """One ``<name>.gif`` per window that changed (two frames or more)."""
        written = []
        for key, _, name in named_windows(visible_only=False):
            frames = self.frames.get(key)
            if frames is None or len(frames.pictures) < 2:
                continue
            path = out / f"{name}.gif"
            frames.save(path, self._end, self.interval)
            written.append(path)
        return written
