#include "object_group.hpp"

#include "access.hpp"

namespace dv::core {
namespace {

// gc.get_referents, looked up once for the life of the process.
Borrowed get_referents() {
  static Kept function;
  if (function.get() == nullptr) function.reset(attr(import_module("gc"), "get_referents"));
  return function;
}

}  // namespace

void ObjectGroup::add(Borrowed member) {
  if (ours_.emplace(member.get(), 0).second) members_.push_back(member.ref());
}

void ObjectGroup::held_by_us(Borrowed object) {
  const auto member = ours_.find(object.get());
  if (member != ours_.end()) ++member->second;
  // A reference to an object outside the group says nothing about the group.
}

bool ObjectGroup::referenced_only_within() const {
  std::unordered_map<const PyObject*, Py_ssize_t> explained = ours_;
  {
    // The tuple of members and the list of what they refer to hold
    // references of their own: both are gone before the counts are read.
    Ref arguments = Ref::steal(PyTuple_New(static_cast<Py_ssize_t>(members_.size())));
    for (size_t index = 0; index < members_.size(); ++index)
      PyTuple_SetItem(arguments.get(), static_cast<Py_ssize_t>(index), Ref(members_[index]).release());
    Ref found = call(get_referents(), arguments);
    const Py_ssize_t count = PyList_Size(found.get());
    for (Py_ssize_t index = 0; index < count; ++index) {
      const auto member = explained.find(PyList_GetItem(found.get(), index));
      if (member != explained.end()) ++member->second;
    }
  }
  // Each member also has the one reference members_ holds.
  for (const Ref& member : members_)
    if (Py_REFCNT(member.get()) != explained.at(member.get()) + 1) return false;
  return true;
}

Ref referents(Borrowed object) { return call(get_referents(), {object}); }

}  // namespace dv::core
