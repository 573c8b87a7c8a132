#!/bin/sh
# Opens panels in the real window under Xvfb and checks the layout of what it
# drew: the script's "boxes" lists go through akkuwerk-shotcheck layout, its
# screenshots through the blank-picture check.
#   run_layout.sh GAME SHOTCHECK TESTS WORKDIR DRIVER SCRIPT
# SCRIPT names a file of tests/gui/layout; all but "menu" and "newgame" start
# in the busy late game that the unit test LateGameStage writes.
set -eu
game=$1 check=$2 tests=$3 work=$4 driver=$5 script=$6
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$script" .txt)

command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)"; exit 1; }
rm -rf "$work"
mkdir -p "$work/data"
cd "$work"
case $name in
menu | newgame) ;;
*) AKK_LATE_GAME_DIR="$work/data" "$tests" --gtest_filter='LateGameStage.*' > stage.out || {
    cat stage.out
    exit 1
  } ;;
esac

# The OpenGL driver (Mesa, loaded and unloaded at run time) keeps memory
# that leak checking of a sanitizer build cannot name or suppress; the same
# scripts with the software renderer keep leak checking on for the game.
if [ "$driver" = opengl ] && [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
fi
SDL_RENDER_DRIVER=$driver xvfb-run -a -s "-screen 0 1920x1080x24" \
  "$game" --data-dir "$work/data" --script "$here/layout/$name.txt" --stats > game.out 2> game.err || {
  echo "the game ended with status $?"
  cat game.out game.err
  exit 1
}
grep '^renderer:' game.out

. "$here/common.sh"
for dump in $(sed -n 's/^boxes \([^ #]*\).*/\1/p' "$here/layout/$name.txt"); do
  base=${dump%.txt}
  case $base in
  detail*) extra="--uncovered AcceptButton" ;;
  *) extra="" ;;
  esac
  # shellcheck disable=SC2086
  expect "$dump: no text overlaps, leaves its card or is cut off" "$check" layout "$dump" $extra
  expect "$base.png shows a picture" "$check" busy "$base.png"
  case $base in
  *-notice | newgame-welcome)
    expect "$dump: the notice is on screen" grep -q 'Messages/NotifyPanel/Bubble/NotifyPanelText' "$dump"
    ;;
  esac
done
exit $fail
