/*
 * pyconfig.h for building _data_visualizer for 64-bit Windows (x86_64) on
 * the limited API, with a GCC-compatible compiler (zig's clang with the
 * MinGW-w64 headers and the UCRT): tools/portable/build.py puts it in place of the
 * build machine's own pyconfig.h, beside a copy of that machine's Python
 * headers.
 *
 * A Python for Windows ships a pyconfig.h of its own that describes the
 * interpreter's build; an extension on the limited API needs only the few
 * facts below, the ones its headers test. Everything else the full header
 * carries (the HAVE_* of the interpreter's own sources) is never read by a
 * limited-API build.
 */
#ifndef DATA_VISUALIZER_WINDOWS_PYCONFIG_H
#define DATA_VISUALIZER_WINDOWS_PYCONFIG_H

#if !defined(_WIN64) || !defined(__x86_64__)
#error "this pyconfig.h describes 64-bit Windows on x86_64 only"
#endif
#ifndef Py_LIMITED_API
#error "this pyconfig.h is enough for the limited API only: define Py_LIMITED_API"
#endif

/* The platform. MS_WINDOWS keeps <unistd.h> out and declares the Windows
 * error functions of pyerrors.h; MS_WIN32 is set on every Windows build,
 * 64-bit ones included, and MS_WIN64 says the pointers are 64-bit. Threads
 * are the system's own. */
#define MS_WINDOWS
#define MS_WIN32
#define MS_WIN64
#define NT_THREADS
#define WITH_THREAD

/* The interpreter lives in a DLL (python3.dll forwards to python3X.dll):
 * with both macros pyport.h declares every API function and data object
 * __declspec(dllimport), so they are reached through the import table, and
 * makes PyMODINIT_FUNC extern "C" __declspec(dllexport), the module's one
 * export. */
#define Py_ENABLE_SHARED 1
#define HAVE_DECLSPEC_DLL

/* The C types' sizes on 64-bit Windows (LLP64: long stays 4 bytes, pointers
 * and size_t are 8). pyport.h derives Py_ssize_t from intptr_t when
 * SIZEOF_VOID_P equals SIZEOF_SIZE_T, and Py_hash_t from SIZEOF_SIZE_T;
 * longobject.h picks its pointer conversions by SIZEOF_VOID_P and LONG_BIT
 * (8 * SIZEOF_LONG). wchar_t is UTF-16, 2 bytes. */
#define SIZEOF_SHORT 2
#define SIZEOF_INT 4
#define SIZEOF_LONG 4
#define SIZEOF_LONG_LONG 8
#define SIZEOF_FLOAT 4
#define SIZEOF_DOUBLE 8
#define SIZEOF_VOID_P 8
#define SIZEOF_SIZE_T 8
#define SIZEOF_TIME_T 8
#define SIZEOF_WCHAR_T 2
/* SIZEOF_PID_T is left out: longobject.h then converts pid_t as an int, as
 * Python for Windows does; this module passes no process ids. */

/* The C library headers the Python headers may include. */
#define HAVE_STDDEF_H 1
#define HAVE_WCHAR_H 1
#define HAVE_SYS_STAT_H 1

/* Docstrings are kept (PyDoc_STR). */
#define WITH_DOC_STRINGS 1

/* Deliberately absent: Py_DEBUG and Py_TRACE_REFS (a debug interpreter's
 * object layout, another ABI than the stable one), Py_GIL_DISABLED (the
 * free-threaded build), WORDS_BIGENDIAN (x86_64 is little-endian), and the
 * `#pragma comment(lib, ...)` with which a Windows Python's own header asks
 * MSVC to link its import library: this build links the import library for
 * python3.dll that it generates itself. */

#endif
