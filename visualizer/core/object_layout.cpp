#include "object_layout.hpp"

#include "python.hpp"

namespace dv::core {

bool object_layout_matches() {
  // True is a static object of every interpreter. Where this module expects
  // an object's type, a free-threaded interpreter keeps a lock, flags and
  // the owning thread's reference count, never a pointer to bool's type.
  if (Py_TYPE(Py_True) == &PyBool_Type) return true;
  PyErr_SetString(PyExc_ImportError,
                  "_data_visualizer does not run on free-threaded Python (3.13t and later): it is built for the "
                  "stable ABI of CPython with the GIL; use an interpreter built with the GIL (python3.13, not "
                  "python3.13t)");
  return false;
}

}  // namespace dv::core
