#!/usr/bin/env bash
# Installs the Debian packages Adrelo needs (only those missing) and builds it
# into build/. Sourced by run.sh and test.sh.
set -euo pipefail

ADRELO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libsqlite3-dev libgtest-dev libbenchmark-dev libphonenumber-dev libjemalloc-dev
  xvfb xauth xdg-utils poppler-utils fonts-dejavu-core fonts-droid-fallback
  qpdf libqpdf-dev cups cups-bsd printer-driver-cups-pdf
  clang clang-format clang-tidy qt6-svg-dev desktop-file-utils appstream dbus-daemon at-spi2-core
  qtkeychain-qt6-dev radicale vdirsyncer gnome-keyring dbus openssl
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

# The printing test prints into the cups-pdf queue AdreloPDF. Starts cupsd
# when it is not running and adds the queue; when that cannot be done (not
# root, no CUPS) it says so, and the test skips itself with the reason.
adrelo_prepare_cups() {
  if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
    echo "CUPS is not installed: the printing test will be skipped."
    return 0
  fi
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "cupsd is not running and this is not root: the printing test will be skipped."
      return 0
    fi
    cupsd || true
    for _ in $(seq 1 20); do
      lpstat -r 2>/dev/null | grep -q "is running" && break
      sleep 0.5
    done
  fi
  if ! lpstat -p AdreloPDF >/dev/null 2>&1; then
    timeout 30 lpadmin -p AdreloPDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd ||
      echo "The queue AdreloPDF could not be added: the printing test will be skipped."
  fi
  # Ghostscript's PostScript step loses the text of embedded TrueType fonts;
  # cairo's keeps it, so pdftotext can read what cups-pdf writes.
  timeout 30 lpadmin -p AdreloPDF -o pdftops-renderer-default=pdftocairo || true
  # A queue that refuses every job, to show that a refusal reaches the user.
  if ! lpstat -p AdreloRefuse >/dev/null 2>&1; then
    timeout 30 lpadmin -p AdreloRefuse -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd &&
      timeout 30 cupsreject -r "Adrelo test queue: refuses every job" AdreloRefuse || true
  fi
  return 0
}
