"""Each check of the portable build seen to fail: binaries built from the same
objects, each broken in one way, must be refused with the problem named. A
check that passes one of them is reported, and fails `make portable`."""

from __future__ import annotations

import concurrent.futures
import dataclasses
import pathlib
import subprocess
from typing import Callable, List, Tuple

import binaries
import build
import checks


@dataclasses.dataclass(frozen=True)
class Case:
    name: str
    expected: Tuple[str, ...]  # phrases of the problems the checks must report, each one
    make: Callable[[build.Build, pathlib.Path], List[str]]  # builds the broken binary, returns the problems


def extra_object(result: build.Build, folder: pathlib.Path, target: str, source: str) -> pathlib.Path:
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "extra.c").write_text(source)
    output = folder / "extra.o"
    position_independent = ["-fPIC"] if "linux" in target else []
    build.run(
        [
            result.tools.zig,
            "cc",
            "-target",
            target,
            "-O2",
            *position_independent,
            "-c",
            folder / "extra.c",
            "-o",
            output,
        ]
    )
    return output


def windows_objects(result: build.Build) -> List[pathlib.Path]:
    return result.objects[build.WINDOWS.name]


def check_windows(path: pathlib.Path, result: build.Build) -> List[str]:
    return checks.check_windows(binaries.read(path), result.reference_imports)


def second_export(result: build.Build, folder: pathlib.Path) -> List[str]:
    extra = extra_object(
        result,
        folder,
        build.WINDOWS.zig,
        "__declspec(dllexport) int data_visualizer_second_export(void) { return 1; }\n",
    )
    library = build.windows_import_library(result.tools, result.reference_imports, folder / "python3")
    pyd = folder / build.WINDOWS.file
    build.link_windows(result.tools, [*windows_objects(result), extra], library, pyd)
    return check_windows(pyd, result)


def versioned_python_dll(result: build.Build, folder: pathlib.Path) -> List[str]:
    library = build.windows_import_library(
        result.tools, result.reference_imports, folder / "python311", "python311.dll"
    )
    pyd = folder / build.WINDOWS.file
    build.link_windows(result.tools, windows_objects(result), library, pyd)
    return check_windows(pyd, result)


def pyd_importing_also(result: build.Build, folder: pathlib.Path, extra: pathlib.Path, name: str) -> pathlib.Path:
    """The Windows build linked with `extra`, an object importing `name` from python3.dll besides the module's."""
    library = build.windows_import_library(result.tools, result.reference_imports | {name}, folder / "python3")
    pyd = folder / build.WINDOWS.file
    build.link_windows(result.tools, [*windows_objects(result), extra], library, pyd)
    return pyd


# PyUnicode_AsUTF8AndSize joined the stable ABI in 3.10.
BEYOND_37 = "PyUnicode_AsUTF8AndSize"


def symbol_beyond_37(result: build.Build, folder: pathlib.Path) -> List[str]:
    extra = extra_object(
        result,
        folder,
        build.WINDOWS.zig,
        f"__declspec(dllimport) const char *{BEYOND_37}(void *, long long *);\n"
        "__declspec(dllexport) const char *data_visualizer_text(void *o, long long *n) {\n"
        f"    return {BEYOND_37}(o, n);\n"
        "}\n",
    )
    return check_windows(pyd_importing_also(result, folder, extra, BEYOND_37), result)


# Exported by the python3.dll of CPython 3.10 and later, not by 3.8's or 3.9's.
MISSING_FROM_38 = "PyThread_get_thread_ident"


def name_missing_from_the_oldest_python3_dll(result: build.Build, folder: pathlib.Path) -> List[str]:
    extra = extra_object(
        result,
        folder,
        build.WINDOWS.zig,
        f"__declspec(dllimport) unsigned long {MISSING_FROM_38}(void);\n"
        f"__declspec(dllexport) unsigned long data_visualizer_thread(void) {{ return {MISSING_FROM_38}(); }}\n",
    )
    pyd = pyd_importing_also(result, folder, extra, MISSING_FROM_38)
    return checks.exported_by(binaries.read(pyd), result.real_python3_dll(), "3.8")


def stub_without_a_name(result: build.Build, folder: pathlib.Path) -> List[str]:
    left_out = sorted(result.reference_imports)[0]
    stub = build.stub_python_dll(result.tools, result.reference_imports - {left_out}, folder / "stub")
    return build.load_under_wine(result.tools, result.output(build.WINDOWS), stub, result.loader, folder / "run")


