#include "registry.hpp"

#include "../core/module_names.hpp"
#include "../core/objects.hpp"

namespace dv::facade {

using namespace dv::core;

Ref find_or_create(Borrowed visualizer, const FigureKind& kind, const BoundArguments& arguments) {
  Ref figures = attr(visualizer, kind.list_attribute);
  Borrowed num = arguments["num"];

  // Iterating the live list, as a for loop over it does.
  Ref iterator = Ref::steal(PyObject_GetIter(figures.get()));
  while (PyObject* raw = PyIter_Next(iterator.get())) {
    Ref figure = Ref::steal(raw);
    if (is_true(call_method(figure, "is_instance", {num}))) return figure;
  }
  if (PyErr_Occurred()) throw PythonError();

  Ref figure_class = module_name(kind.class_name);
  Ref positional = tuple({num, arguments["figsize"], arguments["ppu"]});
  Ref figure = call(figure_class, positional, arguments.var_keyword());
  call_method(figures, "append", {figure});
  return figure;
}

}  // namespace dv::facade
