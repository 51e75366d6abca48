"""The portable builds: compiles the module for every target with zig and
links real binaries (the Windows one with a stub python3.dll and a loader to
load it under wine). run.py builds, checks and self-tests them.
"""

from __future__ import annotations

import concurrent.futures
import dataclasses
import os
import pathlib
import re
import shutil
import subprocess
import sysconfig
import time
from typing import Dict, List, Optional, Sequence, Set, Tuple

import abi3info
import ziglang

import binaries
import checks

ROOT = pathlib.Path(__file__).resolve().parents[2]
HERE = pathlib.Path(__file__).resolve().parent
MODULE = "_data_visualizer"


@dataclasses.dataclass(frozen=True)
class Target:
    name: str  # its folder under OUT
    zig: str  # zig's -target
    system: str  # "linux", "macos" or "windows"
    machine: str
    file: str = f"{MODULE}.abi3.so"
    minimum_os: Tuple[int, ...] = ()  # macOS: the deployment target
    oldest_glibc: Tuple[int, ...] = (2, 17)  # Linux: manylinux2014
    # sources of this folder the target's link needs besides the module's
    runtime_sources: Tuple[str, ...] = ()

    @property
    def macos_arch(self) -> str:
        return {"x86_64": "x86_64", "aarch64": "arm64"}[self.machine]


# The macOS deployment targets are those of [tool.cibuildwheel.overrides] in
# pyproject.toml (MACOSX_DEPLOYMENT_TARGET).
REFERENCE = Target("x86_64-linux", "x86_64-linux-gnu.2.17", "linux", "x86_64")
AARCH64_LINUX = Target("aarch64-linux", "aarch64-linux-gnu.2.17", "linux", "aarch64")
X86_64_MACOS = Target(
    "x86_64-macos",
    "x86_64-macos.10.13",
    "macos",
    "x86_64",
    minimum_os=(10, 13),
    runtime_sources=("macos/aligned_alloc.cpp",),
)
AARCH64_MACOS = Target("aarch64-macos", "aarch64-macos.11.0", "macos", "aarch64", minimum_os=(11, 0))
WINDOWS = Target("x86_64-windows", "x86_64-windows-gnu", "windows", "x86_64", file=f"{MODULE}.pyd")
TARGETS = [REFERENCE, AARCH64_LINUX, X86_64_MACOS, AARCH64_MACOS, WINDOWS]

# The build's own flags (CMakeLists.txt, clang's among them), optimised as a
# release build is.
COMMON_FLAGS = [
    "-std=c++17",
    "-pedantic",
    "-Wall",
    "-Wextra",
    "-Wconversion",
    "-Wsign-conversion",
    "-Wshadow",
    "-Wglobal-constructors",
    "-Wexit-time-destructors",
    "-Werror",
    "-O2",
    "-DNDEBUG",
    "-fvisibility=hidden",
    "-DPy_LIMITED_API=0x03070000",
]
# zig's libc++ carries Apple's availability markup but leaves it off, since it
# links libc++ in statically; the wheels built by Apple's toolchain use the
# system's libc++, where a feature newer than the deployment target is missing
# at run time. With the markup on, using one fails the compile here. The markup
# of zig's libc++ starts at the features of macOS 12.3; below macOS 11 it also
# warns that it no longer supports the platform, which is silenced.
MACOS_AVAILABILITY_FLAGS = [
    "-U_LIBCPP_HAS_VENDOR_AVAILABILITY_ANNOTATIONS",
    "-D_LIBCPP_HAS_VENDOR_AVAILABILITY_ANNOTATIONS=1",
    "-Wno-#warnings",
]


class BuildError(Exception):
    pass


def run(command: Sequence[str], **options) -> subprocess.CompletedProcess:
    done = subprocess.run(
        [str(part) for part in command], stdin=subprocess.DEVNULL, capture_output=True, text=True, **options
    )
    if done.returncode != 0:
        shown = [str(part) for part in command if not str(part).endswith(".o")]
        objects = len(command) - len(shown)
        shown += [f"({objects} objects)"] if objects else []
        raise BuildError(f"{' '.join(shown)}\nfailed ({done.returncode}):\n{done.stdout}{done.stderr}")
    return done


