"""The checks each portable binary must pass. Every check returns the
problems it found as sentences (an empty list when the binary is right), so
that the self-test (selftest.py) can show each one failing on a binary built
to break it."""

from __future__ import annotations

import json
import pathlib
import re
import subprocess
import sys
from typing import List, Optional, Set, Tuple

from binaries import Binary, python_names

INIT = "PyInit__data_visualizer"

# What the C++ runtime linked into the module exports besides the init
# function: libc++ defines operator new and delete with default visibility, so
# that a program can replace them.
CXX_RUNTIME_EXPORT = re.compile(r"_Z(nw|na|dl|da)\w*")

# What a manylinux2014 wheel may need of the system (PEP 599), and the dynamic
# loader, which every process has (zig's libc links __tls_get_addr from it).
MANYLINUX2014_LIBRARIES = {
    "ld-linux-x86-64.so.2",
    "ld-linux-aarch64.so.1",
    "libgcc_s.so.1",
    "libstdc++.so.6",
    "libm.so.6",
    "libdl.so.2",
    "librt.so.1",
    "libc.so.6",
    "libnsl.so.1",
    "libutil.so.1",
    "libpthread.so.0",
    "libresolv.so.2",
    "libX11.so.6",
    "libXext.so.6",
    "libXrender.so.1",
    "libICE.so.6",
    "libSM.so.6",
    "libGL.so.1",
    "libgobject-2.0.so.0",
    "libgthread-2.0.so.0",
    "libglib-2.0.so.0",
}

# The libraries a Windows build of the module may import from: the limited
# API's python3.dll, the Universal C Runtime's API sets and the kernel.
WINDOWS_LIBRARY = re.compile(r"python3\.dll|KERNEL32\.dll|api-ms-win-crt-[a-z]+-l1-1-0\.dll", re.IGNORECASE)


# What the macOS builds may import from libSystem, and the macOS release that
# introduced each name. A name newer than the deployment target is missing on
# the oldest macOS a wheel is for: bound weakly, it is a null pointer there and
# its first call crashes. Every name the builds import must be dated here.
LIBSYSTEM_SINCE = {
    **{
        name: (10, 0)  # in every Mac OS X, long before any release a wheel is for
        for name in (
            "_DefaultRuneLocale",
            "__bzero",
            "bzero",
            "__error",
            "__stderrp",
            "abort",
            "dlopen",
            "dlsym",
            "dyld_stub_binder",
            "fputc",
            "free",
            "frexp",
            "fwrite",
            "ldexp",
            "malloc",
            "memchr",
            "pthread_cond_broadcast",
            "pthread_cond_timedwait",
            "pthread_cond_wait",
            "pthread_mach_thread_np",
            "pthread_mutex_lock",
            "pthread_mutex_unlock",
            "pthread_self",
            "realloc",
            "snprintf",
            "strcmp",
            "strerror_r",
            "strtol",
            "vfprintf",
            "posix_memalign",
        )
    },
    **{
        name: (10, 6)
        for name in (
            "_Unwind_DeleteException",
            "_Unwind_GetIP",
            "_Unwind_GetLanguageSpecificData",
            "_Unwind_GetRegionStart",
            "_Unwind_RaiseException",
            "_Unwind_Resume",
            "_Unwind_SetGR",
            "_Unwind_SetIP",
        )
    },
    "_tlv_bootstrap": (10, 7),  # thread_local
    "clock_gettime": (10, 12),
    "clock_gettime_nsec_np": (10, 12),
    "getentropy": (10, 12),
    "os_unfair_lock_lock": (10, 12),
    "os_unfair_lock_unlock": (10, 12),
    "futimens": (10, 13),
    "utimensat": (10, 13),
    "aligned_alloc": (10, 15),
    "timespec_get": (10, 15),
    "_availability_version_check": (11, 0),
    "pthread_jit_write_protect_np": (11, 0),
}


def libsystem_within(binary: Binary, minimum_os: Tuple[int, ...]) -> List[str]:
    """Every name taken from the system must exist on the deployment target."""
    system = binary.imports - binary.python_imports
    undated = sorted(system - LIBSYSTEM_SINCE.keys())
    newer = sorted((LIBSYSTEM_SINCE[name], name) for name in system & LIBSYSTEM_SINCE.keys())
    newer = [(since, name) for since, name in newer if since > minimum_os]
    problems = []
    if newer:
        names = ", ".join(f"{name} (macOS {version_text(since)})" for since, name in newer)
        problems.append(f"imports {names} from libSystem, newer than the deployment target {version_text(minimum_os)}")
    if undated:
        problems.append(
            f"imports {undated}, which the table of libSystem's names (checks.LIBSYSTEM_SINCE) does not date: "
            "add each with the macOS release that introduced it"
        )
    return problems


def version_text(version: Tuple[int, ...]) -> str:
    return ".".join(str(part) for part in version)


def shape(binary: Binary, format: str, machine: str, kind: str) -> List[str]:
    found = (binary.format, binary.machine, binary.kind)
    if found != (format, machine, kind):
        return [f"is {' '.join(found)}, not {format} {machine} {kind}"]
    return []


