"""Every method's signature and docstring, as help() and inspect show them.

One table over all classes: the signature each method shows (written from
the same declaration that binds its calls), and the numpy layout of its
docstring: a summary paragraph, a Parameters section that names every
parameter, a Returns section only for a method that returns a value. The
shortcuts have a signature and no docstring.
"""

from __future__ import annotations

import ast
import importlib.util
import inspect
import pathlib
import re

import pytest

from charts import CHARTS_2D, CHARTS_3D, FACTS, VISUALIZER_SHORTCUTS

FIGURE_PARAMETERS = "(self, /, num=None, figsize=(6.4, 4.8), ppu=100.0, **kwargs)"
PANEL_PARAMETERS = "title='', lines=1, colors=[], xlim=None, ylim=None, window_size=250, theme='light'"
PANEL_OPTIONS = "*, names=None, span=None, span_unit='', start_empty=False, max_points=None"

# (class, method, signature, what its Returns section names or None)
DOCUMENTED = [
    ("AbstactFigure", "__init__", "(self, /, prefix, num=None, figsize=(6.4, 4.8), ppu=100.0, **kwargs)", None),
    ("AbstactFigure", "is_instance", "(self, /, num=None)", "bool"),
    ("Figure", "__init__", FIGURE_PARAMETERS, None),
    ("Figure", "imshow", "(self, /, winname, mat)", None),
    ("Figure", "_render", "(self, /, *args, plot_method='plot', **kwargs)", None),
    ("Figure", "drawing", "(self, /, keep=False)", "context manager"),
    ("Figure", "save", "(self, /, path)", None),
    ("Figure3D", "__init__", FIGURE_PARAMETERS, None),
    ("Figure3D", "_render", "(self, /, *args, plot_method='plot', **kwargs)", None),
    ("Figure3D", "drawing", "(self, /, keep=False)", "context manager"),
    ("Figure3D", "save", "(self, /, path)", None),
    ("NativeFigure", "__init__", FIGURE_PARAMETERS, None),
    ("NativeFigure", "__getitem__", "(self, /, uid)", "NativeFigure.NativePlot or None"),
    (
        "NativeFigure",
        "add_plot",
        f"(self, /, {PANEL_PARAMETERS}, uid=None, {PANEL_OPTIONS})",
        "NativeFigure.NativePlot",
    ),
    ("NativeFigure.NativePlot", "__init__", f"(self, /, uid, {PANEL_PARAMETERS}, {PANEL_OPTIONS})", None),
    ("NativeFigure.NativePlot", "_generate_lines_color", "(self, /, amount, colors=None)", "list of int"),
    ("NativeFigure.NativePlot", "draw", "(self, /)", None),
    ("NativeFigure.NativePlot", "add_data", "(self, /, data)", None),
    ("NativeFigure.NativePlot", "set_data", "(self, /, data)", None),
    ("Visualizer", "__init__", "(self, /)", None),
    ("Visualizer", "figure", FIGURE_PARAMETERS, "Figure"),
    ("Visualizer", "figure3d", FIGURE_PARAMETERS, "Figure3D"),
    ("Visualizer", "native_figure", FIGURE_PARAMETERS, "NativeFigure"),
    ("Visualizer", "imshow", "(self, /, winname, mat)", None),
]

SHORTCUTS = (
    [("Figure", chart.shortcut) for chart in CHARTS_2D]
    + [("Figure3D", chart.shortcut) for chart in CHARTS_3D]
    + [("Visualizer", name) for name in VISUALIZER_SHORTCUTS]
)


def method_of(dv, owner: str, name: str):
    cls = dv
    for part in owner.split("."):
        cls = getattr(cls, part)
    return vars(cls)[name]


def parameter_lines(signature: inspect.Signature) -> list:
    """How the Parameters section starts each parameter's entry: "num :", "*args", "**kwargs"."""
    lines = []
    for parameter in list(signature.parameters.values())[1:]:
        if parameter.kind is parameter.VAR_POSITIONAL:
            lines.append("*" + parameter.name)
        elif parameter.kind is parameter.VAR_KEYWORD:
            lines.append("**" + parameter.name)
        else:
            lines.append(parameter.name + " :")
    return lines


