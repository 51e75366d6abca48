// The one place that includes Python.h: the build pins the stable ABI of
// CPython 3.7 (Py_LIMITED_API is set by the build), so every C API call in
// this module exists in every CPython from 3.7 on.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>
