// Whether anything outside a group of objects refers to one of them.
//
// The collector cannot see the references our C++ holds, so it never finds
// garbage behind them. This asks its question of one group: every reference
// to a member must come from a member (as the members' own traversal reports
// their references, read through gc.get_referents) or from one of our own
// holders. A member with more references is in use somewhere else. A
// reference this cannot see only ever makes the answer "in use".
#pragma once

#include <unordered_map>
#include <vector>

#include "reference.hpp"

namespace dv::core {

class ObjectGroup {
 public:
  // A member; adding one again changes nothing.
  void add(Borrowed member);
  // One reference to `object` that our C++ holds (member or not).
  void held_by_us(Borrowed object);
  // Whether every reference to every member comes from a member or from us.
  bool referenced_only_within() const;

 private:
  // Held while the group is asked: one reference each, counted below.
  std::vector<Ref> members_;
  // Per member, the references to it that our holders have.
  std::unordered_map<const PyObject*, Py_ssize_t> ours_;
};

// The objects `object` refers to, as its traversal reports them (a list).
Ref referents(Borrowed object);

}  // namespace dv::core