@pytest.mark.parametrize("owner, name, signature, returns", DOCUMENTED, ids=[f"{o}.{n}" for o, n, _, _ in DOCUMENTED])
def test_signature_and_numpy_layout(dv, owner, name, signature, returns):
    method = method_of(dv, owner, name)
    assert str(inspect.signature(method)) == signature
    summary, _, body = method.__doc__.partition("\n\n")
    assert summary.strip()
    assert not summary.startswith(" ")
    assert summary.rstrip().endswith(".")

    expected = parameter_lines(inspect.signature(method))
    if expected:
        section = body.partition("Parameters\n----------\n")[2]
        assert section, "no Parameters section"
        entries = [line.split(" : ")[0] + " :" if " : " in line else line for line in section.splitlines()]
        entries = [entry for entry in entries if entry and not entry.startswith(" ")]
        assert entries[: len(expected)] == expected
    else:
        assert "Parameters" not in body

    if returns is None:
        assert "Returns" not in body
    else:
        assert f"Returns\n-------\n{returns}\n" in body


@pytest.mark.parametrize("owner, name", SHORTCUTS, ids=[f"{o}.{n}" for o, n in SHORTCUTS])
def test_shortcuts_have_a_signature_and_no_docstring(dv, owner, name):
    method = method_of(dv, owner, name)
    assert method.__doc__ is None
    assert str(inspect.signature(method)) == "(self, /, *args, **kwargs)"


# A value a Parameters entry names as its default: "default 250", "default (6.4, 4.8)", "default \"plot\"",
# "default 'light'", or "None (the default)".
NAMED_DEFAULT = re.compile(
    r"""default\s+(\([^)]*\)|"[^"]*"|'[^']*'|-?\d+(?:\.\d+)?|(?:True|False|None)\b)|(\w+) \(the default\)"""
)


def parameter_entries(doc: str, with_heading: bool = False) -> dict:
    """Each entry of the Parameters section by its parameter's name: the text below its
    heading line ("lines : int, optional"), or with that line too."""
    section = doc.partition("Parameters\n----------\n")[2]
    section = re.split(r"\n\n[A-Z][a-z]+\n-+\n", section)[0]
    entries: dict = {}
    name = None
    for line in section.splitlines():
        if line and not line.startswith(" "):
            name = line.split(" : ")[0].lstrip("*")
            entries[name] = line + "\n" if with_heading else ""
        elif name is not None:
            entries[name] += line + "\n"
    return entries


METHODS = [(owner, name) for owner, name, _, _ in DOCUMENTED]


def test_every_default_a_docstring_names_is_the_one_a_call_gets(dv):
    named, unread = [], []
    for owner, name in METHODS:
        method = method_of(dv, owner, name)
        parameters = inspect.signature(method).parameters
        for parameter, text in parameter_entries(method.__doc__).items():
            found = NAMED_DEFAULT.findall(text)
            if len(found) != len(re.findall(r"\bdefault\b", text)):
                unread.append((f"{owner}.{name}", parameter, text))
            named += [
                (f"{owner}.{name}", parameter, after or before, parameters[parameter].default)
                for after, before in found
            ]
    assert unread == [], "a default written in a form this test does not read"
    assert named, "no docstring names a default"
    assert [entry for entry in named if ast.literal_eval(entry[2]) != entry[3]] == []


def test_add_plot_and_the_panel_describe_each_panel_parameter_in_the_same_words(dv):
    """The parameters add_plot hands on to the panel read the same in both docstrings; only
    ``uid``, required by the panel and made by add_plot when false, reads differently."""
    add_plot, panel = dv.NativeFigure.add_plot, dv.NativeFigure.NativePlot.__init__
    handed_on = [name for name in inspect.signature(add_plot).parameters if name not in ("self", "uid")]
    assert handed_on == [name for name in inspect.signature(panel).parameters if name not in ("self", "uid")]
    from_add_plot = parameter_entries(add_plot.__doc__, with_heading=True)
    from_panel = parameter_entries(panel.__doc__, with_heading=True)
    assert [from_add_plot[name] for name in handed_on] == [from_panel[name] for name in handed_on]
    assert from_add_plot["uid"] != from_panel["uid"]


# The type stub, as editors read it: each class's docstring and its methods.
STUB = pathlib.Path(__file__).resolve().parent.parent / "_data_visualizer.pyi"
CLASSES = ["AbstactFigure", "Figure", "Figure3D", "NativeFigure", "NativeFigure.NativePlot", "Visualizer"]


