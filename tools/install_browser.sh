#!/bin/sh
# What the live view's browser tests need: Debian's chromium, and
# websocket-client in the current Python environment (they drive the browser
# over the DevTools protocol). Safe to run again: whatever is there is kept.
#
#   tools/install_browser.sh            # as root, with the test venv active
#   PYTHON=.venv/bin/python tools/install_browser.sh
set -eu

PYTHON="${PYTHON:-python3}"

if command -v chromium >/dev/null 2>&1; then
    echo "install_browser: chromium is installed ($(command -v chromium))"
else
    if [ "$(id -u)" -ne 0 ]; then
        SUDO=sudo
    else
        SUDO=
    fi
    echo "install_browser: installing chromium"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends chromium
fi

if "$PYTHON" -c "import websocket" >/dev/null 2>&1; then
    echo "install_browser: websocket-client is installed"
else
    echo "install_browser: installing websocket-client"
    "$PYTHON" -m pip install --quiet "websocket-client>=1.6"
fi
