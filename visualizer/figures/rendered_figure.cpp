#include "rendered_figure.hpp"

#include "../core/access.hpp"
#include "../core/making.hpp"
#include "window_base.hpp"
#include "window_state.hpp"

namespace dv::figures {

using namespace dv::core;

void construct_rendered_figure(Borrowed cls, Borrowed figure, const char* prefix, const BoundArguments& arguments) {
  call_base_constructor(cls, figure, prefix, arguments);
  set_attr(figure, window_state::byte_provider, none());
}

std::string window_title(const char* kind, Borrowed figure) {
  return std::string(kind) + ": " + utf8(str(attr(figure, window_state::num)));
}

}  // namespace dv::figures