def stub_classes() -> dict:
    """Every class of the stub by its qualname."""
    found = {}

    def visit(nodes, prefix):
        for node in nodes:
            if isinstance(node, ast.ClassDef):
                found[prefix + node.name] = node
                visit(node.body, prefix + node.name + ".")

    visit(ast.parse(STUB.read_text()).body, "")
    return found


def chart_calls(cls: ast.ClassDef) -> dict:
    """The methods that take a chart call: *args, **kwargs and the chart options, by name."""
    return {
        node.name: node
        for node in cls.body
        if isinstance(node, ast.FunctionDef) and node.args.vararg and node.args.kwarg and node.name != "_render"
    }


# Where each stub class's chart calls draw: the axes class and the chart table.
CHART_OWNERS = {"_Charts2D": ("Axes", "figure_shortcuts"), "_Charts3D": ("Axes3D", "figure3d_shortcuts")}
CHART_OWNERS["Figure3D"] = CHART_OWNERS["_Charts3D"]


@pytest.mark.parametrize("owner", sorted(CHART_OWNERS))
def test_every_chart_call_in_the_stub_names_its_chart_its_options_and_what_it_returns(owner):
    axes, table = CHART_OWNERS[owner]
    charts = dict(FACTS[table])
    options = FACTS["chart_options"] + [FACTS["aspect_option"]]
    options = [option for option in options if axes == "Axes3D" or not option["three_d_only"]]
    calls = chart_calls(stub_classes()[owner])
    assert calls
    assert set(calls) <= set(charts)
    for name, node in calls.items():
        doc = ast.get_docstring(node)
        assert doc is not None, name
        drawn_with = "``Axes.plot`` on polar axes" if charts[name] == "polar" else f"``{axes}.{charts[name]}``"
        assert doc.startswith(f"Draw a chart with matplotlib's {drawn_with}"), name
        listed = doc.partition("Chart options (None leaves one unset):\n")[2].partition("\n\n")[0].splitlines()
        assert [line.split()[0] for line in listed] == [option["name"] for option in options], name
        assert [line.split(maxsplit=1)[1] for line in listed] == [option["doc"] for option in options], name
        assert [a.arg for a in node.args.kwonlyargs] == [option["name"] for option in options], name
        assert doc.endswith("Returns None."), name


def test_the_visualizer_offers_the_chart_calls_whose_docstrings_name_both_windows():
    classes = stub_classes()
    for shared, kept in (("_Charts2D", "``_figures``"), ("_Charts3D", "``_figures3d``")):
        for name, node in chart_calls(classes[shared]).items():
            assert "on the Visualizer a new" in ast.get_docstring(node), name
            assert kept in ast.get_docstring(node), name
    assert [base.id for base in classes["Visualizer"].bases] == ["_Charts2D", "_Charts3D"]


@pytest.mark.parametrize("qualname", CLASSES)
def test_each_class_has_one_docstring_at_run_time_and_in_the_stub(dv, qualname):
    cls = dv
    for part in qualname.split("."):
        cls = getattr(cls, part)
    assert isinstance(cls.__doc__, str)
    assert cls.__doc__.partition("\n\n")[0].endswith(".")
    assert ast.get_docstring(stub_classes()[qualname]) == cls.__doc__


def test_the_module_and_its_chart_shortcuts_still_have_no_docstring_at_run_time(dv):
    assert dv.__doc__ is None
    shortcuts = [method_of(dv, "Visualizer", name) for name in VISUALIZER_SHORTCUTS]
    assert shortcuts
    assert [method for method in shortcuts if method.__doc__ is not None] == []


def test_the_facts_the_tests_read_are_what_the_compiled_tables_give():
    tools = pathlib.Path(__file__).resolve().parent.parent / "tools"
    if not (tools / "interface_facts.py").exists():
        pytest.skip("the facts reader is not among the copied sources")  # cibuildwheel's test step, the emulators
    spec = importlib.util.spec_from_file_location("interface_facts", tools / "interface_facts.py")
    reader = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(reader)
    try:
        compiled = reader.facts()
    except reader.FactsMissingError as missing:
        pytest.skip(str(missing))  # built by `make build` on Linux only
    assert FACTS == compiled, "tests/interface_facts.json is stale: run `make stub`"
