"""What a built module says about itself, read from the file: its format and
machine, what it exports, what it imports and from where, and what it needs
of the system (ELF shared objects, Mach-O images and PE DLLs)."""

from __future__ import annotations

import dataclasses
import pathlib
import struct
from typing import Dict, List, Optional, Set, Tuple

import pefile
from elftools.elf.dynamic import DynamicSection
from elftools.elf.elffile import ELFFile
from elftools.elf.gnuversions import GNUVerNeedSection

# CPython's API is every name that starts so; nothing else in a module does.
PYTHON_PREFIXES = ("Py", "_Py")


def python_names(names: Set[str]) -> Set[str]:
    return {name for name in names if name.startswith(PYTHON_PREFIXES)}


@dataclasses.dataclass
class Binary:
    path: pathlib.Path
    format: str  # "ELF", "Mach-O" or "PE"
    machine: str  # "x86_64" or "aarch64"
    kind: str  # "shared object", "MH_BUNDLE", "MH_DYLIB", ..., "DLL" or "EXE"
    exports: Set[str]
    imports: Set[str]  # every name looked up elsewhere at load time
    libraries: List[str]  # DT_NEEDED, LC_LOAD_DYLIB or the DLLs of the import table
    imports_by_library: Dict[str, Set[str]] = dataclasses.field(default_factory=dict)  # PE
    glibc_versions: Set[Tuple[int, ...]] = dataclasses.field(default_factory=set)  # ELF
    minimum_os: Optional[Tuple[int, ...]] = None  # Mach-O
    dynamic_lookup: Set[str] = dataclasses.field(default_factory=set)  # Mach-O: bound by flat lookup

    @property
    def python_imports(self) -> Set[str]:
        return python_names(self.imports)


def read(path: pathlib.Path) -> Binary:
    head = path.read_bytes()[:4]
    if head == b"\x7fELF":
        return read_elf(path)
    if head == b"\xcf\xfa\xed\xfe":
        return read_macho(path)
    if head[:2] == b"MZ":
        return read_pe(path)
    raise ValueError(f"{path}: neither ELF, 64-bit Mach-O nor PE (starts with {head!r})")


def read_elf(path: pathlib.Path) -> Binary:
    with open(path, "rb") as stream:
        elf = ELFFile(stream)
        machine = {"EM_X86_64": "x86_64", "EM_AARCH64": "aarch64"}.get(elf["e_machine"], elf["e_machine"])
        kind = "shared object" if elf["e_type"] == "ET_DYN" else elf["e_type"]
        exports, imports = set(), set()
        for symbol in elf.get_section_by_name(".dynsym").iter_symbols():
            if not symbol.name:
                continue
            if symbol["st_shndx"] == "SHN_UNDEF":
                imports.add(symbol.name)
            elif symbol["st_info"]["bind"] in ("STB_GLOBAL", "STB_WEAK") and symbol["st_other"]["visibility"] in (
                "STV_DEFAULT",
                "STV_PROTECTED",
            ):
                exports.add(symbol.name)
        libraries, versions = [], set()
        for section in elf.iter_sections():
            if isinstance(section, DynamicSection):
                libraries += [tag.needed for tag in section.iter_tags() if tag.entry.d_tag == "DT_NEEDED"]
            if isinstance(section, GNUVerNeedSection):
                for _, auxiliaries in section.iter_versions():
                    for auxiliary in auxiliaries:
                        if auxiliary.name.startswith("GLIBC_") and auxiliary.name[6:7].isdigit():
                            versions.add(tuple(int(part) for part in auxiliary.name[6:].split(".")))
    return Binary(path, "ELF", machine, kind, exports, imports, libraries, glibc_versions=versions)


# Mach-O constants (<mach-o/loader.h>, <mach-o/nlist.h>)
MACHO_CPUS = {0x01000007: "x86_64", 0x0100000C: "aarch64"}
MACHO_FILE_TYPES = {1: "MH_OBJECT", 2: "MH_EXECUTE", 6: "MH_DYLIB", 8: "MH_BUNDLE"}
LC_SYMTAB, LC_LOAD_DYLIB, LC_VERSION_MIN_MACOSX, LC_BUILD_VERSION = 0x2, 0xC, 0x24, 0x32
LC_LOAD_WEAK_DYLIB, LC_REEXPORT_DYLIB = 0x80000018, 0x8000001F
N_STAB, N_PEXT, N_TYPE, N_EXT, N_UNDF, N_SECT = 0xE0, 0x10, 0x0E, 0x01, 0x0, 0xE
DYNAMIC_LOOKUP_ORDINAL = 0xFE


