#!/bin/sh
# A real .NET BinaryFormatter (Mono) reads saves the game wrote, a new game
# and a game in progress, and must print the inspector's dump of each.
# Usage: run_peer.sh TOOL PEER_SOURCE_DIR WORK_DIR VECTORS_DIR
tool=$1 src=$2 work=$3 vectors=$4
if ! command -v mcs >/dev/null 2>&1 || ! command -v mono >/dev/null 2>&1; then
    echo "skipped: mono-mcs and mono-runtime are not installed"
    exit 77
fi
set -e
mkdir -p "$work"
cd "$work"
mcs -nologo -out:peer.exe "$src/SaveDump.cs"
"$tool" new new.acc
"$tool" resave "$vectors/sample.acc" progress.acc
for save in new progress; do
    "$tool" dump $save.acc > $save.ours.txt
    mono peer.exe $save.acc > $save.peer.txt
    if ! cmp -s $save.ours.txt $save.peer.txt; then
        echo "the peer reads $save.acc differently:"
        diff $save.ours.txt $save.peer.txt | head -20
        exit 1
    fi
    # What the peer's BinaryFormatter writes, our writer writes back byte for byte.
    mono peer.exe $save.acc $save.peer.acc
    "$tool" roundtrip $save.peer.acc $save.again.acc
    cmp $save.peer.acc $save.again.acc
done
# Files .NET writes in ways the game's own saves never show: each comes back
# byte for byte, dumps as the peer dumps it, and the game's save of it reads
# the same in the peer.
rm -rf variants && mkdir variants
mono peer.exe --variants progress.acc variants
for acc in variants/*.acc; do
    v=${acc%.acc}
    "$tool" roundtrip "$acc" "$v.again"
    if ! cmp "$acc" "$v.again"; then
        echo "not written back byte for byte: $acc"
        exit 1
    fi
    "$tool" dump "$acc" > "$v.ours.txt"
    mono peer.exe "$acc" > "$v.peer.txt"
    if ! cmp -s "$v.ours.txt" "$v.peer.txt"; then
        echo "read differently: $acc"
        diff "$v.ours.txt" "$v.peer.txt" | head -20
        exit 1
    fi
    "$tool" resave "$acc" "$v.game.acc"
    mono peer.exe "$v.game.acc" > "$v.game.peer.txt"
    cmp "$v.ours.txt" "$v.game.peer.txt"
done
# The timing the comparison with the game's reader and writer runs (bench/save_vs_mono.sh).
mono peer.exe --bench progress.acc 3 > bench.txt
grep -q '^read_us: [0-9.]*$' bench.txt && grep -q '^write_us: [0-9.]*$' bench.txt
cmp new.peer.txt "$vectors/empty.dump.txt"
cmp progress.peer.txt "$vectors/sample.dump.txt"
echo "peer dumps match"
