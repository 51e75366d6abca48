/*
 * Calls the host's installer with one package name, looking up every attribute on the way afresh
 * at each call.
 */
#include "installer.hpp"

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/making.hpp"
#include "../module_names.hpp"

namespace dv::toolkit {

void install_package(const char* package) {
  using namespace dv::core;
  Ref pipapi = attr(attr(module_name(module_names::omni), "kit"), "pipapi");
  Ref install = attr(pipapi, "install");
  call(install, {text(package)});
}

}  // namespace dv::toolkit
