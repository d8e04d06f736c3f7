#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/ and runs them; installs
# nothing (libbenchmark-dev comes with ../setup.sh). Generated address books
# are kept in build-bench/bench-data/. Extra arguments go to the benchmark,
# e.g. --sizes=1000,10000 or --benchmark_filter=search.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DADRELO_BENCH=ON -DADRELO_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target adrelo_bench adrelo_generate adrelo_window_start adrelo_preview_bench adrelo_bench_interchange adrelo_book_bench adrelo_sync_bench
./build-bench/bench/adrelo_bench "$@"
# The same start-up with the real windows shown (offscreen).
sizes=$(printf '%s\n' "$@" | grep -- '^--sizes=' || true)
./build-bench/bench/adrelo_window_start $sizes
# The print preview's pages.
./build-bench/bench/adrelo_preview_bench
# Import and export of 100,000 contacts.
./build-bench/bench/adrelo_bench_interchange
# The address book print, on the 10,000 and 100,000 books unless sizes are given.
./build-bench/bench/adrelo_book_bench $sizes
# Sync with a local Radicale holding 10,000 cards (its storage is kept in bench-data/).
./build-bench/bench/adrelo_sync_bench
