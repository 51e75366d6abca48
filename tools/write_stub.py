"""Writes the type stub _data_visualizer.pyi from the built module.

    python tools/write_stub.py            # write the stub and tests/interface_facts.json (make stub)
    python tools/write_stub.py --check    # fail when either committed file is not what it writes (make lint)

The module is imported as installed, inside the headless host. From it come
the names it binds, its classes and their bases, their methods in order, and
each method's parameters and defaults (its text signature); its chart
shortcuts are the methods without a docstring that take ``(*args,
**kwargs)``. A chart added to visualizer/figures/chart_names.hpp therefore
reaches the stub through the build alone.

The type of each parameter and of what each method returns, the state
attributes each class's instances set up, the chart each shortcut draws
with and the chart options are declared in the C++ tables, and read from
the compiled tables (tools/interface_facts.py); *args and **kwargs are Any.
Every chart call gets a docstring written from those tables: the matplotlib
method it draws with, the window its picture goes to, the chart options
one line each. What neither tells is the data below: the aliases the types
are written with.

The 2D shortcuts, which the Visualizer offers as Figure does, and the "3d"
names, which it offers as Figure3D does, are each written once, in a class
that exists only for type checkers (``@type_check_only``) and that both
classes derive from in the stub.
"""

from __future__ import annotations

import difflib
import json
from dataclasses import dataclass, field
import inspect
import pathlib
import sys
import types
from typing import Any, Dict, List, Optional, Tuple

import interface_facts

ROOT = pathlib.Path(__file__).resolve().parent.parent
STUB = ROOT / "_data_visualizer.pyi"
# The compiled tables' facts as the tests read them, on every platform the
# suite runs on (the library that gives them is built on Linux alone).
FACTS = ROOT / "tests" / "interface_facts.json"
REGENERATE = "make stub"

HEADER = f'''\
# Written by tools/write_stub.py from the built module: do not edit by hand.
# After a change to the module's classes, methods or chart table: {REGENERATE}
"""Type stub of the _data_visualizer extension module.

Installed twice: beside the module (editors and pyright read it there) and as
the stub package _data_visualizer-stubs, which is where mypy looks for the
types of a top-level extension module.
"""
'''

# What the aliases below are written with.
TYPING_IMPORTS = [
    "import numbers",
    "import os",
    "from typing import Any, ContextManager, Deque, List, Sequence, Tuple, type_check_only",
]

# The aliases the types are written with, in order: (name, type), each below
# the comment lines before it.
ALIASES = [
    "A figure identifier: stored as its str() text; None makes one from the time of day.",
    ("_Identifier", "int | float | str | None"),
    "Width and height in inches of ppu pixels; the window is int(width * ppu) by int(height * ppu)",
    "pixels (a rendered figure's: the size of matplotlib's canvas), {picture_limits}.",
    ("_Size", "Tuple[float, float]"),
    "Anything matplotlib.colors.to_hex accepts: a name, a hex string, an RGB or RGBA tuple.",
    ("_Color", "str | Sequence[float]"),
    ("_Range", "Tuple[float, float]"),
    "A sample in a sequence: any real number (int, float, bool, numpy's numbers, Fraction).",
    ("_Real", "float | numbers.Real | np.integer[Any] | np.floating[Any] | np.bool_"),
    "A line's samples, oldest first: the panel's own deque or list, or one the script set.",
    ("_Samples", "Sequence[_Real] | np.ndarray[Any, Any]"),
    ("_Buffer", "Deque[float] | List[float] | Sequence[float]"),
    "The module's own chart options, taken out of a chart call's keywords and",
    "applied to its axes after the chart; None leaves an option unset.",
    'A legend is True, a location such as "upper right", or one label per series.',
    ("_Legend", "bool | str | Sequence[str]"),
    "Axis limits: (low, high), either end None to leave it to matplotlib.",
    ("_Limit", "float | np.number[Any] | datetime.date | np.datetime64 | None"),
    ("_Limits", "Tuple[_Limit, _Limit] | List[_Limit] | np.ndarray[Any, Any]"),
    "A 3D view: (elevation, azimuth) or (elevation, azimuth, roll) in degrees, None for matplotlib's.",
    ("_Angle", "float | None"),
    ("_View", "Tuple[_Angle, _Angle] | Tuple[_Angle, _Angle, _Angle] | List[_Angle]"),
    "An image: a numpy array of dtype uint8 and shape (height, width, 4) RGBA, (height, width, 3)",
    "RGB or (height, width) gray, {picture_limits_in_pixels}.",
    ("_Image", "np.ndarray[Any, Any]"),
]

