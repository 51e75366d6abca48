#include "classes.hpp"

#include <string_view>

#include "access.hpp"
#include "making.hpp"

namespace dv::core {
namespace {

// PyMethodDef stores every kind of C function as PyCFunction; the flags tell
// the interpreter the real type. The cast goes through void(*)() on purpose.
template <typename Function>
PyCFunction as_stored(Function function) {
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

PyMethodDef method_entry(const Method& method, const std::string& doc, bool fast) {
  // ml_flags is an int, and so are the METH_ flags the C API defines
  if (fast)  // NOLINTNEXTLINE(bugprone-signed-bitwise)
    return PyMethodDef{method.name, as_stored(method.fast_function), kFastCallFlag | METH_KEYWORDS, doc.c_str()};
  return PyMethodDef{method.name, as_stored(method.function), METH_VARARGS | METH_KEYWORDS, doc.c_str()};
}

// The prose with each "{default NAME}" written as the default of the
// parameter NAME, as the signature line writes it, so that a docstring that
// names a default says the value every call gets.
std::string with_defaults(std::string_view prose, const Signature& signature) {
  constexpr std::string_view kMark = "{default ";
  std::string text;
  for (size_t mark = prose.find(kMark); mark != std::string_view::npos; mark = prose.find(kMark)) {
    text += prose.substr(0, mark);
    prose.remove_prefix(mark + kMark.size());
    const size_t end = prose.find('}');
    text += signature.default_text(prose.substr(0, end));
    prose.remove_prefix(end == std::string_view::npos ? prose.size() : end + 1);
  }
  text += prose;
  return text;
}

// The interpreter reads a method's signature from the start of its doc, up
// to the "--" line; nothing after it is a doc of only the signature.
std::string docstring(const Method& method) {
  std::string doc = method.signature->text_signature(method.name) + "\n--\n\n";
  if (method.prose != nullptr) doc += with_defaults(method.prose, *method.signature);
  return doc;
}

}  // namespace

MethodTable::MethodTable(std::vector<Method> methods, std::vector<Method> generated) : methods_(std::move(methods)) {
  methods_.insert(methods_.end(), generated.begin(), generated.end());
}

void MethodTable::add_to(Borrowed cls) {
  if (entries_.empty()) {
    // Reserved first: the entries and the strings they point to never move.
    docs_.reserve(methods_.size());
    entries_.reserve(methods_.size());
    const bool fast = fast_calls_available();
    for (const Method& method : methods_) {
      docs_.push_back(docstring(method));
      entries_.push_back(method_entry(method, docs_.back(), fast));
    }
  }
  for (PyMethodDef& entry : entries_) {
    Ref descriptor = Ref::steal(PyDescr_NewMethod(reinterpret_cast<PyTypeObject*>(cls.get()), &entry));
    set_attr(cls, entry.ml_name, descriptor);
  }
}

Ref ClassDefinition::create(std::initializer_list<Borrowed> bases, Borrowed extra) {
  MethodTable& methods = methods_();
  Ref namespace_dict = dict_of({"__module__"_a = text("_data_visualizer"), "__qualname__"_a = text(qualname_)});
  if (extra.get() != nullptr) dict_update(namespace_dict, extra);
  Ref base_tuple = tuple(bases);
  Ref class_name = text(name_);
  Ref cls = call(reinterpret_cast<PyObject*>(&PyType_Type), {class_name, base_tuple, namespace_dict});
  // Set after the class is made, so __doc__ keeps the place type() gives it.
  if (doc_ != nullptr) set_attr(cls, "__doc__", text(doc_));
  register_class(cls);
  made_.reset(cls);
  methods.add_to(cls);
  return cls;
}

Ref super_attr(Borrowed cls, Borrowed self, const char* name) {
  Ref proxy = call(reinterpret_cast<PyObject*>(&PySuper_Type), {cls, self});
  return attr(proxy, name);
}

}  // namespace dv::core
