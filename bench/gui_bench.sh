#!/bin/sh
# What the real window costs at 1920 x 1080 under Xvfb, for SDL's software
# renderer and for the renderer the game chooses itself, in three places:
#   menu       the main menu, nothing moving
#   idle-hall  a late-game factory (16 machines) with nothing running
#   busy-hall  the same factory with 6 running contracts, coins bobbing and
#              the running-contracts panel open
# For each: the game's CPU use over 20 s (user + system time of all its
# threads, from /proc), its peak resident memory, and what --stats reports
# (drawn and skipped frames, the frames drawn only where they changed, drawn-frame
# median and p99, the first hall frame). The default renderer's peak memory is
# the game's own: the copy of the game that asks OpenGL for its rasterizer's
# name at start-up (about 75 MB for a tenth of a second) is a process of its own.
#   bench/gui_bench.sh [BUILD_DIR] [GAME]   (default build/release; built in Release if missing;
#                                            GAME: another build of the game to measure)
# RENDERERS="software default opengl" measures OpenGL as well (default: software default);
# PLACES picks among menu idle-hall busy-hall.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -x "$build/app/akkuwerk" ] || [ ! -x "$build/bench/akkuwerk-late-save" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAKK_TESTS=OFF >/dev/null
  cmake --build "$build" --target akkuwerk akkuwerk-late-save
fi
game=${2:-$build/app/akkuwerk}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/akkuwerk-late-save" busy "$work/busy"
"$build/bench/akkuwerk-late-save" idle "$work/idle"

# Canvas points (y up): "Spielen" in the menu, "Aktive Aufträge" in the
# navigation bar, "Weiter" on the notice the first finished contract brings.
cat > "$work/menu.txt" <<'SCRIPT'
wait 2400
quit
SCRIPT
cat > "$work/idle-hall.txt" <<'SCRIPT'
wait 5
tap 960 500
wait 2400
quit
SCRIPT
cat > "$work/busy-hall.txt" <<'SCRIPT'
wait 5
tap 960 500
wait 90
tap 432 80
wait 200
tap 1476 558
wait 2140
quit
SCRIPT

ticks=$(getconf CLK_TCK)
cputicks() { # utime + stime of a process, in clock ticks
  sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

for renderer in ${RENDERERS:-software default}; do
  for place in ${PLACES:-menu idle-hall busy-hall}; do
    save=idle
    [ "$place" = busy-hall ] && save=busy
    data="$work/data-$renderer-$place"
    mkdir -p "$data"
    cp "$work/$save/player.acc" "$data/"
    rm -f "$work/pid"
    (
      if [ "$renderer" = default ]; then unset SDL_RENDER_DRIVER; else export SDL_RENDER_DRIVER=$renderer; fi
      xvfb-run -a -s "-screen 0 1920x1080x24" sh -c 'echo $$ > "$1"; shift; exec "$@"' sh "$work/pid" \
        "$game" --data-dir "$data" --script "$work/$place.txt" --stats > "$work/stats" 2>/dev/null
    ) &
    runner=$!
    # Measured from 10 s in (start-up, entering the hall and its first walks are over) for 20 s.
    sleep 10
    pid=$(cat "$work/pid")
    c0=$(cputicks "$pid")
    sleep 20
    c1=$(cputicks "$pid")
    rss=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    wait "$runner"
    echo "== $renderer renderer, $place"
    awk -v c="$((c1 - c0))" -v t="$ticks" 'BEGIN {printf "cpu_percent_20s: %.1f\n", 100 * c / t / 20}'
    awk -v k="$rss" 'BEGIN {printf "peak_rss_mb: %.0f\n", k / 1024}'
    cat "$work/stats"
  done
done