# Methods the stub leaves out. A __getattr__ in a stub tells type checkers
# that every name exists; the module's own only words the AttributeError of
# a name that does not, so a misspelt name stays a type checker's error.
LEFT_OUT = {"Visualizer.__getattr__"}

# A comment written above a method.
NOTES = {
    "NativeFigure.NativePlot.add_data": "A single sample without a sequence is an int, a float or a numpy real scalar.",
}

# The figures that draw charts, by the kind of their axes; the facade offers
# their shortcuts.
CHART_KINDS = {"Figure": "2d", "Figure3D": "3d"}
FACADE = "Visualizer"
# The classes that exist only in the stub: the shortcuts the facade shares
# with each figure.
SHARED = {"2d": "_Charts2D", "3d": "_Charts3D"}
SHARED_DOCS = {
    "2d": "The 2D chart shortcuts: Figure's, which the Visualizer offers by the same names.",
    "3d": 'The "3d" names of the 3D charts: Figure3D\'s, which the Visualizer offers by the same names.',
}

LINE_LENGTH = 120
SHORTCUT_SIGNATURE = "(self, /, *args, **kwargs)"


class StubError(Exception):
    """The module is not what the data above or its compiled tables describe."""


# Where the charts whose shortcut is not an axes method of its own name draw.
CHART_DRAWN_WITH = {
    "polar": "``Axes.plot`` on polar axes",
    "plot_date": "``Axes.plot_date`` (``Axes.plot`` of the dates, where matplotlib no longer has it)",
}
CHART_AXES = {"2d": "Axes", "3d": "Axes3D"}
# The window each chart call shows its picture in, by the class that offers it.
CHART_WINDOWS = {
    "Figure": "The picture replaces the one in this figure's window.",
    "Figure3D": "The picture replaces the one in this figure's window.",
    "shared 2d": "On a Figure the picture replaces the one in its window; on the Visualizer a new\n"
    "Figure (a window of its own, kept in ``_figures``) is made for it.",
    "shared 3d": "On a Figure3D the picture replaces the one in its window; on the Visualizer a new\n"
    "Figure3D (a window of its own, kept in ``_figures3d``) is made for it.",
}


@dataclass
class Declarations:
    """What the compiled tables declare of the module's interface."""

    # The classes the tables describe, by qualname.
    classes: List[str] = field(default_factory=list)
    # Each method's parameter types by its qualname ("Figure.imshow"), then by
    # the parameter's name; and what each returns.
    parameter_types: Dict[str, Dict[str, str]] = field(default_factory=dict)
    returns: Dict[str, Optional[str]] = field(default_factory=dict)
    # Each class's state attributes, (name, type), in the order declared.
    state: Dict[str, List[Tuple[str, str]]] = field(default_factory=dict)
    # The chart options: (name, type, the figure kinds that take it, doc).
    chart_options: List[Tuple[str, str, Tuple[str, ...], str]] = field(default_factory=list)
    # The chart method each shortcut draws with, by figure kind then name.
    charts: Dict[str, Dict[str, str]] = field(default_factory=dict)
    # The largest picture: "longest_side" and "most_pixels".
    picture_limits: Dict[str, int] = field(default_factory=dict)


def declarations(facts: Dict[str, Any]) -> Declarations:
    declared = Declarations(classes=list(facts["classes"]))
    for owner, cls in facts["classes"].items():
        for method in cls["methods"]:
            qualname = f"{owner}.{method['name']}"
            declared.parameter_types[qualname] = {
                name: type_ for name, type_ in method["parameters"].items() if type_ is not None
            }
            declared.returns[qualname] = method["returns"]
    for name, type_, owners in facts["state"]:
        for owner in owners.split():
            declared.state.setdefault(owner, []).append((name, type_))
    for option in facts["chart_options"] + [facts["aspect_option"]]:
        kinds = ("3d",) if option["three_d_only"] else ("2d", "3d")
        declared.chart_options.append((option["name"], option["type"], kinds, option["doc"]))
    declared.picture_limits = facts["picture_limits"]
    declared.charts = {
        "2d": dict(facts["figure_shortcuts"]),
        "3d": dict(facts["figure3d_shortcuts"]),
    }
    return declared


