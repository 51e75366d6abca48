#include "classes.hpp"

#include "objects.hpp"

namespace dv::core {

PyMethodDef method_entry(const char* name, PyCFunctionWithKeywords function, const char* doc) {
  // PyMethodDef stores every kind of C function as PyCFunction; the flags tell
  // the interpreter the real type. The cast goes through void(*)() on purpose.
  return PyMethodDef{name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function)),
                     METH_VARARGS | METH_KEYWORDS, doc};
}

Ref create_class(const char* name, const char* qualname, std::initializer_list<Borrowed> bases, Borrowed extra) {
  Ref namespace_dict = empty_dict();
  set_item(namespace_dict, "__module__", text("_data_visualizer"));
  set_item(namespace_dict, "__qualname__", text(qualname));
  if (extra.get() != nullptr) check_status(PyDict_Update(namespace_dict.get(), extra.get()));
  Ref base_tuple = tuple(bases);
  Ref class_name = text(name);
  Ref cls = call(reinterpret_cast<PyObject*>(&PyType_Type), {class_name, base_tuple, namespace_dict});
  register_class(cls);
  return cls;
}

void add_methods(Borrowed cls, PyMethodDef* table, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    Ref descriptor = Ref::steal(PyDescr_NewMethod(reinterpret_cast<PyTypeObject*>(cls.get()), &table[i]));
    set_attr(cls, table[i].ml_name, descriptor);
  }
}

Ref super_attr(Borrowed cls, Borrowed self, const char* name) {
  Ref proxy = call(reinterpret_cast<PyObject*>(&PySuper_Type), {cls, self});
  return attr(proxy, name);
}

}  // namespace dv::core