@dataclasses.dataclass
class Tools:
    zig: pathlib.Path
    ld64: pathlib.Path
    wine: pathlib.Path
    work: pathlib.Path  # OUT/work: objects, import libraries, the wine prefix
    windows_include: pathlib.Path
    python_include: pathlib.Path
    jobs: int


def find_tools(out: pathlib.Path) -> Tools:
    zig = pathlib.Path(ziglang.__file__).parent / "zig"
    ld64 = shutil.which("ld64.lld") or max(
        (str(path) for path in pathlib.Path("/usr/bin").glob("ld64.lld-*")), default=None, key=lld_version
    )
    wine = shutil.which("wine64") or (
        "/usr/lib/wine/wine64" if os.access("/usr/lib/wine/wine64", os.X_OK) else shutil.which("wine")
    )
    missing = [name for name, path in (("ld64.lld", ld64), ("wine64", wine)) if not path]
    if missing:
        raise BuildError(f"{' and '.join(missing)} not found: run tools/install_portable_tools.sh")
    work = out / "work"
    return Tools(
        zig,
        pathlib.Path(ld64),
        pathlib.Path(wine),
        work,
        work / "include-windows",
        pathlib.Path(sysconfig.get_path("include")),
        os.cpu_count() or 4,
    )


def lld_version(path: str) -> int:
    found = re.search(r"-(\d+)$", path)
    return int(found.group(1)) if found else 0


def windows_headers(tools: Tools) -> None:
    """This machine's Python headers with the project's own Windows pyconfig.h in
    place of this machine's: Python.h includes "pyconfig.h" from its own folder."""
    shutil.rmtree(tools.windows_include, ignore_errors=True)
    shutil.copytree(tools.python_include, tools.windows_include)
    shutil.copyfile(HERE / "windows" / "pyconfig.h", tools.windows_include / "pyconfig.h")


def compile_flags(target: Target, tools: Tools) -> List[str]:
    flags = ["-target", target.zig, *COMMON_FLAGS]
    if target.system == "linux":
        flags.append("-fPIC")
    if target.system == "macos":
        flags += MACOS_AVAILABILITY_FLAGS
    include = tools.windows_include if target.system == "windows" else tools.python_include
    return flags + ["-isystem", str(include)]


def sources() -> List[pathlib.Path]:
    return sorted((ROOT / "visualizer").rglob("*.cpp"))


def target_sources(target: Target) -> List[pathlib.Path]:
    return sources() + [HERE / name for name in target.runtime_sources]


def object_path(tools: Tools, target: Target, source: pathlib.Path) -> pathlib.Path:
    relative = source.relative_to(ROOT).as_posix().replace("/", "_")
    return tools.work / target.name / "objects" / f"{relative}.o"


def compile_all(tools: Tools, targets: Sequence[Target]) -> Dict[str, List[pathlib.Path]]:
    """Every source for every target, in parallel; warnings are errors."""
    jobs = []
    for target in targets:
        (tools.work / target.name / "objects").mkdir(parents=True, exist_ok=True)
        for source in target_sources(target):
            jobs.append((target, source, object_path(tools, target, source)))
    with concurrent.futures.ThreadPoolExecutor(tools.jobs) as pool:
        futures = [
            pool.submit(run, [tools.zig, "c++", *compile_flags(target, tools), "-c", source, "-o", output], cwd=ROOT)
            for target, source, output in jobs
        ]
        failures = [str(future.exception()) for future in futures if future.exception()]
    if failures:
        raise BuildError(f"{len(failures)} of {len(jobs)} compiles failed:\n" + "\n".join(failures))
    objects: Dict[str, List[pathlib.Path]] = {}
    for target, _, output in jobs:
        objects.setdefault(target.name, []).append(output)
    return objects


def link_linux(tools: Tools, target: Target, objects: Sequence[pathlib.Path], output: pathlib.Path) -> None:
    # zig's glibc target sets the oldest glibc whose symbols may be used; libc++
    # and the unwinder are linked in.
    output.parent.mkdir(parents=True, exist_ok=True)
    run([tools.zig, "c++", "-target", target.zig, "-O2", "-shared", "-o", output, *objects])


