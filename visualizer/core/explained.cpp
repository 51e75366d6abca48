#include "explained.hpp"

#include <cmath>

#include "access.hpp"
#include "making.hpp"
#include "operators.hpp"

namespace dv::core {
namespace {

constexpr size_t kMostShown = 80;  // characters

// The byte length of the first `count` characters of UTF-8 `text` (all of
// it when it has no more): a continuation byte never starts a character.
size_t first_characters(const std::string& text, size_t count) {
  size_t characters = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const bool starts_character = (static_cast<unsigned char>(text[at]) & 0xC0U) != 0x80U;
    if (starts_character && characters++ == count) return at;
  }
  return text.size();
}

// Clears the pending error when a check may take it as its answer;
// otherwise it stays set and goes on.
void clear_answer_error() {
  if (!is_answer_error()) throw PythonError();
  PyErr_Clear();
}

}  // namespace

bool is_answer_error() { return PyErr_ExceptionMatches(PyExc_Exception) && !PyErr_ExceptionMatches(PyExc_MemoryError); }

void raise_explained(PendingError& pending, const std::string& message) {
  PyObject* type = pending.type().get();
  Ref text_object = Ref::steal(PyUnicode_FromStringAndSize(message.data(), static_cast<Py_ssize_t>(message.size())));
  Ref replacement = Ref::adopt(PyObject_CallFunctionObjArgs(type, text_object.get(), nullptr));
  if (!replacement || !PyObject_TypeCheck(replacement.get(), reinterpret_cast<PyTypeObject*>(type))) {
    // An error type whose constructor wants more than a message
    // (UnicodeDecodeError, numpy's UFuncTypeError): the original stays.
    if (!replacement && !is_answer_error()) throw PythonError();
    replacement = Ref();
    PyErr_Clear();
    pending.restore_and_throw();
  }
  if (PyErr_GivenExceptionMatches(type, PyExc_ImportError)) {
    for (const char* name : {"name", "path"}) set_attr(replacement, name, attr(pending.value(), name));
  }
  // SetContext steals its reference; SetCause(NULL) hides the context.
  PyException_SetContext(replacement.get(), pending.value().ref().release());
  PyException_SetCause(replacement.get(), nullptr);
  // Restore, not SetObject: SetObject would chain the exception being
  // handled now (a caller's except block) over the context set above.
  PyErr_Restore(Ref::borrow(type).release(), replacement.release(), nullptr);
  throw PythonError();
}

bool raised_in_python_code(const PendingError& pending) { return pending.traceback().get() != Py_None; }

std::string type_name_of(Borrowed value) {
  Ref type = type_of(value);
  const std::string module = utf8(str(attr(type, "__module__")));
  const std::string name = utf8(str(attr(type, "__qualname__")));
  return module == "builtins" ? name : module + "." + name;
}

std::string given(Borrowed value) {
  std::string shown = utf8(repr(value));
  if (first_characters(shown, kMostShown) < shown.size()) {
    shown.resize(first_characters(shown, kMostShown - 3));
    shown += "...";
  }
  return shown + " (" + type_name_of(value) + ")";
}

bool is_real(Borrowed value) {
  if (is_int_or_float(value)) return true;
  return is_instance(value, attr(import_module("numbers"), "Real"));
}

bool is_finite_real(Borrowed value) {
  if (!is_real(value)) return false;
  const double as_double = PyFloat_AsDouble(value.get());
  if (as_double == -1.0 && PyErr_Occurred()) {
    clear_answer_error();
    return false;
  }
  return std::isfinite(as_double);
}

bool is_whole_number(Borrowed value) {
  const Ref index = Ref::adopt(PyNumber_Index(value.get()));
  if (!index) clear_answer_error();
  return static_cast<bool>(index);
}

bool is_pair_of_finite_reals(Borrowed value) {
  for (long index = 0; index < 2; ++index) {
    Ref key = integer(index);
    PyObject* entry = PyObject_GetItem(value.get(), key.get());
    if (entry == nullptr) {
      clear_answer_error();
      return false;
    }
    if (!is_finite_real(Ref::steal(entry))) return false;
  }
  return true;
}

bool is_iterable(Borrowed value) {
  const Ref iterator = Ref::adopt(PyObject_GetIter(value.get()));
  if (!iterator) clear_answer_error();
  return static_cast<bool>(iterator);
}

Py_ssize_t length_or_unknown(Borrowed value) {
  const Py_ssize_t size = PyObject_Size(value.get());
  if (size < 0) clear_answer_error();
  return size;
}

}  // namespace dv::core
