#!/bin/sh
# Runs a test program as nobody when run as root (file modes do not bind
# root); otherwise as it is. Its home and settings go to a folder of its own.
set -eu
if [ "$(id -u)" -ne 0 ]; then exec "$@"; fi
home=$(mktemp -d)
chown nobody "$home"
trap 'rm -rf "$home"' EXIT
setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env \
  env QT_QPA_PLATFORM=offscreen HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  XDG_RUNTIME_DIR="$home" "$@"
