#!/bin/sh
# Frames that draw only what changed show the same picture as frames drawn in
# full, a window resized from outside is drawn anew at once, and so is the part
# of it that another window covered: the X server shows the picture again.
#   run_redraw.sh GAME SHOTCHECK TESTS WORKDIR
set -eu
game=$1 check=$2 tests=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)

. "$here/common.sh"
command -v xdotool >/dev/null || { echo "xdotool is missing (Debian package xdotool)"; exit 1; }
command -v xwd >/dev/null || { echo "xwd and xlogo are missing (Debian package x11-apps)"; exit 1; }
fresh_workdir "$work"
AKK_LATE_GAME_DIR="$work/data" "$tests" --gtest_filter='LateGameStage.*' > stage.out || {
  cat stage.out
  exit 1
}

cat > drive.sh <<DRIVE
"$game" --data-dir data --script "$here/redraw.txt" --stats > game.out 2> game.err &
game=\$!
i=0
while [ ! -s ready.png ] && [ \$i -lt 1200 ]; do sleep 0.05; i=\$((i + 1)); done
win=\$(xdotool search --sync --onlyvisible --name . | head -1)
xdotool windowsize --sync "\$win" 1280 720
while [ ! -s cover.png ] && [ \$i -lt 2400 ]; do sleep 0.05; i=\$((i + 1)); done
eval \$(xdotool getwindowgeometry --shell "\$win")
xlogo -geometry 600x80+\$((X + 100))+\$((Y + HEIGHT - 90)) 2> /dev/null &
cover=\$!
xdotool search --sync --onlyvisible --class xlogo > /dev/null
sleep 0.3
xwd -id "\$win" -silent > covered.xwd
kill \$cover
sleep 1
xwd -id "\$win" -silent > uncovered.xwd
wait \$game
DRIVE
SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1920x1080x24" sh drive.sh || {
  echo "the game ended with status $?"; cat game.out game.err; exit 1; }

in_part() { awk '$1 == "drawn_in_part_frames:" { n = $2 } END { exit !(n >= 300) }' game.out; }
expect "most frames drew only the places that changed" in_part
for shot in walk walk2 zoom zoom2 unzoom running notice coins resized; do
  expect "$shot.png shows a picture" "$check" busy "$shot.png"
  expect "$shot.png is the picture drawn in full" cmp "$shot.png" "$shot-whole.png"
done
expect "the walkers moved between the first two shots" "$check" differ walk.png walk2.png 0 170 1920 900 0.05
expect "the zoom changed the hall" "$check" differ walk2.png zoom.png 0 170 1920 900 20
expect "the coins changed the hall" "$check" differ unzoom.png coins.png 0 170 1920 900 0.05
expect "the resized window is 1280 x 720" sh -c "'$check' busy resized.png | grep -q ': 1280x720,'"
nav="0 0 1920 170"
expect "the other window covered the navigation bar" "$check" differ covered.xwd uncovered.png $nav 10
expect "uncovered, the X server shows the bar again" "$check" differ uncovered.xwd uncovered.png $nav 0 0.5
exit $fail
