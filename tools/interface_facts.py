"""The module's interface facts, as its compiled tables declare them.

    python tools/interface_facts.py           # print them (JSON)

They come from ``build/wheel/interface_facts.so``, a library that ``make
build`` links from the module's own objects and one function that writes
its tables as JSON (tools/facts/interface_facts.cpp): the classes'
methods with the types of their parameters and of what they return, the
state attributes, the chart tables, the chart options and the picture
limits. Nothing here reads a C++ source. ``DATA_VISUALIZER_FACTS`` names
another build of the library.
"""

from __future__ import annotations

import ctypes
import functools
import json
import os
import pathlib
import sys
from typing import Any, Dict

ROOT = pathlib.Path(__file__).resolve().parent.parent
LIBRARY = ROOT / "build" / "wheel" / "interface_facts.so"


class FactsMissingError(Exception):
    """The library is not built here."""


def library_path() -> pathlib.Path:
    return pathlib.Path(os.environ.get("DATA_VISUALIZER_FACTS", LIBRARY))


@functools.lru_cache(maxsize=None)
def facts() -> Dict[str, Any]:
    path = library_path()
    if not path.exists():
        raise FactsMissingError(f"{path} is not built: run `make build`")
    # PyDLL: the call keeps the interpreter's lock, as the library's code
    # expects of anything it is linked with.
    function = ctypes.PyDLL(str(path)).data_visualizer_interface_facts
    function.restype = ctypes.c_char_p
    return json.loads(function().decode())


if __name__ == "__main__":
    print(json.dumps(facts(), indent=1))
    sys.exit(0)
