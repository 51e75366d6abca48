#!/bin/sh
# The Debian tools `make portable` needs besides those of requirements-dist.txt:
# wine64, which runs the Windows build in a Windows process (a stub loader and
# python.org's own interpreter); ld64.lld, which links the macOS bundles (zig's
# own Mach-O linker makes no bundles); mmdebstrap, which unpacks Debian's arm64
# python3, numpy and matplotlib into a folder, and qemu-user-static, which runs
# them; g++-aarch64-linux-gnu, which builds the aarch64 module as the
# release wheel is built, with GCC. qemu's aarch64 handler is then registered with the kernel's
# binfmt_misc, so that an arm64 program started in that folder (python3 and
# every interpreter a test starts) runs under qemu: nothing else registers it
# where no init system runs. Safe to run again: whatever is installed or
# registered is kept.
#
#   tools/install_portable_tools.sh      # as root, or as a user who may sudo
set -eu

BINFMT=/proc/sys/fs/binfmt_misc
QEMU=/usr/bin/qemu-aarch64-static

have_wine() { command -v wine64 >/dev/null 2>&1 || [ -x /usr/lib/wine/wine64 ]; }
have_ld64() { command -v ld64.lld >/dev/null 2>&1 || ls /usr/bin/ld64.lld-* >/dev/null 2>&1; }
have_mmdebstrap() { command -v mmdebstrap >/dev/null 2>&1; }
have_qemu() { [ -x "$QEMU" ]; }
have_cross_gcc() { command -v aarch64-linux-gnu-g++ >/dev/null 2>&1; }
registered() { [ -e "$BINFMT/qemu-aarch64" ] && grep -q '^enabled' "$BINFMT/qemu-aarch64"; }

if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi

if have_wine && have_ld64 && have_mmdebstrap && have_qemu && have_cross_gcc; then
    echo "install_portable_tools: wine64, ld64.lld, mmdebstrap, qemu-user-static and g++-aarch64-linux-gnu are installed"
else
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
    have_mmdebstrap || packages="$packages mmdebstrap"
    have_qemu || packages="$packages qemu-user-static"
    have_cross_gcc || packages="$packages g++-aarch64-linux-gnu"
    echo "install_portable_tools: installing $packages"
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $packages
fi

if registered; then
    echo "install_portable_tools: qemu's aarch64 handler is registered"
    exit 0
fi
[ -e "$BINFMT/register" ] || $SUDO mount -t binfmt_misc binfmt_misc "$BINFMT"
[ -e "$BINFMT/qemu-aarch64" ] && echo 1 | $SUDO tee "$BINFMT/qemu-aarch64" >/dev/null
if ! registered; then
    # The ELF header of an aarch64 executable, as qemu's own qemu-binfmt-conf.sh
    # gives it. F opens qemu now, so that it runs inside a chroot that lacks it;
    # O and C pass the program's file and its set-user-ID rights as they are.
    magic='\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00'
    mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    printf '%s\n' ":qemu-aarch64:M::$magic:$mask:$QEMU:OCF" | $SUDO tee "$BINFMT/register" >/dev/null
fi
registered
echo "install_portable_tools: registered qemu's aarch64 handler in $BINFMT"
