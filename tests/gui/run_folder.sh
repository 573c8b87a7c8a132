#!/bin/sh
# Data folders the game cannot use, through the real start-up. A folder that
# cannot be made (a file stands at its name, or above it) stops the game with
# status 1 and, started from the desktop, a message box that names the folder
# and says what to do. A lock file that cannot be opened (a folder at its
# name) still keeps a second game off the folder: the folder itself is locked.
#   run_folder.sh GAME WORKDIR
set -eu
game=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
command -v xdotool >/dev/null || { echo "xdotool is missing (Debian package xdotool)"; exit 1; }
command -v xwininfo >/dev/null || { echo "xwininfo is missing (Debian package x11-utils)"; exit 1; }
fresh_workdir "$work"
printf 'wait 1\nquit\n' > quick.txt
printf 'not a folder' > afile
mkdir data/akkuwerk.lock

# Waits for a message box titled $1 and closes it with its own key; "yes" in
# $2.viewable when it was seen on the screen.
cat > box.sh <<'BOX'
box=""
i=0
while [ -z "$box" ] && [ $i -lt 200 ]; do
  box=$(xwininfo -root -tree | grep "\"$1\"" | awk '{print $1}' | head -1)
  sleep 0.05; i=$((i + 1))
done
[ -n "$box" ] && xwininfo -id "$box" | grep -q "Map State: IsViewable" && echo yes > "$2.viewable"
[ -n "$box" ] && xdotool windowfocus --sync "$box" key Return || true
BOX

cat > drive.sh <<DRIVE
# From the desktop, on a folder that is a file.
SDL_RENDER_DRIVER=software timeout 20 "$game" --data-dir "$PWD/afile" > file.out 2> file.err &
pid=\$!
sh box.sh "Akkuwerk kann nicht starten" file
sleep 0.5; kill \$pid 2>/dev/null || true
wait \$pid; echo \$? > file.status

# The platform's folder below a home that is a file; scripted, so no box.
env -u XDG_DATA_HOME HOME="$PWD/afile" SDL_RENDER_DRIVER=software timeout 20 "$game" --script quick.txt \
  > home.out 2> home.err
echo \$? > home.status

# Two games on a folder whose lock file is a folder.
SDL_RENDER_DRIVER=software "$game" --data-dir data --script "$here/second.txt" > first.out 2> first.err &
first=\$!
i=0
while [ ! -s ready.png ] && [ \$i -lt 1200 ]; do sleep 0.05; i=\$((i + 1)); done
SDL_RENDER_DRIVER=software timeout 20 "$game" --data-dir data --script quick.txt > scripted.out 2> scripted.err
echo \$? > scripted.status
SDL_RENDER_DRIVER=software timeout 20 "$game" --data-dir data > boxed.out 2> boxed.err &
boxed=\$!
sh box.sh "Akkuwerk läuft bereits" boxed
sleep 0.5; kill \$boxed 2>/dev/null || true
wait \$boxed; echo \$? > boxed.status
wait \$first; echo \$? > first.status
DRIVE
xvfb-run -a -s "-screen 0 1920x1080x24" sh drive.sh

expect "a folder that is a file shows the message box" test -s file.viewable
expect "... which closed ends the game with status 1" test "$(cat file.status)" = 1
expect "... and standard error names the folder and what is in the way" \
  grep -qF "Der Datenordner „$PWD/afile“, in dem Akkuwerk den Spielstand aufbewahrt, lässt sich nicht anlegen. „$PWD/afile“ ist eine Datei, kein Ordner. Benennen Sie die Datei um" file.err
expect "... in one line" test "$(grep -c '^akkuwerk: ' file.err)" = 1
expect "the platform's folder below a file ends with status 1" test "$(cat home.status)" = 1
expect "... naming the platform's folder and the file above it" \
  grep -qF "„$PWD/afile/.local/share/Akkuwerk/Akkuwerk“, in dem Akkuwerk den Spielstand aufbewahrt, lässt sich nicht anlegen. „$PWD/afile“ ist eine Datei" home.err

expect "with a folder for a lock file the first game reached the hall" test -s ready.png
expect "... and said that the folder is locked the other way" grep -q "locked the other way" first.err
expect "... a scripted second start ends with status 1" test "$(cat scripted.status)" = 1
expect "... saying that another game runs" grep -q "another game is running" scripted.err
expect "... a second start from the desktop shows the message box" test -s boxed.viewable
expect "... which closed ends it with status 1" test "$(cat boxed.status)" = 1
expect "... the first game played on and ended well" test "$(cat first.status)" = 0
expect "... and left its save" test -s data/player.acc
expect "... the lock file's folder is left as it was" test -d data/akkuwerk.lock
exit $fail
