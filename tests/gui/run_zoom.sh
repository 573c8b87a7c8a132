#!/bin/sh
# Zooms and pans the factory hall in the real window under Xvfb, places a
# machine on a zoomed tile, sets a volume by dragging, resets the progress, and
# checks the screenshots and both save files.
#   run_zoom.sh GAME SHOTCHECK SAVETOOL WORKDIR
set -eu
game=$1 check=$2 savetool=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)

. "$here/common.sh"
fresh_workdir "$work"
play_script "$here/zoom.txt"

for shot in factory zoomin readout readoff panned zfloor zplaced zout hall pinched opened options confirm reset; do
  expect "$shot.png shows a picture" "$check" busy "$shot.png"
done
hall="300 300 1700 900"
expect "the pinch enlarged the hall" "$check" differ factory.png zoomin.png $hall 30
# The readout sits at the top left, below the bar.
expect "F3 shows the debug readout" "$check" differ zoomin.png readout.png 20 870 140 930 5
expect "F3 again puts it away" "$check" differ zoomin.png readoff.png 20 870 140 930 0 0.5
expect "one finger moved the enlarged hall" "$check" differ zoomin.png panned.png $hall 20
# Tile (14, 4) stands at 1588 657 on the zoomed floor: the machine covers it
# and, twice as large as unzoomed, reaches 250 pixels to its right.
expect "the machine lies on the tapped tile" "$check" differ zfloor.png zplaced.png 1400 580 1780 740 50
expect "the machine is drawn zoomed" "$check" differ zfloor.png zplaced.png 1800 620 1860 700 50
expect "tiles away from it stay as they were" "$check" differ zfloor.png zplaced.png 880 290 940 350 0 2
expect "the wheel zoomed the floor out" "$check" differ zplaced.png zout.png 560 228 1680 900 30
# The machine stands at 990..1220 x 488..624 in the unzoomed hall. Its view,
# once open, covers the middle of the screen and dims the bar: had the pinch
# opened it, the tap after it would change neither.
expect "the pinch over the machine enlarged the hall" "$check" differ hall.png pinched.png $hall 30
expect "the pinch opened no panel, the tap after it did" "$check" differ pinched.png opened.png $hall 30
expect "... and dimmed the bar" "$check" differ pinched.png opened.png 120 990 270 1050 5
expect "the reset asks first" "$check" differ options.png confirm.png 560 300 1360 780 20
expect "after the reset the hall is empty and unzoomed again" "$check" differ factory.png reset.png $hall 0 3
expect "after the reset the money is new" "$check" differ factory.png reset.png 120 990 270 1050 5

dump() { "$savetool" dump "$1" > "$2" && echo "$2 written"; }
expect "the save file exists" dump data/player.acc save.txt
expect "the game before the reset is kept" dump data/player.acc.before-reset before.txt
expect "the kept game has the machine on tile (14, 4)" \
  grep -q '^_UsableMachines\[0\] = (Maschine1 (0), Position(14, 4))$' before.txt
# Where the floor image stands with the hall unzoomed: the top-left corner of tile (14, 4).
expect "the kept game holds its unzoomed place" grep -qx 'MachinepanelInfoByMachineInfo{0}.value.xPosition = 1344' before.txt
expect "... in both directions" grep -qx 'MachinepanelInfoByMachineInfo{0}.value.yPosition = 676' before.txt
expect "the kept game has the money before the reset" grep -qx 'currentMoneyAmount = 13000' before.txt
expect "the save holds the reset money" grep -qx 'currentMoneyAmount = 50000' save.txt
expect "the save holds no machine" sh -c "! grep -q '^_UsableMachines\[0\]' save.txt"
volume_half() { awk -F' = ' '$1 == "_MusicVolume" { ok = ($2 > 0.49 && $2 < 0.51) } END { exit !ok }' "$1"; }
expect "dragging the slider set the music to half" volume_half before.txt
expect "the volume survived the reset" volume_half save.txt
exit $fail
