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
};

// Walks the list asking is_instance(num); the first true answer is returned.
// Otherwise constructs class(num, figsize, ppu, **kwargs) and appends it only
// once the constructor has returned.
core::Ref find_or_create(core::Borrowed visualizer, const FigureKind& kind, const core::BoundArguments& arguments);

}  // namespace dv::facade