def macho_version(packed: int) -> Tuple[int, ...]:
    """X.Y.Z packed as xxxx.yy.zz nibbles, without a trailing .0."""
    version = (packed >> 16, (packed >> 8) & 0xFF, packed & 0xFF)
    return version[:2] if version[2] == 0 else version


def read_macho(path: pathlib.Path) -> Binary:
    data = path.read_bytes()
    _, cpu, _, file_type, commands, _, _, _ = struct.unpack_from("<IiiIIIII", data, 0)
    machine = MACHO_CPUS.get(cpu & 0xFFFFFFFF, hex(cpu))
    kind = MACHO_FILE_TYPES.get(file_type, f"file type {file_type}")
    libraries, minimum_os = [], None
    exports, imports, dynamic_lookup = set(), set(), set()
    offset = 32
    for _ in range(commands):
        command, size = struct.unpack_from("<II", data, offset)
        if command in (LC_LOAD_DYLIB, LC_LOAD_WEAK_DYLIB, LC_REEXPORT_DYLIB):
            (name_offset,) = struct.unpack_from("<I", data, offset + 8)
            libraries.append(data[offset + name_offset : offset + size].split(b"\0")[0].decode())
        elif command == LC_BUILD_VERSION:
            minimum_os = macho_version(struct.unpack_from("<I", data, offset + 12)[0])
        elif command == LC_VERSION_MIN_MACOSX:
            minimum_os = macho_version(struct.unpack_from("<I", data, offset + 8)[0])
        elif command == LC_SYMTAB:
            symbols, count, strings, _ = struct.unpack_from("<IIII", data, offset + 8)
            for index in range(count):
                name_index, kind_bits, _, description, _ = struct.unpack_from("<IBBHQ", data, symbols + 16 * index)
                if kind_bits & N_STAB or not kind_bits & N_EXT:
                    continue
                name = data[strings + name_index :].split(b"\0", 1)[0].decode()
                name = name[1:] if name.startswith("_") else name  # C names carry a leading underscore
                if kind_bits & N_TYPE == N_UNDF:
                    imports.add(name)
                    if (description >> 8) & 0xFF == DYNAMIC_LOOKUP_ORDINAL:
                        dynamic_lookup.add(name)
                elif kind_bits & N_TYPE == N_SECT and not kind_bits & N_PEXT:
                    exports.add(name)
        offset += size
    return Binary(
        path,
        "Mach-O",
        machine,
        kind,
        exports,
        imports,
        libraries,
        minimum_os=minimum_os,
        dynamic_lookup=dynamic_lookup,
    )


PE_MACHINES = {0x8664: "x86_64", 0xAA64: "aarch64"}
IMAGE_FILE_DLL = 0x2000
PE32_PLUS = 0x20B


def read_pe(path: pathlib.Path) -> Binary:
    image = pefile.PE(str(path), fast_load=True)
    try:
        image.parse_data_directories(
            directories=[
                pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
                pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_EXPORT"],
            ]
        )
        machine = PE_MACHINES.get(image.FILE_HEADER.Machine, hex(image.FILE_HEADER.Machine))
        kind = "DLL" if image.FILE_HEADER.Characteristics & IMAGE_FILE_DLL else "EXE"
        if image.OPTIONAL_HEADER.Magic != PE32_PLUS:
            kind += " (not PE32+)"
        exports = set()
        if hasattr(image, "DIRECTORY_ENTRY_EXPORT"):
            exports = {
                (symbol.name or b"#%d" % symbol.ordinal).decode() for symbol in image.DIRECTORY_ENTRY_EXPORT.symbols
            }
        by_library: Dict[str, Set[str]] = {}
        for entry in getattr(image, "DIRECTORY_ENTRY_IMPORT", []):
            names = {(item.name or b"#%d" % item.ordinal).decode() for item in entry.imports}
            by_library.setdefault(entry.dll.decode(), set()).update(names)
    finally:
        image.close()
    imports = set().union(*by_library.values()) if by_library else set()
    return Binary(path, "PE", machine, kind, exports, imports, list(by_library), imports_by_library=by_library)
