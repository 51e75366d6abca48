// Answering for one of our own methods without calling it.
//
// A walk that would call `instance.<method>(...)` on many instances may read
// the one attribute the method reads instead, where that is sure to be what
// the call would do: the instance's class is one of ours, unchanged where it
// matters (the plain attribute lookup, `<method>` still our descriptor, no
// class attribute `<state>`), and the instance's own __dict__ neither hides
// the method nor lacks `<state>`. Anything else is left to the call.
//
// What is learnt of a class is kept until `forget()`: a walk calls it after
// anything that may have run Python code (which may change a class).
#pragma once

#include "interned_names.hpp"
#include "reference.hpp"

namespace dv::core {

class OwnMethodCheck {
 public:
  // `classes`: a tuple of the classes that may make up an instance's class
  // (with `object`); `descriptor`: our method as the class holds it.
  OwnMethodCheck(Borrowed classes, Borrowed descriptor, const InternedName& method, const InternedName& state)
      : classes_(classes), descriptor_(descriptor), method_(method), state_(state) {}

  // instance.<state>, read from its __dict__, where instance.<method> is our
  // method bound to it; an empty Ref where the method must be called.
  Ref own_state(Borrowed instance);

  void forget() { known_class_ = nullptr; }

 private:
  bool is_plain_class(PyTypeObject* cls) const;
  bool is_one_of_ours(PyObject* cls) const;

  Borrowed classes_;
  Borrowed descriptor_;
  const InternedName& method_;
  const InternedName& state_;
  PyTypeObject* known_class_ = nullptr;
};

}  // namespace dv::core