def chart_docstring(declared: Declarations, kind: str, name: str, window: str, indent: str) -> List[str]:
    """The docstring of one chart call: what it draws with, where, its options, what it returns."""
    chart = declared.charts[kind][name]
    drawn_with = f"``{CHART_AXES[kind]}.{chart}``"
    if kind == "2d":
        drawn_with = CHART_DRAWN_WITH.get(chart, drawn_with)
    options = [(option, doc) for option, _, kinds, doc in declared.chart_options if kind in kinds]
    width = max(len(option) for option, _ in options)
    text = [
        f"Draw a chart with matplotlib's {drawn_with}, off-screen, and show its picture.",
        "",
        "``*args`` and ``**kwargs`` go to the chart unchanged, but for the chart options",
        "below, which are taken out first and applied to the axes after the chart.",
        *CHART_WINDOWS[window].split("\n"),
        "",
        "Chart options (None leaves one unset):",
        *(f"    {option.ljust(width)}  {doc}" for option, doc in options),
        "",
        "Returns None.",
    ]
    return docstring_lines(text, indent)


def docstring_lines(text: List[str], indent: str) -> List[str]:
    """A docstring of these lines, at `indent`; one line stays on one."""
    if len(text) == 1:
        return [f'{indent}"""{text[0]}"""']
    lines = [f'{indent}"""{text[0]}'] + [f"{indent}{line}" if line else "" for line in text[1:]]
    return lines + [f'{indent}"""']


def alias_lines(limits: Dict[str, int]) -> List[str]:
    """The aliases, their comments naming the picture limits the module's tables hold."""
    most = limits["most_pixels"]
    most_text = f"2**{most.bit_length() - 1}" if most & (most - 1) == 0 else str(most)
    words = {
        "picture_limits": f"at most {limits['longest_side']} on a side and {most_text} in all",
        "picture_limits_in_pixels": f"at most {limits['longest_side']} pixels on a side and {most_text} in all",
    }
    return [f"# {entry.format(**words)}" if isinstance(entry, str) else f"{entry[0]} = {entry[1]}" for entry in ALIASES]


def is_shortcut(method: Any) -> bool:
    return method.__doc__ is None and str(inspect.signature(method)) == SHORTCUT_SIGNATURE


def takes_chart_calls(method: Any) -> bool:
    kinds = {parameter.kind for parameter in inspect.signature(method).parameters.values()}
    return {inspect.Parameter.VAR_POSITIONAL, inspect.Parameter.VAR_KEYWORD} <= kinds


def methods_of(cls: type) -> List[Tuple[str, Any]]:
    return [(name, value) for name, value in vars(cls).items() if callable(value) and not isinstance(value, type)]


def shortcuts_of(cls: type) -> List[str]:
    return [name for name, method in methods_of(cls) if is_shortcut(method)]


def parameter_type(declared: Dict[str, str], qualname: str, parameter: inspect.Parameter) -> str:
    """The type of one parameter of `qualname`, whose declared types are `declared`."""
    if parameter.kind in (parameter.VAR_POSITIONAL, parameter.VAR_KEYWORD):
        return "Any"
    type_ = declared.get(parameter.name)
    if type_ is None:
        raise StubError(
            f"no type for parameter {parameter.name!r} of {qualname}: give its core::Parameter in the method's "
            f'Signature a type, {{"{parameter.name}", default, "type"}}'
        )
    return type_


def rendered_parameters(
    declared: Dict[str, str],
    declared_options: List[Tuple[str, str, Tuple[str, ...], str]],
    qualname: str,
    method: Any,
    chart_kind: Optional[str],
) -> List[str]:
    parameters = list(inspect.signature(method).parameters.values())
    rendered = ["self"]
    positional_only = False
    starred = False
    for parameter in parameters[1:]:
        if parameter.kind is parameter.VAR_POSITIONAL:
            starred = True
        elif parameter.kind is parameter.KEYWORD_ONLY and not starred:
            rendered.append("*")
            starred = True
        if parameter.kind is parameter.POSITIONAL_ONLY:
            positional_only = True
        elif positional_only:
            rendered.append("/")
            positional_only = False
        if parameter.kind is parameter.VAR_KEYWORD and chart_kind is not None:
            rendered += [f"{name}: {type_} = ..." for name, type_, kinds, _ in declared_options if chart_kind in kinds]
        annotation = parameter_type(declared, qualname, parameter)
        prefix = {parameter.VAR_POSITIONAL: "*", parameter.VAR_KEYWORD: "**"}.get(parameter.kind, "")
        default = "" if parameter.default is parameter.empty else " = ..."
        rendered.append(f"{prefix}{parameter.name}: {annotation}{default}")
    if positional_only:
        rendered.append("/")
    return rendered


