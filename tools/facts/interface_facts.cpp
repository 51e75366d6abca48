// The module's interface as its own tables declare it, written as JSON: the
// classes' methods with the types of their parameters and of what they
// return, the state attributes, the chart tables, the chart options and the
// picture limits. Built beside the module from the very same objects (the
// `interface_facts` target of CMakeLists.txt, never installed) and read by
// tools/interface_facts.py: the type stub, its docstrings and the tests take
// these facts from compiled code, never from the sources' text.
//
// Nothing here runs Python code: the tables are constants, and a class's
// method table is only made, never attached.
#include <cstddef>
#include <string>
#include <string_view>

#include "../../visualizer/core/classes.hpp"
#include "../../visualizer/facade/visualizer.hpp"
#include "../../visualizer/facade/visualizer_state.hpp"
#include "../../visualizer/figures/chart_names.hpp"
#include "../../visualizer/figures/chart_options.hpp"
#include "../../visualizer/figures/figure.hpp"
#include "../../visualizer/figures/figure3d.hpp"
#include "../../visualizer/figures/picture_limits.hpp"
#include "../../visualizer/figures/window_base.hpp"
#include "../../visualizer/figures/window_state.hpp"
#include "../../visualizer/native/native_figure.hpp"
#include "../../visualizer/native/native_plot.hpp"
#include "../../visualizer/native/panel_state.hpp"

namespace {

using dv::core::ClassDefinition;
using dv::core::Parameter;
using dv::core::ParameterList;
using dv::core::StateName;

// The classes the module binds, in the order its start-up makes them.
const ClassDefinition* const kClasses[] = {
    &dv::figures::window_base_class, &dv::figures::figure_class,       &dv::figures::figure3d_class,
    &dv::native::native_plot_class,  &dv::native::native_figure_class, &dv::facade::visualizer_class,
};

class Json {
 public:
  Json& text(std::string_view value) {
    out_ += '"';
    for (const char c : value) {
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += c;
      } else if (c == '\n') {
        out_ += "\\n";
      } else {
        out_ += c;
      }
    }
    out_ += '"';
    return *this;
  }
  Json& text_or_null(const char* value) {
    if (value == nullptr) return raw("null");
    return text(value);
  }
  Json& raw(std::string_view value) {
    out_ += value;
    return *this;
  }
  Json& key(std::string_view name) { return text(name).raw(": "); }
  Json& number(long value) { return raw(std::to_string(value)); }
  const std::string& result() const { return out_; }

 private:
  std::string out_;
};

// A list of the items `write` writes, comma-separated.
template <typename Items, typename Write>
void list(Json& json, const Items& items, Write write) {
  json.raw("[");
  bool first = true;
  for (const auto& item : items) {
    if (!first) json.raw(", ");
    first = false;
    write(item);
  }
  json.raw("]");
}

void parameters(Json& json, const dv::core::SignatureShape& shape) {
  json.raw("{");
  bool first = true;
  for (const ParameterList* kind : {&shape.positional, &shape.keyword_only}) {
    for (const Parameter& parameter : *kind) {
      if (!first) json.raw(", ");
      first = false;
      json.key(parameter.name).text_or_null(parameter.type);
    }
  }
  json.raw("}");
}

void classes(Json& json) {
  json.raw("{");
  bool first_class = true;
  for (const ClassDefinition* cls : kClasses) {
    if (!first_class) json.raw(", ");
    first_class = false;
    json.key(cls->qualname()).raw("{").key("doc").text_or_null(cls->doc()).raw(", ").key("methods");
    list(json, cls->declared_methods(), [&](const dv::core::Method& method) {
      json.raw("{").key("name").text(method.name).raw(", ").key("parameters");
      parameters(json, method.signature->shape());
      json.raw(", ").key("returns").text_or_null(method.signature->returns());
      json.raw(", ").key("has_doc").raw(method.prose == nullptr ? "false" : "true").raw("}");
    });
    json.raw("}");
  }
  json.raw("}");
}

void state(Json& json) {
  json.raw("[");
  bool first = true;
  auto add = [&](const auto& listed) {
    for (const StateName* name : listed) {
      if (!first) json.raw(", ");
      first = false;
      json.raw("[").text(name->text()).raw(", ").text(name->type).raw(", ").text(name->classes).raw("]");
    }
  };
  add(dv::figures::window_state::listed);
  add(dv::native::panel_state::listed);
  add(dv::facade::visualizer_state::listed);
  json.raw("]");
}

template <typename Table>
void shortcuts(Json& json, const char* key, const Table& table) {
  json.key(key);
  list(json, table, [&](const dv::figures::ShortcutName& entry) {
    json.raw("[").text(entry.name).raw(", ").text(entry.chart).raw("]");
  });
}

void option(Json& json, const dv::figures::ChartOption& entry) {
  json.raw("{").key("name").text(entry.name).raw(", ").key("type").text(entry.stub_type);
  json.raw(", ").key("three_d_only").raw(entry.three_d_only ? "true" : "false");
  json.raw(", ").key("doc").text(entry.doc).raw("}");
}

std::string facts() {
  Json json;
  json.raw("{").key("classes");
  classes(json);
  json.raw(", ").key("state");
  state(json);
  json.raw(", ");
  shortcuts(json, "figure_shortcuts", dv::figures::figure_shortcuts);
  json.raw(", ");
  shortcuts(json, "figure3d_shortcuts", dv::figures::figure3d_shortcuts);
  json.raw(", ").key("charts_3d");
  list(json, dv::figures::charts_3d, [&](const dv::figures::Chart3DName& entry) {
    json.raw("[").text(entry.chart).raw(", ").text(entry.name_3d).raw("]");
  });
  json.raw(", ").key("chart_options");
  list(json, dv::figures::chart_options, [&](const dv::figures::ChartOption& entry) { option(json, entry); });
  json.raw(", ").key("aspect_option");
  option(json, dv::figures::aspect_option);
  json.raw(", ").key("picture_limits").raw("{").key("longest_side").number(dv::figures::kLongestSide);
  json.raw(", ").key("most_pixels").number(dv::figures::kMostPixels).raw("}");
  json.raw("}");
  return json.result();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* data_visualizer_interface_facts() {
  static const std::string* written = new std::string(facts());
  return written->c_str();
}
