#!/usr/bin/env bash
# Builds the game in Release and makes its Debian package, akkuwerk_VERSION_ARCH.deb,
# in build/package (the package test, CTest label "package", checks it with lintian).
# Install it with: sudo apt install ./build/package/akkuwerk_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
# Debian's build flags with all hardening: fortified functions, the stack
# protector, relocations read-only and bound at start.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DAKK_TESTS=OFF -DAKK_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build build/package
rm -f build/package/akkuwerk_*.deb
(cd build/package && cpack -G DEB)
ls build/package/akkuwerk_*.deb
