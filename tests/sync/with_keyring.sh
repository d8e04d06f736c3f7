#!/bin/sh
# Runs a test program in a D-Bus session of its own with a real Secret Service
# (gnome-keyring) whose login keyring is unlocked, in a home of its own.
set -eu
if [ -z "${ADRELO_IN_KEYRING_SESSION:-}" ]; then
  ADRELO_IN_KEYRING_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The password on stdin creates the login keyring unlocked, so no prompt is shown.
printf 'adrelo-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
"$@"
