/*
 * Binds a call's arguments to a signature and, when that raises a TypeError, adds a hint after
 * Python's own message. Both overloads run the bind through `explained`, so the hint function is
 * called only after a failure.
 */
#include "hinted_binding.hpp"

#include "access.hpp"
#include "explained.hpp"
#include "making.hpp"

namespace dv::core {
namespace {

// Python's message, then the hint; nothing for another error or no hint.
std::string hinted_message(const PendingError& error, const std::string& hint) {
  // An empty result makes `explained` let the original error go on as it was.
  if (hint.empty() || !PyErr_GivenExceptionMatches(error.type().get(), PyExc_TypeError)) return {};
  return utf8(str(error.value())) + hint;
}

}  // namespace

BoundArguments bind_or_hint(const Signature& shape, BindingHint hint, PyObject* args, PyObject* kwargs) {
  return explained([&] { return shape.bind(args, kwargs); },
                   [&](const PendingError& error) { return hinted_message(error, hint(args, kwargs)); });
}

BoundArguments bind_or_hint(const Signature& shape, BindingHint hint, PyObject* const* args, Py_ssize_t nargs,
                            PyObject* kwnames) {
  return explained([&] { return shape.bind(args, nargs, kwnames); },
                   [&](const PendingError& error) {
                     // The hint takes a tuple, so the argument array is repacked; PyTuple_SetItem
                     // steals a reference, hence the new one taken for each item.
                     Ref positional = Ref::steal(PyTuple_New(nargs));
                     for (Py_ssize_t i = 0; i < nargs; ++i)
                       check_status(PyTuple_SetItem(positional.get(), i, Ref::borrow(args[i]).release()));
                     Ref keywords;
                     if (kwnames != nullptr) {
                       keywords = empty_dict();
                       const Py_ssize_t count = PyTuple_Size(kwnames);
                       // Keyword values follow the positional ones in the array: with nargs 2, the
                       // first keyword's value is args[2].
                       for (Py_ssize_t k = 0; k < count; ++k)
                         dict_set(keywords, PyTuple_GetItem(kwnames, k), args[nargs + k]);
                     }
                     return hinted_message(error, hint(positional, keywords));
                   });
}

}  // namespace dv::core
