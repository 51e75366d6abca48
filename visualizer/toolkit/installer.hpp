// The host's package installer, reached as omni.kit.pipapi.install through
// attribute access on the bound `omni` package (the host has it loaded; the
// module never imports it).
#pragma once

namespace dv::toolkit {

// omni.kit.pipapi.install(package); the result is ignored.
void install_package(const char* package);

}  // namespace dv::toolkit