def zig_runtime_archives(tools: Tools, target: Target) -> List[str]:
    """The static libc++, libc++abi and compiler runtime zig builds for a target,
    as its own link of a one-line library names them."""
    folder = tools.work / target.name / "runtime"
    folder.mkdir(parents=True, exist_ok=True)
    probe = folder / "probe.cpp"
    probe.write_text("int data_visualizer_runtime_probe() { return 0; }\n")
    done = run(
        [tools.zig, "c++", "-target", target.zig, "-O2", "-shared", "-o", folder / "probe.dylib", probe],
        env=dict(os.environ, ZIG_VERBOSE_LINK="1"),
    )
    archives = [word for word in done.stderr.split() if word.endswith(".a")]
    if not any(pathlib.Path(word).name == "libc++.a" for word in archives):
        raise BuildError(f"zig named no libc++.a for {target.zig}:\n{done.stderr}")
    return archives


def macos_sdk(tools: Tools) -> pathlib.Path:
    """zig's libSystem.tbd for ld64.lld: Debian's lld predates the arm64e.x1
    architecture that the file also lists, so those entries are left out."""
    folder = tools.work / "macos-sdk"
    folder.mkdir(parents=True, exist_ok=True)
    text = (tools.zig.parent / "lib" / "libc" / "darwin" / "libSystem.tbd").read_text()
    text = re.sub(r",\s*arm64e\.x1-[a-z]+", "", text)
    text = re.sub(r"arm64e\.x1-[a-z]+,\s*", "", text)
    (folder / "libSystem.tbd").write_text(text)
    return folder


def link_macos(
    tools: Tools,
    target: Target,
    objects: Sequence[pathlib.Path],
    output: pathlib.Path,
    archives: Sequence[str],
    sdk: pathlib.Path,
    file_type: str = "-bundle",
    minimum_os: Optional[Tuple[int, ...]] = None,
    export_only_init: bool = True,
) -> None:
    """A loadable bundle, as Python's own extensions on macOS are; Python's
    names are left to be looked up in the interpreter at load time. zig's own
    Mach-O linker makes no bundles, so ld64.lld links, with zig's libc++.
    Only the init function is exported: libc++ gives its operator new and
    delete default visibility, and kept as exports they keep what they call,
    aligned_alloc among them (macOS 10.15), which -dead_strip otherwise drops."""
    output.parent.mkdir(parents=True, exist_ok=True)
    minimum = checks.version_text(minimum_os or target.minimum_os)
    exports = ["-exported_symbol", f"_{checks.INIT}"] if export_only_init else []
    run(
        [
            tools.ld64,
            "-arch",
            target.macos_arch,
            "-platform_version",
            "macos",
            minimum,
            "14.0",
            file_type,
            "-undefined",
            "dynamic_lookup",
            "-dead_strip",
            *exports,
            "-o",
            output,
            *objects,
            *archives,
            "-L",
            sdk,
            "-lSystem",
        ]
    )


# The aarch64 Linux wheel is built by GCC (cibuildwheel's manylinux image):
# the binary the arm64 interpreter runs is GCC's too, from Debian's cross
# compiler, with the build's own GCC flags (CMakeLists.txt). zig's aarch64
# build above is checked for glibc 2.17 and manylinux2014; it carries zig's
# own unwinder, which crashes when a daemon thread is ended inside the module
# at exit.
AARCH64_GCC = "aarch64-linux-gnu-g++"
AARCH64_GCC_OUTPUT = f"aarch64-linux-gcc/{MODULE}.abi3.so"
GCC_FLAGS = [flag for flag in COMMON_FLAGS if flag not in ("-Wglobal-constructors", "-Wexit-time-destructors")]


def build_aarch64_gcc(tools: Tools, output: pathlib.Path) -> None:
    compiler = shutil.which(AARCH64_GCC)
    if compiler is None:
        raise BuildError(f"{AARCH64_GCC} not found: run tools/install_portable_tools.sh")
    folder = tools.work / "aarch64-linux-gcc" / "objects"
    folder.mkdir(parents=True, exist_ok=True)
    flags = [*GCC_FLAGS, "-fPIC", "-isystem", str(tools.python_include)]
    jobs = [(source, folder / f"{source.relative_to(ROOT).as_posix().replace('/', '_')}.o") for source in sources()]
    with concurrent.futures.ThreadPoolExecutor(tools.jobs) as pool:
        futures = [pool.submit(run, [compiler, *flags, "-c", source, "-o", obj], cwd=ROOT) for source, obj in jobs]
        failures = [str(future.exception()) for future in futures if future.exception()]
    if failures:
        raise BuildError(f"{len(failures)} of {len(jobs)} aarch64 GCC compiles failed:\n" + "\n".join(failures))
    output.parent.mkdir(parents=True, exist_ok=True)
    run([compiler, "-shared", "-o", output, *(obj for _, obj in jobs)])


