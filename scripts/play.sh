#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DAKK_TESTS=OFF -DAKK_BENCH=OFF >/dev/null
cmake --build build/release --target akkuwerk
exec build/release/app/akkuwerk "$@"
