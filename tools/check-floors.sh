#!/usr/bin/env bash
# Fails, naming file:line, when a source under src/ includes a folder above its
# floor. Floors, from the bottom: store/, contacts/, widgets/, the subsystems,
# app/. A folder includes its own floor and those below; subsystems share a
# floor but never include one another, save the sideways includes below.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A floor=(
    [store]=0
    [contacts]=1
    [widgets]=2
    [editing]=3 [columns]=3 [actions]=3 [printing]=3
    [reminders]=3 [about]=3 [interchange]=3 [sync]=3
    [app]=4
)

# Sideways includes between subsystems that are allowed for now, one a line:
# "including-folder included/Header.h". Each is something that belongs lower;
# an entry nothing needs any more fails the check, so the list only shrinks.
sideways=(
    "about actions/DesktopLinkOpener.h"
    # Sync reads and writes cards with interchange's vCard logic (no windows);
    # that logic belongs on a floor below both.
    "sync interchange/CardMapper.h"
    "sync interchange/ContactExport.h"
    "sync interchange/ContactRecord.h"
    "sync interchange/VCardReader.h"
)

declare -A sideways_used=()
is_sideways() {
    local entry
    for entry in "${sideways[@]}"; do
        if [ "$entry" = "$1 $2" ]; then
            sideways_used[$entry]=1
            return 0
        fi
    done
    return 1
}

failed=0
fail() {
    echo "$1: $2" >&2
    failed=1
}

for dir in src/*/; do
    dir=${dir#src/}
    dir=${dir%/}
    if [ -z "${floor[$dir]+set}" ]; then
        fail "src/$dir" "folder on no floor: add it to tools/check-floors.sh"
    fi
done

while IFS= read -r hit; do
    [[ $hit =~ ^(src/([^/]+)/[^:]+):([0-9]+):[^\"]*\"([^\"]*)\" ]] || continue
    file=${BASH_REMATCH[1]}
    from=${BASH_REMATCH[2]}
    line=${BASH_REMATCH[3]}
    included=${BASH_REMATCH[4]}
    [ -n "${floor[$from]+set}" ] || continue
    case "$included" in
    */*) to=${included%%/*} ;;
    *) continue ;; # beside the including file
    esac
    if [ -z "${floor[$to]+set}" ]; then
        fail "$file:$line" "includes \"$included\", which is on no floor"
    elif [ "$to" = "$from" ] || [ "${floor[$to]}" -lt "${floor[$from]}" ]; then
        continue
    elif [ "${floor[$to]}" -eq "${floor[$from]}" ] && is_sideways "$from" "$included"; then
        continue
    elif [ "${floor[$to]}" -eq "${floor[$from]}" ]; then
        fail "$file:$line" "$from/ includes \"$included\" from the subsystem $to/"
    else
        fail "$file:$line" "$from/ includes \"$included\" from the floor above it"
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src --include='*.h' --include='*.cpp' | sort)

for entry in "${sideways[@]}"; do
    [ -n "${sideways_used[$entry]+set}" ] ||
        fail tools/check-floors.sh "the sideways include \"$entry\" is no longer made: remove it"
done

if [ "$failed" -ne 0 ]; then
    echo "Include floors broken: see the layout in README.md" >&2
    exit 1
fi