def python_imports(path: pathlib.Path) -> Set[str]:
    return binaries.read(path).python_imports


def windows_import_library(
    tools: Tools, names: Set[str], folder: pathlib.Path, dll: str = "python3.dll"
) -> pathlib.Path:
    """The import library for python3.dll, made from the names the module
    imports: data (the type objects, exceptions, None, True, False) is marked
    DATA, as the stable ABI's list says it is."""
    folder.mkdir(parents=True, exist_ok=True)
    data = {symbol.name for symbol in abi3info.DATAS}
    lines = [f"LIBRARY {dll}", "EXPORTS"] + [f"    {name}{' DATA' if name in data else ''}" for name in sorted(names)]
    definition = folder / f"{dll.rsplit('.', 1)[0]}.def"
    definition.write_text("\n".join(lines) + "\n")
    library = folder / f"lib{dll.rsplit('.', 1)[0]}.a"
    run([tools.zig, "dlltool", "-m", "i386:x86-64", "-D", dll, "-d", definition, "-l", library])
    return library


def link_windows(
    tools: Tools, objects: Sequence[pathlib.Path], import_library: pathlib.Path, output: pathlib.Path
) -> None:
    # Linked in a folder of its own (the linker leaves a .pdb and an import
    # library of the module beside it), then only the .pyd is copied out.
    folder = import_library.parent / f"link-{output.stem}-{len(objects)}"
    folder.mkdir(parents=True, exist_ok=True)
    linked = folder / output.name
    run([tools.zig, "c++", "-target", WINDOWS.zig, "-O2", "-shared", "-o", linked, *objects, import_library])
    output.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(linked, output)


def stub_python_dll(tools: Tools, names: Set[str], folder: pathlib.Path) -> pathlib.Path:
    """A python3.dll that defines every name given, for the load check: data as
    zeroed storage (True with bool's type), functions that report a call and end the process, except
    PyModuleDef_Init, which returns the definition it is given, as an
    interpreter does before it builds the module."""
    folder.mkdir(parents=True, exist_ok=True)
    data = {symbol.name for symbol in abi3info.DATAS}
    lines = [
        "#include <stdio.h>",
        "#include <stdlib.h>",
        "static void called(const char *name) {",
        '    fprintf(stderr, "stub python3.dll: %s was called\\n", name);',
        "    exit(3);",
        "}",
    ]
    for name in sorted(names):
        if name == "_Py_TrueStruct":
            # True's type is bool's, as the module checks first (object_layout.cpp);
            # PyBool_Type sorts before it. A stub left without it (the self-test's)
            # points at storage of its own.
            bool_type = "PyBool_Type" if "PyBool_Type" in names else "bool_type_left_out"
            if bool_type != "PyBool_Type":
                lines.append(f"static char {bool_type}[512];")
            lines.append(
                "__declspec(dllexport) struct { long long refcount; void *type; char rest[496]; } "
                f"{name} = {{1, {bool_type}}};"
            )
        elif name in data:
            lines.append(f"__declspec(dllexport) char {name}[512];")
        elif name == "PyModuleDef_Init":
            lines.append(f"__declspec(dllexport) void *{name}(void *definition) {{ return definition; }}")
        else:
            lines.append(f'__declspec(dllexport) void {name}(void) {{ called("{name}"); }}')
    source = folder / "python3_stub.c"
    source.write_text("\n".join(lines) + "\n")
    dll = folder / "python3.dll"
    run([tools.zig, "cc", "-target", WINDOWS.zig, "-O2", "-shared", "-o", dll, source])
    return dll


def loader(tools: Tools) -> pathlib.Path:
    folder = tools.work / "load-check"
    folder.mkdir(parents=True, exist_ok=True)
    exe = folder / "load_check.exe"
    run(
        [
            tools.zig,
            "cc",
            "-target",
            WINDOWS.zig,
            "-O2",
            "-Wall",
            "-Werror",
            "-o",
            exe,
            HERE / "windows" / "load_check.c",
        ]
    )
    return exe


