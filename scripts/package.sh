#!/usr/bin/env bash
# Builds the game in Release and makes its Debian package, akkuwerk_VERSION_ARCH.deb,
# in build/package. Install it with: sudo apt install ./build/package/akkuwerk_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DAKK_TESTS=OFF -DAKK_BENCH=OFF >/dev/null
cmake --build build/package
rm -f build/package/akkuwerk_*.deb
(cd build/package && cpack -G DEB)
ls build/package/akkuwerk_*.deb
