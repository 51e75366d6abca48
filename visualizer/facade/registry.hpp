// The figure registry: find a figure of one kind by identifier, or create,
// remember and return it. One algorithm for the three (list, class) pairs.
#pragma once

#include "../core/arguments.hpp"
#include "../core/interned_names.hpp"
#include "../core/reference.hpp"

namespace dv::facade {

struct FigureKind {
  const core::InternedName& list_attribute;  // "_figures"
  const core::InternedName& class_name;      // "Figure": the module name, looked up at each call
  const char* finder;                        // "figure": the finder's name, for its warnings
};

// Walks the list asking is_instance(num); the first true answer is returned.
// Otherwise constructs class(num, figsize, ppu, **kwargs) and appends it only
// once the constructor has returned. A figure found keeps its size: a
// figsize, ppu or further keyword given for it is named in a UserWarning.
core::Ref find_or_create(core::Borrowed visualizer, const FigureKind& kind, const core::BoundArguments& arguments);

// The list a finder keeps its figures in, as it was before a finder call:
// what tells a figure that call made from one it found.
struct KeptBefore {
  core::Ref list;         // empty when the Visualizer has no such list
  Py_ssize_t count = -1;  // its length, or -1 when it has none
};
KeptBefore kept_before(core::Borrowed visualizer, const core::InternedName& list_attribute);

// Takes `figure` out of the list again and destroys its window, when the
// finder call after `before` made it and appended it last; a figure that
// was kept already is left as it is. An empty `figure` (a finder call that
// did not return) is the figure the list grew by, if it grew by one.
void forget_made_figure(core::Borrowed visualizer, const core::InternedName& list_attribute, const KeptBefore& before,
                        core::Borrowed figure);

}  // namespace dv::facade
