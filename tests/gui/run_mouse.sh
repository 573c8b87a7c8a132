#!/bin/sh
# The mouse wheel and a right-button drag sent through the X server reach the
# hall as the script's own wheel and drag commands do: both runs end with the
# hall at the same zoom and place.
#   run_mouse.sh GAME SHOTCHECK WORKDIR
set -eu
game=$1 check=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)

command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)"; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is missing (Debian package xdotool)"; exit 1; }
rm -rf "$work"
mkdir -p "$work/mouse/data" "$work/script/data"

cat > "$work/drive.sh" <<DRIVE
"$game" --data-dir data --script "$here/mouse.txt" > game.out 2> game.err &
game=\$!
i=0
while [ ! -s ready.png ] && [ \$i -lt 1200 ]; do sleep 0.05; i=\$((i + 1)); done
sleep 0.3
win=\$(xdotool search --sync --onlyvisible --name . | head -1)
xdotool mousemove --window "\$win" 1400 540
xdotool click --repeat 4 --delay 30 4
sleep 0.3
xdotool mousedown 3
xdotool mousemove_relative --sync -- -100 0
xdotool mousemove_relative --sync -- -100 0
xdotool mouseup 3
wait \$game
DRIVE

cd "$work/mouse"
SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1920x1080x24" sh "$work/drive.sh" || {
  echo "the game under the mouse ended with status $?"; cat game.out game.err; exit 1; }
cd "$work/script"
SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1920x1080x24" \
  "$game" --data-dir data --script "$here/mouse_script.txt" > game.out 2> game.err || {
  echo "the scripted game ended with status $?"; cat game.out game.err; exit 1; }
cd "$work"

. "$here/common.sh"
hall="0 170 1920 900"
expect "the mouse zoomed and moved the hall" "$check" differ mouse/ready.png mouse/mouse.png $hall 30
expect "the script's wheel and drag did the same" "$check" differ script/ready.png script/mouse.png $hall 30
expect "both leave the hall at the same zoom and place" "$check" differ mouse/mouse.png script/mouse.png $hall 0 1
exit $fail
