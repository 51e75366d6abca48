#include "byte_samples.hpp"

namespace dv::core {

ByteView view_of(Borrowed bytes) {
  char* data = PyBytes_AsString(bytes.get());
  if (data == nullptr) throw PythonError();
  return {reinterpret_cast<const unsigned char*>(data), static_cast<std::size_t>(PyBytes_Size(bytes.get()))};
}

Ref list_of_samples(Borrowed bytes) { return Ref::steal(PySequence_List(bytes.get())); }

Ref uninitialised_bytes(std::size_t size) {
  return Ref::steal(PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(size)));
}

// A bytes object may be written only while no one else holds it: the one
// just made by uninitialised_bytes.
unsigned char* writable_samples(Borrowed fresh_bytes) {
  char* data = PyBytes_AsString(fresh_bytes.get());
  if (data == nullptr) throw PythonError();
  return reinterpret_cast<unsigned char*>(data);
}

}  // namespace dv::core