def exports_only_init(binary: Binary, runtime_allowed: bool) -> List[str]:
    problems = []
    if INIT not in binary.exports:
        problems.append(f"does not export {INIT}")
    others = sorted(binary.exports - {INIT})
    if runtime_allowed:
        others = [name for name in others if not CXX_RUNTIME_EXPORT.fullmatch(name)]
    if others:
        problems.append(f"exports {others} besides {INIT}")
    return problems


def same_python_imports(binary: Binary, reference: Set[str]) -> List[str]:
    """The Python names must be those the Linux build of the same sources imports."""
    problems = []
    extra, missing = sorted(binary.python_imports - reference), sorted(reference - binary.python_imports)
    if extra:
        problems.append(f"imports Python names the Linux build does not: {extra}")
    if missing:
        problems.append(f"lacks Python names the Linux build imports: {missing}")
    return problems


def exported_by(binary: Binary, python3_dll: Binary, version: str) -> List[str]:
    """Every name the module takes from python3.dll must be one that a real
    interpreter's python3.dll exports: Windows resolves every import when it
    loads a DLL, so a single missing name fails the import ("DLL load failed")."""
    imported = set().union(
        *(names for library, names in binary.imports_by_library.items() if library.lower() == "python3.dll")
    )
    missing = sorted(imported - python3_dll.exports)
    if missing:
        return [f"imports names the python3.dll of CPython {version} does not export: {missing}"]
    return []


def abi3audit(path: pathlib.Path, minimum: str = "3.7") -> List[str]:
    """abi3audit's verdict: no symbol beyond the stable ABI of `minimum`."""
    done = subprocess.run(
        [sys.executable, "-m", "abi3audit", "--strict", "--report", "--assume-minimum-abi3", minimum, str(path)],
        capture_output=True,
        text=True,
    )
    try:
        report = json.loads(done.stdout)
        (spec,) = report["specs"].values()
        result = spec["object"]["result"]
    except (ValueError, KeyError, TypeError) as error:
        return [f"abi3audit gave no report ({error!r}): {done.stdout[-500:]} {done.stderr[-500:]}"]
    problems = []
    if result["non_abi3_symbols"]:
        problems.append(f"abi3audit: symbols outside the stable ABI: {sorted(map(str, result['non_abi3_symbols']))}")
    if not result["is_abi3_baseline_compatible"] or result["future_abi3_objects"]:
        problems.append(
            f"abi3audit: needs the stable ABI of {result['computed']}, more than {minimum}: "
            f"{sorted(result['future_abi3_objects'])}"
        )
    if done.returncode != 0 and not problems:
        problems.append(f"abi3audit failed: {done.stderr[-500:]}")
    return problems


def check_windows(binary: Binary, reference: Set[str]) -> List[str]:
    problems = shape(binary, "PE", "x86_64", "DLL")
    problems += exports_only_init(binary, runtime_allowed=False)
    for library in binary.libraries:
        if not WINDOWS_LIBRARY.fullmatch(library):
            problems.append(
                f"imports from {library}, not only python3.dll, the UCRT's api-ms-win-crt-* and KERNEL32.dll"
            )
    python_libraries = [library for library in binary.libraries if python_names(binary.imports_by_library[library])]
    if [library.lower() for library in python_libraries] != ["python3.dll"]:
        problems.append(f"takes Python's names from {python_libraries}, not from python3.dll alone")
    problems += same_python_imports(binary, reference)
    return problems + abi3audit(binary.path)


def check_macos(binary: Binary, machine: str, minimum_os: Tuple[int, ...], reference: Set[str]) -> List[str]:
    problems = shape(binary, "Mach-O", machine, "MH_BUNDLE")
    if binary.minimum_os != minimum_os:
        found = version_text(binary.minimum_os) if binary.minimum_os else "none"
        problems.append(f"minimum macOS {found}, not {version_text(minimum_os)}")
    problems += exports_only_init(binary, runtime_allowed=False)
    problems += libsystem_within(binary, minimum_os)
    bound = sorted(binary.python_imports - binary.dynamic_lookup)
    if bound:
        problems.append(f"binds Python names to a library instead of looking them up at load time: {bound}")
    linked = [library for library in binary.libraries if "python" in library.lower()]
    if linked:
        problems.append(f"links a Python library: {linked}")
    problems += same_python_imports(binary, reference)
    return problems + abi3audit(binary.path)


def check_linux(
    binary: Binary, machine: str, oldest_glibc: Tuple[int, ...], reference: Optional[Set[str]]
) -> List[str]:
    problems = shape(binary, "ELF", machine, "shared object")
    problems += exports_only_init(binary, runtime_allowed=True)
    newer = sorted(version for version in binary.glibc_versions if version > oldest_glibc)
    if newer:
        problems.append(
            f"needs GLIBC_{version_text(newer[-1])}, newer than {version_text(oldest_glibc)}: "
            f"{['GLIBC_' + version_text(v) for v in newer]}"
        )
    outside = sorted(set(binary.libraries) - MANYLINUX2014_LIBRARIES)
    if outside:
        problems.append(f"needs {outside}, outside what manylinux2014 allows")
    if reference is not None:
        problems += same_python_imports(binary, reference)
    return problems + abi3audit(binary.path)
