#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "Adrelo needs a display and there is none here; try: xvfb-run -a ./run.sh" >&2
  exit 1
fi
source ./setup.sh
adrelo_install_missing
adrelo_configure build
cmake --build build --target adrelo
exec ./build/src/adrelo "$@"
