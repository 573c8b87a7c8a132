#!/bin/sh
# What the WebAssembly page costs in headless Chromium (Debian's, WebGL through
# SwiftShader), served from 127.0.0.1:
#   load       navigation to the first presented frame of the menu, fresh profile each time (median of 5)
#   transfer   the .wasm, .js and .data as a gzip-serving web server sends them
#   busy hall  a late-game factory (16 machines, 6 running contracts) with the
#              running-contracts panel open: the page's main-thread time per frame, median and p99
#   idle hall  the same factory with nothing running: the share of frames that draw nothing
#   autosave   the longest frame that saved
# The late-game saves come from akkuwerk-late-save of the desktop build and go
# into the page's store in the browser (IndexedDB) before the page loads.
# Beside the page's own frame times (the game's work in a frame) the busy and
# idle halls print the browser's main-thread task time per frame (DevTools
# Performance metrics: the game, the page's script and the browser's own work).
#   bench/web_bench.sh [SITE] [BUILD_DIR]   (default build/web/site, built by scripts/web.sh when missing;
#                                            BUILD_DIR: default build/release, built in Release if missing)
# MEASURE_SECONDS (default 20) sets how long each hall is measured, LOADS (default 5) the number of page loads.
set -eu
cd "$(dirname "$0")/.."
site=${1:-build/web/site}
build=${2:-build/release}
[ -f "$site/index.html" ] || scripts/web.sh
if [ ! -x "$build/bench/akkuwerk-late-save" ] || [ ! -x "$build/tools/akkuwerk-save" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target akkuwerk-late-save akkuwerk-save
fi
tests/web/install.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/akkuwerk-late-save" busy "$work/busy"
"$build/bench/akkuwerk-late-save" idle "$work/idle"
AKK_SAVE_TOOL="$build/tools/akkuwerk-save" AKK_WEB_WORK="$work" \
  node tests/web/bench.mjs "$site" "$work/busy/player.acc" "$work/idle/player.acc"
