#!/bin/sh
# A remembered window place that no display has never puts the window off
# screen: fenster.ini is written before the start, the window system is asked
# where the window stands, and the file the game writes at the end must be
# one it reads back on the screen. A place past what a window system keeps,
# or a file that is not the game's, counts as no file at all (the window opens
# as on a first start); a place merely off every display goes back to the
# middle of the primary one.
#   run_place.sh GAME WORKDIR
set -eu
game=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
command -v xwininfo >/dev/null || { echo "xwininfo is missing (Debian package x11-utils)"; exit 1; }
fresh_workdir "$work"
printf 'wait 20\nshot ready.png\nwait 20\nquit\n' > look.txt

# One start on the 2560 x 1440 screen with the given file; the window's place
# as the X server has it goes to CASE.place ("X Y WIDTH HEIGHT").
start() { # case, contents of fenster.ini (printf format)
  rm -rf "data-$1" && mkdir "data-$1"
  printf "$2" > "data-$1/fenster.ini"
  cat > drive.sh <<DRIVE
SDL_RENDER_DRIVER=software "$game" --data-dir "data-$1" --script look.txt > $1.out 2> $1.err &
pid=\$!
i=0
while [ ! -s ready.png ] && [ \$i -lt 1200 ]; do sleep 0.05; i=\$((i + 1)); done
xwininfo -name Akkuwerk > $1.xwininfo 2>&1 || true
wait \$pid
echo \$? > $1.status
DRIVE
  rm -f ready.png
  xvfb-run -a -s "-screen 0 2560x1440x24" sh drive.sh
  awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
       END {print x, y, w, h}' "$1.xwininfo" > "$1.place"
}

# The file the game left, as "X Y WIDTH HEIGHT FULLSCREEN".
kept() {
  awk -F= '{v[$1]=$2} END {print v["x"], v["y"], v["width"], v["height"], v["fullscreen"]}' "data-$1/fenster.ini"
}

# Wholly on the 2560 x 1440 screen.
on_screen() { # x y width height
  [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le 2560 ] && [ $(($2 + $4)) -le 1440 ]
}

start far 'x=2147483000\ny=2147483000\nwidth=1000\nheight=600\nfullscreen=0\n'
expect "a place near the integer limit starts the game" test "$(cat far.status)" = 0
expect "... and the window opens as on a first start, in the middle" test "$(cat far.place)" = "320 180 1920 1080"
expect "... and the place written at the end is that one" test "$(kept far)" = "320 180 1920 1080 0"

start off 'x=5000\ny=3000\nwidth=1000\nheight=600\nfullscreen=0\n'
expect "a place off every display starts the game" test "$(cat off.status)" = 0
expect "... with the window in the middle of the primary display" test "$(cat off.place)" = "780 420 1000 600"
expect "... and keeps it" test "$(kept off)" = "780 420 1000 600 0"

start garbage '\001\002\003 not the game'"'"'s\n'
expect "a file that is not the game's starts the game" test "$(cat garbage.status)" = 0
expect "... as on a first start" test "$(cat garbage.place)" = "320 180 1920 1080"
expect "... and is written anew" test "$(kept garbage)" = "320 180 1920 1080 0"

start kept 'x=100\ny=200\nwidth=1280\nheight=720\nfullscreen=0\n'
expect "a place on the display is where the window opens" test "$(cat kept.place)" = "100 200 1280 720"
for c in far off garbage kept; do
  set -- $(cat $c.place)
  expect "$c: the window stood on the screen" on_screen "${1:--1}" "${2:--1}" "${3:-0}" "${4:-0}"
done
exit $fail