def macos_link(result: build.Build, folder: pathlib.Path, **options) -> List[str]:
    target = build.X86_64_MACOS
    output = folder / target.file
    build.link_macos(
        result.tools, target, result.objects[target.name], output, result.archives[target.name], result.sdk, **options
    )
    return checks.check_macos(binaries.read(output), target.machine, target.minimum_os, result.reference_imports)


def python_library(result: build.Build, folder: pathlib.Path) -> List[str]:
    """Linked against a Python framework (a text stub of its exports) instead
    of looking Python's names up at load time."""
    folder.mkdir(parents=True, exist_ok=True)
    names = ", ".join(f"_{name}" for name in sorted(result.reference_imports))
    (folder / "Python.tbd").write_text(
        "--- !tapi-tbd\n"
        "tbd-version: 4\n"
        "targets: [ x86_64-macos ]\n"
        "install-name: '/Library/Frameworks/Python.framework/Versions/3.11/Python'\n"
        "exports:\n"
        "  - targets: [ x86_64-macos ]\n"
        f"    symbols: [ {names} ]\n"
        "...\n"
    )
    target = build.X86_64_MACOS
    output = folder / target.file
    build.run(
        [
            result.tools.ld64,
            "-arch",
            target.macos_arch,
            "-platform_version",
            "macos",
            "10.13",
            "14.0",
            "-bundle",
            "-o",
            output,
            *result.objects[target.name],
            *result.archives[target.name],
            folder / "Python.tbd",
            "-L",
            result.sdk,
            "-lSystem",
        ]
    )
    return checks.check_macos(binaries.read(output), target.machine, target.minimum_os, result.reference_imports)


def without_aligned_alloc(result: build.Build, folder: pathlib.Path) -> List[str]:
    """The module's own objects alone, without the build's aligned_alloc for macOS 10.13."""
    target = build.X86_64_MACOS
    objects = [path for path in result.objects[target.name] if not path.name.startswith("tools_portable_")]
    output = folder / target.file
    build.link_macos(result.tools, target, objects, output, result.archives[target.name], result.sdk)
    return checks.check_macos(binaries.read(output), target.machine, target.minimum_os, result.reference_imports)


def dylib_not_bundle(result: build.Build, folder: pathlib.Path) -> List[str]:
    return macos_link(result, folder, file_type="-dylib")


def newer_deployment_target(result: build.Build, folder: pathlib.Path) -> List[str]:
    return macos_link(result, folder, minimum_os=(10, 15))


def compile_probe(
    result: build.Build, target: build.Target, probe: pathlib.Path, output: pathlib.Path
) -> "subprocess.CompletedProcess[str]":
    """Compiles `probe` with the build's flags for `target`; the compiler's outcome, failure included."""
    command = [result.tools.zig, "c++", *build.compile_flags(target, result.tools), "-c", probe, "-o", output]
    return subprocess.run([str(part) for part in command], capture_output=True, text=True)


def feature_newer_than_the_deployment_target(result: build.Build, folder: pathlib.Path) -> List[str]:
    """The probe must fail at both deployment targets, and compile for a macOS
    that has the feature: the target is what refuses it."""
    folder.mkdir(parents=True, exist_ok=True)
    probe = build.HERE / "probes" / "macos_availability.cpp"
    problems = []
    for target in (
        build.X86_64_MACOS,
        build.AARCH64_MACOS,
        dataclasses.replace(build.AARCH64_MACOS, zig="aarch64-macos.13.4"),
    ):
        done = compile_probe(result, target, probe, folder / "probe.o")
        refused = done.returncode != 0 and "unavailable: introduced in macOS 13.3" in done.stderr
        if target.zig.endswith("13.4"):
            if done.returncode != 0:
                return [f"the probe does not compile for macOS 13.4 either: {done.stderr[-400:]}"]
        elif refused:
            problems.append(f"{target.zig}: std::to_chars(double) is unavailable: introduced in macOS 13.3")
    return problems


def object_made_as_the_library_loads(result: build.Build, folder: pathlib.Path) -> List[str]:
    """The probe must fail to compile with every target's flags: an object at
    namespace scope that needs code run to make or destroy it."""
    folder.mkdir(parents=True, exist_ok=True)
    probe = build.HERE / "probes" / "global_constructor.cpp"
    problems = []
    for target in build.TARGETS:
        done = compile_probe(result, target, probe, folder / f"probe-{target.name}.o")
        if done.returncode == 0:
            continue
        for warning in ("requires a global constructor", "requires an exit-time destructor"):
            if warning in done.stderr:
                problems.append(f"{target.name}: {warning}")
    return problems


