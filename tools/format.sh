#!/usr/bin/env bash
# Checks that every C++ source under src/, tests/ and bench/ is formatted as
# the checked-in .clang-format says; with --fix, formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)

if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "Formatting drift: run ./tools/format.sh --fix" >&2
  exit 1
fi
