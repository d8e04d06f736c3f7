#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over every source under src/
# (or over the files given), two at a time, with the compile commands of a
# configured build folder (build/ unless ADRELO_TIDY_BUILD names another).
# Any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ADRELO_TIDY_BUILD:-build}
if [ ! -f "$build/compile_commands.json" ]; then
    echo "No $build/compile_commands.json: configure $build/ first" >&2
    exit 1
fi

tidy=$(command -v clang-tidy || command -v clang-tidy-14 || true)
if [ -z "$tidy" ]; then
    echo "clang-tidy is not installed" >&2
    exit 1
fi

if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(find src -name '*.cpp' | sort)
fi

# clang-tidy counts the warnings it hid in other people's headers; only what
# it shows is of interest. xargs answers 123 when any clang-tidy found something.
set +e
printf '%s\n' "${files[@]}" |
    xargs -P "${ADRELO_TIDY_JOBS:-2}" -n 1 "$tidy" -p "$build" --quiet 2>&1 |
    grep -v '^[0-9]* warnings\? generated\.$'
status=("${PIPESTATUS[@]}")
set -e
if [ "${status[1]}" -ne 0 ]; then
    echo "clang-tidy found something: see above" >&2
    exit 1
fi
