#!/bin/sh
# Reading and writing the late-game save (16 machines, 6 running contracts,
# about 40 KB) against .NET's own BinaryFormatter (Mono) on the same file, in
# alternating rounds, each side in a process of its own reading the file from
# memory (the peer of tests/peer, built here). Each round also gives the game's
# median of copying the same bytes in memory, the floor of both: the times in
# copies hold from one machine to another, the times themselves do not.
#   bench/save_vs_mono.sh [BUILD_DIR] [ROUNDS] [N]   (default build/release, 3 rounds, 2000
#                                                     reads and writes a side and round)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-3}
n=${3:-2000}
if ! command -v mcs >/dev/null 2>&1 || ! command -v mono >/dev/null 2>&1; then
  echo "mono-mcs and mono-runtime are needed (scripts/install-deps.sh --tests)" >&2
  exit 1
fi
if [ ! -x "$build/tools/akkuwerk-save" ] || [ ! -x "$build/bench/akkuwerk-late-save" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target akkuwerk-save akkuwerk-late-save
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -nologo -out:"$work/peer.exe" tests/peer/SaveDump.cs
"$build/bench/akkuwerk-late-save" busy "$work/late"
save=$work/late/player.acc
echo "file: $(wc -c < "$save") bytes; $n reads and writes a side and round"
value() { sed -n "s/^$1: //p" "$2"; }
round=1
while [ "$round" -le "$rounds" ]; do
  mono "$work/peer.exe" --bench "$save" "$n" > "$work/mono.txt"
  "$build/tools/akkuwerk-save" bench "$save" "$n" > "$work/game.txt"
  awk -v r="$round" -v mr="$(value read_us "$work/mono.txt")" -v mw="$(value write_us "$work/mono.txt")" \
    -v gr="$(value read_us "$work/game.txt")" -v gw="$(value write_us "$work/game.txt")" \
    -v c="$(value copy_us "$work/game.txt")" 'BEGIN {
      printf "round %d: mono read %.1f us, write %.1f us | game read %.2f us, write %.2f us, copy %.2f us", r, mr, mw, gr, gw, c
      printf " | against mono: read %.0fx, write %.0fx | in copies: read %.1f, write %.1f, mono read %.0f, write %.0f\n", mr / gr, mw / gw, gr / c, gw / c, mr / c, mw / c
    }'
  round=$((round + 1))
done
