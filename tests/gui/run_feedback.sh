#!/bin/sh
# Plays the first steps of a new game in a window under Xvfb and checks by
# pixels what answered the player; then the links with an opener that opens;
# then the window's fullscreen state from one start to the next. The opener
# is a stub first on the search path, one that fails and one that records,
# whatever the machine has installed.
#   run_feedback.sh GAME SHOTCHECK WORKDIR
set -eu
game=$1 check=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)

command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)"; exit 1; }
rm -rf "$work"
mkdir -p "$work/data" "$work/window"
cd "$work"

play() { # screen, data directory, script
  SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 $1x24" "$game" --data-dir "$2" --script "$3" \
    > game.out 2> game.err || { echo "the game ended with status $?"; cat game.out game.err; exit 1; }
}

. "$here/common.sh"
stub_opener fails

play 1920x1080 "$work/data" "$here/feedback.txt"
# The error card in the middle of the screen.
expect "erase with nothing carried shows a message" "$check" differ build.png erase.png 660 300 1260 760 40
# The outline around the chosen card (its frame only, so a small share).
expect "the carried machine's card is outlined" "$check" differ build.png carry.png 50 720 490 920 4
# It rises over the machine itself: above it, it would cover the stock strip.
expect "the price rises at the machine put down" "$check" differ paid.png later.png 640 620 990 800 8
expect "a link without a browser shows a message" "$check" differ options.png link.png 660 300 1260 760 20
expect "Esc closes the message first" "$check" differ link.png esc1.png 660 300 1260 760 20
expect "... leaving the options panel as it was" "$check" differ options.png esc1.png 520 200 1400 900 0 1
expect "Esc then closes the options panel" "$check" differ esc1.png esc2.png 520 200 1400 900 30
expect "the opener's complaint is not echoed by the game" sh -c "! grep -q 'no method available' game.err"

# An opener that opens: no message, and the addresses are the settings' (the
# data folder's links.ini names the imprint; the others are the shipped pages).
stub_opener records
mkdir -p "$work/links"
printf '# set by the operator\nimpressum=https://betreiber.example/impressum\n' > "$work/links/links.ini"
play 1920x1080 "$work/links" "$here/links.txt"
share=$(cd "$(dirname "$game")/../share/akkuwerk" && pwd)
printf '%s\n' "file://$share/datenschutz.html" https://betreiber.example/impressum \
  "file://$share/startseite.html" > expected-opened.txt
expect "each link gave the opener its address" cmp opened.txt expected-opened.txt
expect "... and no message came up" "$check" differ options.png opened.png 520 200 1400 900 0 1
expect "the shipped pages are there" test -s "$share/datenschutz.html" -a -s "$share/startseite.html"
stub_opener fails

# Fullscreen is kept from one start to the next, in its own file beside the save.
printf 'wait 5\nkey f11\nwait 10\nshot full.png\nquit\n' > f11.txt
printf 'wait 5\nshot again.png\nkey f11\nwait 10\nshot back.png\nquit\n' > again.txt
printf 'wait 5\nshot window.png\nquit\n' > window.txt
play 2560x1440 "$work/window" f11.txt
expect "F11 fills the screen" sh -c "'$check' busy full.png | grep -q ' 2560x1440,'"
expect "the file beside the save says so" grep -qx 'fullscreen=1' window/fenster.ini
play 2560x1440 "$work/window" again.txt
expect "the next start fills the screen again" sh -c "'$check' busy again.png | grep -q ' 2560x1440,'"
expect "F11 gives the window back at its size" sh -c "'$check' busy back.png | grep -q ' 1920x1080,'"
play 2560x1440 "$work/window" window.txt
expect "the next start opens the window" sh -c "'$check' busy window.png | grep -q ' 1920x1080,'"
expect "the save file knows nothing of it" sh -c "! grep -q fullscreen window/player.acc"
exit $fail
