#!/usr/bin/env bash
# Installs what is missing, builds Adrelo with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")"
source ./setup.sh
adrelo_install_missing
./tools/format.sh
adrelo_build build -DADRELO_TESTS=ON
adrelo_prepare_cups
cd build
ctest --output-on-failure --timeout 600
