#!/usr/bin/env bash
# Installs the build into a temporary prefix and validates what the desktop
# reads there: the launcher, the metainfo and the icons they name.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
id=org.adrelo.Adrelo
launcher="$share/applications/$id.desktop"

desktop-file-validate "$launcher"
appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The launcher starts the installed program and names the installed icon.
exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$launcher")"
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
icon_name="$(sed -n 's/^Icon=//p' "$launcher")"
[ "$icon_name" = "$id" ] || fail "Icon=$icon_name is not the application id"
[ -s "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

# Each PNG has the size of the folder it sits in (width and height are the
# big-endian words at bytes 16 and 20 of the file).
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -s "$png" ] || fail "no ${size}x${size} icon"
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$png is ${width}x${height}"
done
echo "installed desktop files are valid"
