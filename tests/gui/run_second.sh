#!/bin/sh
# The window carries the game's icon. A second game started on a data folder
# that a running game uses stops before it reads or writes anything: without a
# script it says so in a message box, with one on standard error, and both
# times it ends with status 1. The first game plays on and saves; once it has
# ended, the folder can be played again.
#   run_second.sh GAME WORKDIR
set -eu
game=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
command -v xdotool >/dev/null || { echo "xdotool is missing (Debian package xdotool)"; exit 1; }
command -v xwininfo >/dev/null || { echo "xwininfo is missing (Debian package x11-utils)"; exit 1; }
command -v xprop >/dev/null || { echo "xprop is missing (Debian package x11-utils)"; exit 1; }
fresh_workdir "$work"
printf 'wait 1\nquit\n' > quick.txt

cat > drive.sh <<DRIVE
SDL_RENDER_DRIVER=software "$game" --data-dir data --script "$here/second.txt" > first.out 2> first.err &
first=\$!
i=0
while [ ! -s ready.png ] && [ \$i -lt 1200 ]; do sleep 0.05; i=\$((i + 1)); done
# The first game's window carries the game's icon for the task bar (64 x 64).
win=\$(xwininfo -root -tree | grep '"Akkuwerk": ' | awk '{print \$1}' | head -1)
[ -n "\$win" ] && xprop -id "\$win" _NET_WM_ICON | head -c 200 > icon.txt

SDL_RENDER_DRIVER=software timeout 20 "$game" --data-dir data --script quick.txt > scripted.out 2> scripted.err
echo \$? > scripted.status

SDL_RENDER_DRIVER=software timeout 20 "$game" --data-dir data > boxed.out 2> boxed.err &
boxed=\$!
# The box is found by its title in the window tree, and closed with its own key.
box=""
i=0
while [ -z "\$box" ] && [ \$i -lt 200 ]; do
  box=\$(xwininfo -root -tree | grep "Akkuwerk läuft bereits" | awk '{print \$1}' | head -1)
  sleep 0.05; i=\$((i + 1))
done
echo "\$box" > box.id
[ -n "\$box" ] && xwininfo -id "\$box" | grep -q "Map State: IsViewable" && echo yes > box.viewable
[ -n "\$box" ] && xdotool windowfocus --sync "\$box" key Return || true
sleep 0.5
kill \$boxed 2>/dev/null || true
wait \$boxed
echo \$? > boxed.status
wait \$first
echo \$? > first.status
DRIVE
xvfb-run -a -s "-screen 0 1920x1080x24" sh drive.sh
# Once the first has ended, the folder is free again: this start must succeed.
play_script quick.txt

expect "the first game reached the hall" test -s ready.png
expect "its window shows the game's 64 x 64 icon" grep -q "Icon (64 x 64)" icon.txt
expect "a scripted second start ends with status 1" test "$(cat scripted.status)" = 1
expect "and says on standard error that another game runs" grep -q "another game is running" scripted.err
expect "a second start shows the message box" test -s box.viewable
expect "which closed ends it with status 1" test "$(cat boxed.status)" = 1
expect "the first game played on and ended well" test "$(cat first.status)" = 0
expect "and left its save" test -s data/player.acc
expect "neither second start left a notice of a damaged save" sh -c '! ls data | grep -q damaged'
exit $fail
