"""The types the module's C++ declarations carry for the type stub.

Read from the sources under visualizer/, the files the build compiles, so a
parameter or a state attribute is declared once, in C++, and the stub
follows:

- a parameter's type is the last field of its ``core::Parameter``,
  ``{"title", default_title, "str"}``, written in the ``Signature`` of its
  method or in what that signature is made from: a function returning a
  ``core::SignatureShape`` (``figure_parameters("Figure.__init__")``) or a
  named ``core::ParameterList`` (``panel_parameters``), followed as far as
  they go. The method is the qualname the signature names first.
- a state attribute is a ``core::StateName``: its name, its type and the
  classes whose instances set it, ``("_byte_provider", "ui.ByteImageProvider
  | None", "Figure Figure3D")``, listed in the order they are declared.
"""

from __future__ import annotations

import pathlib
import re
from dataclasses import dataclass, field
from typing import Dict, Iterator, List, Set, Tuple

SOURCE_SUFFIXES = (".cpp", ".hpp")

# A string or character literal, kept whole; a line comment, dropped.
_LITERAL_OR_COMMENT = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*')
_STRING = re.compile(r'"((?:\\.|[^"\\\n])*)"')
_SIGNATURE = re.compile(r"^\s*(?:static\s+)?(?:core::)?Signature\s+\w+\s*\(", re.MULTILINE)
_SHAPE_FUNCTION = re.compile(r"\bconstexpr\s+(?:core::)?SignatureShape\s+(\w+)\s*\([^)]*\)\s*\{")
_PARAMETER_LIST = re.compile(r"\bconstexpr\s+(?:core::)?ParameterList\s+(\w+)\s*=\s*\{")
_STATE_NAME = re.compile(r"\bStateName\s+\w+\s*\(")
_IDENTIFIER = re.compile(r"\b[A-Za-z_]\w*\b")
_PAIRS = {"(": ")", "[": "]", "{": "}"}


class DeclarationError(Exception):
    """The sources declare a type in a way this reader cannot take."""


@dataclass
class Declarations:
    # Each method's parameter types by its qualname ("Figure.imshow"), then by
    # the parameter's name; methods without a typed parameter are left out.
    parameter_types: Dict[str, Dict[str, str]] = field(default_factory=dict)
    # Each class's state attributes, (name, type), in the order declared.
    state: Dict[str, List[Tuple[str, str]]] = field(default_factory=dict)


def without_comments(text: str) -> str:
    return _LITERAL_OR_COMMENT.sub(lambda found: "" if found.group(0).startswith("//") else found.group(0), text)


def code(text: str, start: int = 0) -> Iterator[Tuple[int, str]]:
    """Each character of the text from `start` that is not inside a literal, with its place."""
    at = start
    while at < len(text):
        literal = _LITERAL_OR_COMMENT.match(text, at)
        if literal is not None:
            at = literal.end()
            continue
        yield at, text[at]
        at += 1


def inside(text: str, opening: int) -> str:
    """The text between the bracket at `opening` and the one that closes it."""
    closers: List[str] = []
    for at, char in code(text, opening):
        if char in _PAIRS:
            closers.append(_PAIRS[char])
        elif closers and char == closers[-1]:
            closers.pop()
            if not closers:
                return text[opening + 1 : at]
    raise DeclarationError(f"no closing bracket for {text[opening : opening + 60]!r}")


def fields(text: str) -> List[str]:
    """The comma-separated fields of a list's inside, each stripped."""
    parts, depth, start = [], 0, 0
    for at, char in code(text):
        if char in _PAIRS:
            depth += 1
        elif char in _PAIRS.values():
            depth -= 1
        elif char == "," and depth == 0:
            parts.append(text[start:at].strip())
            start = at + 1
    parts.append(text[start:].strip())
    return parts


def string_value(part: str) -> str | None:
    found = _STRING.fullmatch(part)
    return None if found is None else found.group(1)


def typed_parameters(text: str) -> Iterator[Tuple[str, str]]:
    """Every {"name", default, "type"} in the text: a core::Parameter with a type."""
    for opening in [at for at, char in code(text) if char == "{"]:
        parts = fields(inside(text, opening))
        if len(parts) != 3 or parts[1].startswith("{"):
            continue
        name, type_ = string_value(parts[0]), string_value(parts[2])
        if name is not None and type_ is not None and name.isidentifier():
            yield name, type_


def identifiers(text: str) -> List[str]:
    return _IDENTIFIER.findall(_STRING.sub("", text))


class SourceReader:
    def __init__(self, sources: pathlib.Path) -> None:
        paths = sorted(path for path in sources.rglob("*") if path.suffix in SOURCE_SUFFIXES)
        self.texts = {path.relative_to(sources): without_comments(path.read_text()) for path in paths}
        # What a signature may be made from, by name: the text that makes it.
        self.parts: Dict[str, str] = {}
        for text in self.texts.values():
            for pattern in (_SHAPE_FUNCTION, _PARAMETER_LIST):
                for found in pattern.finditer(text):
                    self._add_part(found.group(1), inside(text, found.end() - 1))

    def _add_part(self, name: str, body: str) -> None:
        if name in self.parts:
            raise DeclarationError(f"two declarations of {name}: a signature made from it is ambiguous")
        self.parts[name] = body

    def parameters_of(self, text: str, followed: Set[str]) -> List[Tuple[str, str]]:
        """The typed parameters in `text` and in the parts it names, followed once each."""
        found = list(typed_parameters(text))
        for name in identifiers(text):
            if name in self.parts and name not in followed:
                followed.add(name)
                found += self.parameters_of(self.parts[name], followed)
        return found

    def signatures(self) -> Iterator[Tuple[str, List[Tuple[str, str]]]]:
        for path, text in self.texts.items():
            for found in _SIGNATURE.finditer(text):
                made_from = inside(text, found.end() - 1)
                qualname = _STRING.search(made_from)
                if qualname is None:
                    raise DeclarationError(f"{path}: a Signature without a qualname: {made_from[:60]!r}")
                yield qualname.group(1), self.parameters_of(made_from, set())

    def state_names(self) -> Iterator[Tuple[str, str, str]]:
        for path, text in self.texts.items():
            for found in _STATE_NAME.finditer(text):
                parts = fields(inside(text, found.end() - 1))
                values = [value for value in map(string_value, parts) if value is not None]
                if len(parts) != 3 or len(values) != 3:
                    raise DeclarationError(f"{path}: a StateName is three literals, (name, type, classes): {parts}")
                yield values[0], values[1], values[2]


def read(sources: pathlib.Path) -> Declarations:
    reader = SourceReader(sources)
    declared = Declarations()
    for qualname, parameters in reader.signatures():
        types: Dict[str, str] = {}
        for name, type_ in parameters:
            if types.setdefault(name, type_) != type_:
                raise DeclarationError(f"{qualname}: parameter {name!r} is declared as {types[name]!r} and {type_!r}")
        if types:
            if qualname in declared.parameter_types:
                raise DeclarationError(f"two signatures of {qualname} declare parameter types")
            declared.parameter_types[qualname] = types
    for name, type_, classes in reader.state_names():
        for owner in classes.split():
            declared.state.setdefault(owner, []).append((name, type_))
    return declared
