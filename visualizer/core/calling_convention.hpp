// The two conventions in which the interpreter calls a method of ours.
//
// `METH_VARARGS | METH_KEYWORDS` hands over a tuple and a dict, which the
// interpreter builds for every call. The vectorcall convention
// (`METH_FASTCALL | METH_KEYWORDS`) hands over the caller's own array of
// arguments and a tuple of keyword names: nothing is built. It is part of
// the stable ABI from Python 3.10 only, so one binary for 3.7 and later
// picks it at start-up when the running interpreter is 3.10 or newer.
//
// The 3.7 limited headers this module is built against do not declare the
// flag or the function type, so they are written here; both are fixed by
// the stable ABI of 3.10 (the flag has the same value on every version).
#pragma once

#include "python.hpp"

namespace dv::core {

constexpr int kFastCallFlag = 0x0080;
#if defined(METH_FASTCALL)
static_assert(METH_FASTCALL == kFastCallFlag, "METH_FASTCALL is fixed by the stable ABI");
#endif

// `_PyCFunctionFastWithKeywords`: the positional arguments are args[0] to
// args[nargs - 1], followed by one value per name of `kwnames` (a tuple of
// str, or NULL for a call without keywords).
using FastFunction = PyObject* (*)(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);

// Whether the running interpreter's stable ABI has the vectorcall
// convention for methods (Python 3.10 or newer).
bool fast_calls_available();

}  // namespace dv::core
