#!/bin/sh
# Frame rate and start-up of the real window at 1920 x 1080 under Xvfb with
# the software renderer: the factory hall with the glossary panel open.
#   bench/gui_bench.sh [BUILD_DIR]   (default build/release; built in Release if missing)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -x "$build/app/akkuwerk" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAKK_TESTS=OFF -DAKK_BENCH=OFF >/dev/null
  cmake --build "$build" --target akkuwerk
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/bench.txt" <<'SCRIPT'
wait 5
tap 960 410     # "Spielen"
wait 60
tap 1752 80     # "Glossar": a large panel over the hall
wait 600
quit
SCRIPT
for run in 1 2 3; do
  echo "run $run:"
  SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$build/app/akkuwerk" --data-dir "$work/data$run" --script "$work/bench.txt" --stats 2>/dev/null
done
