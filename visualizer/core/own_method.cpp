#include "own_method.hpp"

#include "access.hpp"

namespace dv::core {
namespace {

const InternedName kDict("__dict__");
const InternedName kMro("__mro__");

// d[key] without running anything, borrowed from the dict; nullptr if absent.
PyObject* dict_entry(PyObject* dict, const InternedName& key) {
  PyObject* value = PyDict_GetItemWithError(dict, key.object().get());
  if (value == nullptr && PyErr_Occurred()) throw PythonError();
  return value;
}

}  // namespace

bool OwnMethodCheck::is_one_of_ours(PyObject* cls) const {
  if (cls == reinterpret_cast<PyObject*>(&PyBaseObject_Type)) return true;
  const Py_ssize_t count = PyTuple_Size(classes_.get());
  for (Py_ssize_t index = 0; index < count; ++index)
    if (PyTuple_GetItem(classes_.get(), index) == cls) return true;
  return false;
}

// Our classes are made by `type` and keep object's attribute lookup; what a
// script may change on them is checked: a rebound __getattribute__ or
// __getattr__ (the lookup slot), __bases__ (the MRO), the method itself, a
// class attribute named like the state (which the lookup would prefer).
bool OwnMethodCheck::is_plain_class(PyTypeObject* cls) const {
  PyObject* const object = reinterpret_cast<PyObject*>(cls);
  if (Py_TYPE(object) != &PyType_Type || (PyType_GetFlags(cls) & Py_TPFLAGS_HEAPTYPE) == 0) return false;
  if (PyType_GetSlot(cls, Py_tp_getattro) != reinterpret_cast<void*>(PyObject_GenericGetAttr)) return false;
  Ref mro = attr(object, kMro);
  if (!PyTuple_Check(mro.get())) return false;
  for (Py_ssize_t index = 0; index < PyTuple_Size(mro.get()); ++index)
    if (!is_one_of_ours(PyTuple_GetItem(mro.get(), index))) return false;
  if (attr(object, method_).get() != descriptor_.get()) return false;
  return !attr_if_present(object, state_.text());
}

Ref OwnMethodCheck::own_state(Borrowed instance) {
  PyTypeObject* const cls = Py_TYPE(instance.get());
  if (cls != known_class_) {
    if (!is_one_of_ours(reinterpret_cast<PyObject*>(cls)) || !is_plain_class(cls)) return Ref();
    known_class_ = cls;
  }
  // The instance dict itself: the lookup of __dict__ on our classes finds the
  // interpreter's own descriptor, which no class attribute can replace.
  Ref dict = attr(instance, kDict);
  if (!PyDict_CheckExact(dict.get()) || dict_entry(dict.get(), method_) != nullptr) return Ref();
  return Ref::borrow(dict_entry(dict.get(), state_));
}

}  // namespace dv::core
