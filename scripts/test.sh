#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test through CTest (including the fuzz run and the real window).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

# The web page, which the web tests load in a browser.
scripts/web.sh

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp

# The fuzz target needs clang's libFuzzer; it is built on its own and the test run finds it.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DAKK_FUZZ=ON -DAKK_APP=OFF -DAKK_TESTS=OFF -DAKK_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$jobs"

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAKK_SANITIZE=ON \
  -DAKK_FUZZ_DIR="$PWD/build/fuzz/fuzz" >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 600