def filled(parameters: List[str], indent: str) -> List[str]:
    """The parameters on as few lines as fit, each line ending with a comma."""
    lines = [indent]
    for parameter in parameters:
        if lines[-1] != indent and len(f"{lines[-1]} {parameter},") > LINE_LENGTH:
            lines.append(indent)
        lines[-1] += f"{'' if lines[-1] == indent else ' '}{parameter},"
    return lines


class StubWriter:
    """The stub of one imported module."""

    def __init__(self, module: types.ModuleType, declared: Declarations) -> None:
        self.module = module
        self.declared = declared
        # The qualnames of the methods written so far.
        self.written: set = set()
        self.classes = {
            name: value
            for name, value in vars(module).items()
            if isinstance(value, type) and value.__module__ == module.__name__
        }
        self.shared = self._shared_shortcuts()

    def _shared_shortcuts(self) -> Dict[str, List[str]]:
        """Of the facade's shortcuts, those of each figure kind, in the facade's order."""
        if FACADE not in self.classes or any(owner not in self.classes for owner in CHART_KINDS):
            raise StubError(f"the module has no {FACADE} or no {' or '.join(CHART_KINDS)}")
        offered = shortcuts_of(self.classes[FACADE])
        figure_2d, figure_3d = (shortcuts_of(self.classes[owner]) for owner in CHART_KINDS)
        facade_2d = [name for name in offered if name in figure_2d]
        facade_3d = [name for name in offered if name not in figure_2d]
        if facade_2d != figure_2d or not set(facade_3d) <= set(figure_3d):
            raise StubError(
                f"{FACADE} does not offer every 2D shortcut in order and only 3D shortcuts besides: "
                f"2D {figure_2d}, 3D {figure_3d}, {FACADE} {offered}"
            )
        return {"2d": facade_2d, "3d": facade_3d}

    def imports(self) -> List[str]:
        plain, from_ = [], []
        for name, value in vars(self.module).items():
            if name.startswith("__"):
                continue
            if isinstance(value, types.ModuleType):
                plain.append(f"import {value.__name__} as {name}")
            elif isinstance(value, type) and value.__module__ != self.module.__name__:
                from_.append(f"from {value.__module__} import {value.__qualname__} as {name}")
        return sorted(plain) + sorted(from_)

    def method_lines(
        self, owner: str, name: str, method: Any, chart_kind: Optional[str], indent: str, window: str = ""
    ) -> List[str]:
        qualname = f"{owner}.{name}"
        shortcut = is_shortcut(method)
        returns = self.declared.returns.get(qualname)
        if name == "__init__" or shortcut:
            returns = "None"
        elif returns is None:
            raise StubError(
                f"no return type for {qualname}: give its Signature the type it returns, "
                'Signature name({...}, "type")'
            )
        kind = chart_kind if chart_kind is not None and takes_chart_calls(method) else None
        parameters = rendered_parameters(
            self.declared.parameter_types.get(qualname, {}), self.declared.chart_options, qualname, method, kind
        )
        self.written.add(qualname)
        lines = [f"{indent}# {NOTES[qualname]}"] if qualname in NOTES else []
        one_line = f"{indent}def {name}({', '.join(parameters)}) -> {returns}: ..."
        if kind is not None and shortcut:
            doc = chart_docstring(self.declared, kind, name, window or owner, indent + "    ")
            return lines + [one_line[: -len(" ...")]] + doc
        # A chart call stays on one line however long: they are many and alike.
        if kind is not None or len(one_line) <= LINE_LENGTH:
            return lines + [one_line]
        return lines + [f"{indent}def {name}(", *filled(parameters, indent + "    "), f"{indent}) -> {returns}: ..."]

    def shared_class(self, kind: str) -> List[str]:
        owner = next(owner for owner, owner_kind in CHART_KINDS.items() if owner_kind == kind)
        methods = dict(methods_of(self.classes[owner]))
        lines = ["@type_check_only", f"class {SHARED[kind]}:", f"    # {SHARED_DOCS[kind]}"]
        for name in self.shared[kind]:
            lines += self.method_lines(owner, name, methods[name], kind, "    ", f"shared {kind}")
        return lines

    def class_lines(self, cls: type, qualname: str, indent: str) -> List[str]:
        bases = [base.__name__ for base in cls.__bases__ if base is not object]
        kind = CHART_KINDS.get(qualname)
        inherited: set = set()
        if kind is not None:
            bases.append(SHARED[kind])
            inherited = set(self.shared[kind])
        elif qualname == FACADE:
            bases += [SHARED[kind] for kind in SHARED]
            inherited = {name for names in self.shared.values() for name in names}
        if qualname not in self.declared.classes:
            raise StubError(
                f"the compiled tables know no class {qualname}: list its ClassDefinition in kClasses of "
                "tools/facts/interface_facts.cpp"
            )
        lines = [f"{indent}class {qualname.rsplit('.', 1)[-1]}{'(' + ', '.join(bases) + ')' if bases else ''}:"]
        body = indent + "    "
        if cls.__doc__ is not None:
            lines += docstring_lines(cls.__doc__.splitlines(), body)
        for name, value in vars(cls).items():
            if isinstance(value, type):
                lines += self.class_lines(value, f"{qualname}.{name}", body) + [""]
        lines += [f"{body}{name}: {type_}" for name, type_ in self.declared.state.get(qualname, [])]
        self.written.add(qualname)
        for name, method in methods_of(cls):
            if name not in inherited and f"{qualname}.{name}" not in LEFT_OUT:
                lines += self.method_lines(qualname, name, method, kind, body)
        return lines

    def stub(self) -> str:
        blocks = [
            HEADER.rstrip("\n"),
            "\n".join(TYPING_IMPORTS + [""] + self.imports()),
            "\n".join(alias_lines(self.declared.picture_limits)),
            *("\n".join(self.shared_class(kind)) for kind in SHARED),
            *("\n".join(self.class_lines(cls, name, "")) for name, cls in self.classes.items()),
        ]
        self._check_every_declaration_written()
        return "\n\n".join(blocks) + "\n"

    def _check_every_declaration_written(self) -> None:
        """A declared type no method or class of the module has is a qualname gone wrong."""
        typed = {qualname for qualname, types_ in self.declared.parameter_types.items() if types_}
        unused = sorted(typed - self.written)
        unused += sorted(f"the state of {owner}" for owner in set(self.declared.state) - self.written)
        if unused:
            raise StubError(
                f"the compiled tables declare types for what the module does not have: {', '.join(unused)} "
                "(a StateName's classes are qualnames)"
            )