def load_under_wine(
    tools: Tools, pyd: pathlib.Path, stub: pathlib.Path, exe: pathlib.Path, folder: pathlib.Path
) -> List[str]:
    """Loads the .pyd beside the stub python3.dll in a Windows process (wine):
    the problems, or none when it loaded, initialised and unloaded."""
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for file in (pyd, stub, exe):
        shutil.copyfile(file, folder / file.name)
    environment = dict(
        os.environ,
        WINEPREFIX=str(tools.work / "wine-prefix"),
        WINEDEBUG="-all",
        WINEDLLOVERRIDES="mscoree,mshtml=",  # no .NET or browser engine installers
    )
    done = subprocess.run(
        [str(tools.wine), exe.name, pyd.name, MODULE],
        cwd=folder,
        env=environment,
        stdin=subprocess.DEVNULL,
        capture_output=True,
        text=True,
        timeout=300,
    )
    if done.returncode != 0 or "returned the definition of module" not in done.stdout:
        said = "; ".join(line for line in (done.stdout + done.stderr).splitlines() if line.strip())
        return [f"did not load under wine (exit status {done.returncode}): {said}"]
    print(f"portable: {done.stdout.strip()}")
    return []


@dataclasses.dataclass
class Build:
    tools: Tools
    out: pathlib.Path
    objects: Dict[str, List[pathlib.Path]]
    reference_imports: Set[str]
    archives: Dict[str, List[str]]
    sdk: pathlib.Path
    stub: pathlib.Path
    loader: pathlib.Path
    # the python3.dll of the oldest Windows interpreter fetched (interpreters.py)
    python3_dll: Optional[pathlib.Path] = None

    def output(self, target: Target) -> pathlib.Path:
        return self.out / target.name / target.file

    def real_python3_dll(self) -> binaries.Binary:
        if self.python3_dll is None:
            raise BuildError("no real python3.dll to check the Windows build against")
        return binaries.read(self.python3_dll)


def build(out: pathlib.Path) -> Build:
    tools = find_tools(out)
    for target in TARGETS:
        shutil.rmtree(out / target.name, ignore_errors=True)
    tools.work.mkdir(parents=True, exist_ok=True)
    windows_headers(tools)
    started = time.monotonic()
    objects = compile_all(tools, TARGETS)
    count = len(sources())
    print(f"portable: {count} sources compiled for {len(TARGETS)} targets, warnings as errors ({seconds(started)})")

    started = time.monotonic()
    sdk = macos_sdk(tools)
    with concurrent.futures.ThreadPoolExecutor(len(TARGETS) + 2) as pool:
        linux = {
            target.name: pool.submit(link_linux, tools, target, objects[target.name], out / target.name / target.file)
            for target in (REFERENCE, AARCH64_LINUX)
        }
        archives = {
            target.name: pool.submit(zig_runtime_archives, tools, target) for target in (X86_64_MACOS, AARCH64_MACOS)
        }
        load_exe = pool.submit(loader, tools)
        linux[REFERENCE.name].result()
        reference_imports = python_imports(out / REFERENCE.name / REFERENCE.file)
        stub = pool.submit(stub_python_dll, tools, reference_imports, tools.work / "stub-python3")
        import_library = windows_import_library(tools, reference_imports, tools.work / WINDOWS.name / "python3")
        windows = pool.submit(
            link_windows, tools, objects[WINDOWS.name], import_library, out / WINDOWS.name / WINDOWS.file
        )
        macos = [
            pool.submit(
                link_macos,
                tools,
                target,
                objects[target.name],
                out / target.name / target.file,
                archives[target.name].result(),
                sdk,
            )
            for target in (X86_64_MACOS, AARCH64_MACOS)
        ]
        gcc = pool.submit(build_aarch64_gcc, tools, out / AARCH64_GCC_OUTPUT)
        for future in [*linux.values(), windows, *macos, stub, load_exe, gcc]:
            future.result()
    print(f"portable: {len(TARGETS)} binaries linked, and aarch64 Linux by GCC ({seconds(started)})")
    return Build(
        tools,
        out,
        objects,
        reference_imports,
        {name: future.result() for name, future in archives.items()},
        sdk,
        stub.result(),
        load_exe.result(),
    )


def seconds(started: float) -> str:
    return f"{time.monotonic() - started:.0f} s"
