#!/bin/sh
# Plays the real game in a window under Xvfb and checks what it showed and saved.
#   run_gui.sh GAME SHOTCHECK SAVETOOL WORKDIR
set -eu
game=$1 check=$2 savetool=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)

. "$here/common.sh"
fresh_workdir "$work"
play_script "$here/play.txt"

for shot in menu welcome factory build floor placed; do
  expect "$shot.png shows a picture" "$check" busy "$shot.png"
done
expect "the factory replaced the main menu" "$check" differ menu.png factory.png 0 0 1920 1080 40
expect "build mode shows the tile floor" "$check" differ factory.png build.png 560 640 1680 900 30
# The machine went to the first place of column group 1 (top left of the hall).
expect "the placed machine appears in its place" "$check" differ factory.png placed.png 410 632 640 768 30
expect "an empty place further down stays as it was" "$check" differ factory.png placed.png 410 344 640 480 0 2

# A machine was placed, which writes a debug line: without --verbose it stays silent.
expect "no debug lines on standard error" sh -c "! grep -q '^\[akkuwerk\]' game.err"
expect "the save file exists" test -s data/player.acc
"$savetool" dump data/player.acc > save.txt
expect "the save holds the money after the purchase" grep -qx 'currentMoneyAmount = 13000' save.txt
expect "the save holds the placed machine" grep -q '^_UsableMachines\[0\] = (Maschine1 (0), Position(4, 3))$' save.txt
# Entered just before closing: only the save on quitting can have kept it.
expect "closing the window saved the last change" grep -qx '_MaschineBuildActive = true' save.txt
exit $fail