def written_stub() -> str:
    sys.path.insert(0, str(ROOT / "host"))  # the headless host's omni.ui
    import _data_visualizer

    return StubWriter(_data_visualizer, declarations(interface_facts.facts())).stub()


def written_files() -> Dict[pathlib.Path, str]:
    """The stub, and the facts the tests read, as the built module and its tables give them."""
    facts = json.dumps(interface_facts.facts(), indent=1) + "\n"
    return {STUB: written_stub(), FACTS: facts}


def main(arguments: List[str]) -> int:
    try:
        files = written_files()
    except (StubError, interface_facts.FactsMissingError) as error:
        print(f"write_stub: {error}")
        return 1
    if arguments == ["--check"]:
        stale = 0
        for path, text in files.items():
            committed = path.read_text() if path.exists() else ""
            if committed == text:
                print(f"write_stub: {path.name} is what the built module gives")
                continue
            stale += 1
            diff = difflib.unified_diff(
                committed.splitlines(), text.splitlines(), "committed", "written from the module", lineterm="", n=1
            )
            print("\n".join(list(diff)[:60]))
            print(f"write_stub: {path.name} is not what the built module gives; run `{REGENERATE}` and commit it")
        return 1 if stale else 0
    if arguments:
        print(__doc__)
        return 2
    for path, text in files.items():
        path.write_text(text)
        print(f"write_stub: wrote {path.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
