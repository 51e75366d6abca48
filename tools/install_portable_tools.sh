#!/bin/sh
# The Debian tools `make portable` needs besides those of requirements-dist.txt:
# wine64, which loads the Windows build into a Windows process, and ld64.lld,
# which links the macOS bundles (zig's own Mach-O linker makes no bundles).
# Safe to run again: whatever is installed is kept.
#
#   tools/install_portable_tools.sh      # as root, or as a user who may sudo
set -eu

have_wine() { command -v wine64 >/dev/null 2>&1 || [ -x /usr/lib/wine/wine64 ]; }
have_ld64() { command -v ld64.lld >/dev/null 2>&1 || ls /usr/bin/ld64.lld-* >/dev/null 2>&1; }

if have_wine && have_ld64; then
    echo "install_portable_tools: wine64 and ld64.lld are installed"
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi
$SUDO apt-get update
packages=
have_wine || packages="wine64"
if ! have_ld64; then
    # lld 16 reads zig's macOS SDK stubs; Debian 12's default lld is 14.
    if apt-cache show lld-16 >/dev/null 2>&1; then
        packages="$packages lld-16"
    else
        packages="$packages lld"
    fi
fi
echo "install_portable_tools: installing $packages"
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $packages
