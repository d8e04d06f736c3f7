#!/usr/bin/env bash
# Installs the Debian packages Adrelo needs (only those missing) and builds it
# into build/. Sourced by run.sh and test.sh.
set -euo pipefail

ADRELO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libsqlite3-dev libgtest-dev libbenchmark-dev
  xvfb xauth xdg-utils poppler-utils fonts-dejavu-core fonts-droid-fallback
  clang-format qt6-svg-dev desktop-file-utils appstream
)

adrelo_install_missing() {
  local missing=()
  for p in "${ADRELO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

adrelo_configure() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

adrelo_build() {
  adrelo_configure "$@"
  cmake --build "$1"
}
