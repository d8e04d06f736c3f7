#!/usr/bin/env bash
# Installs what is missing, checks the sources, builds Adrelo with its tests
# (warnings are errors) and runs them all; then builds them again with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs
# them there.
set -euo pipefail
cd "$(dirname "$0")"
source ./setup.sh
adrelo_install_missing
./tools/format.sh
./tools/check-floors.sh
adrelo_configure build -DADRELO_TESTS=ON -DADRELO_WERROR=ON
./tools/tidy.sh
cmake --build build
adrelo_prepare_cups
(cd build && ctest --output-on-failure --timeout 600)

# The vCard and CSV readers and the round trip under libFuzzer for a few
# seconds each, from the test fixtures (copied: libFuzzer adds what it finds
# to its corpus). A fixed seed: what a run finds, the same commit finds again
# on any machine; the long run in the README looks further.
adrelo_configure build-fuzz -DADRELO_TESTS=OFF -DADRELO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz --target VCardFuzz CsvFuzz RoundTripFuzz
fuzz_corpus=$(mktemp -d)
trap 'rm -rf "$fuzz_corpus"' EXIT
for reader in VCard:vcf Csv:csv; do
  mkdir -p "$fuzz_corpus/${reader%%:*}"
  cp tests/interchange/fixtures/*."${reader##*:}" "$fuzz_corpus/${reader%%:*}/"
  ./build-fuzz/fuzz/"${reader%%:*}"Fuzz -seed=1 -max_total_time=10 -max_len=4096 -timeout=10 \
    -rss_limit_mb=1024 -artifact_prefix="$fuzz_corpus/" "$fuzz_corpus/${reader%%:*}"
done
# The round trip's first byte picks the reader: 0 vCard, 1 CSV.
mkdir -p "$fuzz_corpus/RoundTrip"
for fixture in tests/interchange/fixtures/*.vcf tests/interchange/fixtures/*.csv; do
  case "$fixture" in *.csv) first='\001' ;; *) first='\000' ;; esac
  { printf '%b' "$first"; cat "$fixture"; } >"$fuzz_corpus/RoundTrip/$(basename "$fixture")"
done
./build-fuzz/fuzz/RoundTripFuzz -seed=1 -max_total_time=10 -max_len=4096 -timeout=10 \
  -rss_limit_mb=1024 -artifact_prefix="$fuzz_corpus/" "$fuzz_corpus/RoundTrip"

# A Debug build, so that asserts hold too; the sanitizer option sets its own
# optimisation. Compiler warnings are left to the build above: GCC warns
# differently under the sanitizers' instrumentation, and not always rightly.
adrelo_build build-asan -DADRELO_TESTS=ON -DADRELO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# Leaks are looked for: Debian's Qt, fontconfig and xcb free or keep reachable
# all they allocate by the time a test program ends, so a report is ours.
# Not used: detect_stack_use_after_return (its fake stacks do not fit in the
# capped address space of the no-thread tests) and strict_string_checks
# (libxkbcommon-x11 hands strndup counted, unterminated names on Xvfb).
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure)
