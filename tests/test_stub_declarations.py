"""The types the type stub reads from the C++ declarations (tools/stub_declarations.py).

Each case is a small source tree written the way visualizer/ declares its
signatures and state names; `make lint` checks the real tree, where the stub
must come out as committed.
"""

from __future__ import annotations

import pathlib
import sys
import textwrap

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
import stub_declarations  # noqa: E402


def read(tmp_path: pathlib.Path, **files: str):
    for name, text in files.items():
        (tmp_path / name).write_text(textwrap.dedent(text))
    return stub_declarations.read(tmp_path)


# A list shared by two signatures, a shape made from it, and what could be
# taken for a declaration and is not: a comment, braces and commas inside a
# string, an untyped parameter.
SHAPES = """\
    // {"commented", nullptr, "NotRead"}
    inline constexpr core::ParameterList shared = {
        {"a", make_a, "int"},
        {"b", core::none, "str | None"},  // {"b", core::none, "Wrong"}
    };
    constexpr core::SignatureShape shape_with(const char* qualname) {
      core::ParameterList parameters{{"first", nullptr, "object"}};
      for (const core::Parameter& parameter : shared) parameters.push_back(parameter);
      return {qualname, parameters, "args",
              {{"key", [] { return text("{\\"x\\", y}"); }, "Tuple[int, int]"}}, "kwargs"};
    }
"""
SIGNATURES = """\
    Signature one({"A.one", {{"x", nullptr, "float"}, {"untyped"}, {"fmt", [] { return text("o"); }}}});
    Signature two(shape_with("A.two"));
    Signature three({"A.three", {}, "args", {}, "kwargs"});
"""
STATE = """\
    inline const core::StateName n("_n", "str", "A");
    inline const core::StateName shared_by_two(
        "_p", "P | None", "B A.Inner");
    inline const core::StateName m("_m", "List[int]", "A");
"""


def test_each_method_gets_the_types_of_what_its_signature_is_made_from(tmp_path):
    declared = read(tmp_path, **{"shapes.hpp": SHAPES, "methods.cpp": SIGNATURES, "state.hpp": STATE})
    assert declared.parameter_types == {
        "A.one": {"x": "float"},
        "A.two": {"first": "object", "a": "int", "b": "str | None", "key": "Tuple[int, int]"},
    }
    assert declared.state == {
        "A": [("_n", "str"), ("_m", "List[int]")],
        "B": [("_p", "P | None")],
        "A.Inner": [("_p", "P | None")],
    }


@pytest.mark.parametrize(
    "files, message",
    [
        (
            {"a.cpp": 'Signature one({"A.one", {{"x", nullptr, "int"}, {"x", nullptr, "str"}}});'},
            "A.one: parameter 'x' is declared as 'int' and 'str'",
        ),
        (
            {
                "a.cpp": 'Signature one({"A.one", {{"x", nullptr, "int"}}});',
                "b.cpp": 'Signature two({"A.one", {{"y", nullptr, "int"}}});',
            },
            "two signatures of A.one declare parameter types",
        ),
        (
            {"a.hpp": "constexpr core::ParameterList p = {};", "b.hpp": "constexpr core::ParameterList p = {};"},
            "two declarations of p: a signature made from it is ambiguous",
        ),
        (
            {"a.hpp": 'inline const core::StateName n("_n", kType, "A");'},
            "a.hpp: a StateName is three literals, (name, type, classes): ['\"_n\"', 'kType', '\"A\"']",
        ),
        (
            {"a.cpp": 'Signature one({"A.one", {{"x", nullptr, "int"}};'},
            """no closing bracket for '({"A.one", {{"x", nullptr, "int"}};'""",
        ),
    ],
    ids=["a type twice", "two typed signatures", "a part twice", "not literals", "cut"],
)
def test_what_cannot_be_read_is_refused_saying_why(tmp_path, files, message):
    with pytest.raises(stub_declarations.DeclarationError) as raised:
        read(tmp_path, **files)
    assert str(raised.value) == message
