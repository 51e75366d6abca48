/*
 * Hooks module clean-up into Python's garbage collector. Start-up appends one C function to
 * gc.callbacks; gc then calls it around collections, and it acts on those of the oldest
 * generation.
 */
#include "collector_hook.hpp"

#include "access.hpp"
#include "bound_names.hpp"
#include "errors.hpp"
#include "making.hpp"

namespace dv::core {
namespace {

constexpr long kOldestGeneration = 2;

// gc calls it as callback(phase, info), info["generation"] the generation collected.
PyObject* around_collection(PyObject*, PyObject* args) {
  return guarded([args] {
    Ref generation = item(item(args, 1), text("generation"));
    if (PyLong_AsLong(generation.get()) == kOldestGeneration) free_unused_modules();
    // A failed conversion gives -1, which never equals 2, so nothing is freed and the error is
    // raised here.
    if (PyErr_Occurred()) throw PythonError();
    return Ref::borrow(Py_None);
  });
}

PyMethodDef around_collection_entry = {"_data_visualizer_free_unused_modules",
                                       reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(around_collection)),
                                       METH_VARARGS, nullptr};

bool registered = false;

}  // namespace

void watch_full_collections() {
  if (registered) return;
  Ref callback = Ref::steal(PyCFunction_NewEx(&around_collection_entry, nullptr, nullptr));
  list_append(attr(import_module("gc"), "callbacks"), callback);
  // Set last, so that a failed import or append leaves a later call free to try again.
  registered = true;
}

}  // namespace dv::core
