#!/usr/bin/env bash
# Runs a test program as a screen reader would meet it: in a D-Bus session of
# its own with the accessibility bus started, on a private X server, with Qt's
# accessibility switched on as a screen reader would switch it on.
set -euo pipefail
if [ -z "${ADRELO_IN_BUS_SESSION:-}" ]; then
  ADRELO_IN_BUS_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 xvfb-run -a "$@"
