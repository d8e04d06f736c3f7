#!/usr/bin/env bash
# Installs what is missing, builds Adrelo and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source ./setup.sh
adrelo_install_missing
adrelo_build build
exec ./build/src/adrelo "$@"