def newer_glibc(result: build.Build, folder: pathlib.Path) -> List[str]:
    target = build.AARCH64_LINUX
    newer = "aarch64-linux-gnu.2.28"
    extra = extra_object(
        result,
        folder,
        newer,
        "#include <sys/random.h>\n"
        '__attribute__((visibility("default"))) long data_visualizer_random(void *b, unsigned long n) '
        "{ return getrandom(b, n, 0); }\n",
    )
    output = folder / target.file
    build.run(
        [result.tools.zig, "c++", "-target", newer, "-O2", "-shared", "-o", output, *result.objects[target.name], extra]
    )
    return checks.check_linux(binaries.read(output), target.machine, target.oldest_glibc, result.reference_imports)


def linked_libpython(result: build.Build, folder: pathlib.Path) -> List[str]:
    """Linked against a libpython, which a manylinux wheel may not need."""
    target = build.AARCH64_LINUX
    folder.mkdir(parents=True, exist_ok=True)
    # Every name the module imports, so that the link needs the library.
    (folder / "python.c").write_text("".join(f"void {name}(void) {{}}\n" for name in sorted(result.reference_imports)))
    library = folder / "libpython3.11.so.1.0"
    build.run(
        [
            result.tools.zig,
            "cc",
            "-target",
            target.zig,
            "-shared",
            "-fPIC",
            "-Wl,-soname,libpython3.11.so.1.0",
            "-o",
            library,
            folder / "python.c",
        ]
    )
    output = folder / target.file
    build.run(
        [
            result.tools.zig,
            "c++",
            "-target",
            target.zig,
            "-O2",
            "-shared",
            "-o",
            output,
            *result.objects[target.name],
            library,
        ]
    )
    return checks.check_linux(binaries.read(output), target.machine, target.oldest_glibc, result.reference_imports)


CASES = [
    Case("a second export", ("exports ['data_visualizer_second_export'] besides",), second_export),
    Case(
        "an import from python311.dll",
        ("imports from python311.dll", "takes Python's names from ['python311.dll']"),
        versioned_python_dll,
    ),
    Case(
        f"a call of {BEYOND_37} (3.10)",
        (f"imports Python names the Linux build does not: ['{BEYOND_37}']", "abi3audit: needs the stable ABI of 3.10"),
        symbol_beyond_37,
    ),
    Case(
        f"an import of {MISSING_FROM_38} (python3.dll 3.10)",
        (f"the python3.dll of CPython 3.8 does not export: ['{MISSING_FROM_38}']",),
        name_missing_from_the_oldest_python3_dll,
    ),
    Case("a stub python3.dll that lacks a name", ("did not load under wine",), stub_without_a_name),
    Case(
        "a bundle linked with a Python framework",
        ("binds Python names to a library", "links a Python library"),
        python_library,
    ),
    Case(
        "zig's libc++ without the build's aligned_alloc, for macOS 10.13",
        ("imports aligned_alloc (macOS 10.15) from libSystem, newer than the deployment target 10.13",),
        without_aligned_alloc,
    ),
    Case("a dylib instead of a bundle", ("MH_DYLIB, not Mach-O x86_64 MH_BUNDLE",), dylib_not_bundle),
    Case("macOS 10.15 as the deployment target", ("minimum macOS 10.15, not 10.13",), newer_deployment_target),
    Case(
        "a libc++ feature of macOS 13.3",
        ("x86_64-macos.10.13: std::to_chars", "aarch64-macos.11.0: std::to_chars"),
        feature_newer_than_the_deployment_target,
    ),
    Case(
        "an object made as the library loads",
        tuple(
            f"{target.name}: requires {what}"
            for target in build.TARGETS
            for what in ("a global constructor", "an exit-time destructor")
        ),
        object_made_as_the_library_loads,
    ),
    Case(
        "getrandom (glibc 2.25) on aarch64",
        ("needs GLIBC_2.25, newer than 2.17", "exports ['data_visualizer_random'] besides"),
        newer_glibc,
    ),
    Case("libpython linked on aarch64", ("needs ['libpython3.11.so.1.0'], outside",), linked_libpython),
]


def run_all(result: build.Build) -> List[str]:
    root = result.tools.work / "broken"
    with concurrent.futures.ThreadPoolExecutor(len(CASES)) as pool:
        futures = {case: pool.submit(case.make, result, root / f"case-{index}") for index, case in enumerate(CASES)}
    failures = []
    for case, future in futures.items():
        problems = future.result()
        missed = [phrase for phrase in case.expected if not any(phrase in problem for problem in problems)]
        if missed:
            failures.append(f"{case.name}: not refused with {missed}; problems found: {problems}")
        else:
            caught = [problem[:150] for problem in problems if any(phrase in problem for phrase in case.expected)]
            print(f"portable: self-test: {case.name}: refused: {'; '.join(caught)}")
    return failures
