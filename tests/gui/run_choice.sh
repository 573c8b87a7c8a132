#!/bin/sh
# Left to choose its renderer under Xvfb, whose OpenGL rasterizes on the
# processor, the game takes SDL's software renderer, says why, and never
# loads OpenGL into its own process (a copy of it asks OpenGL's name).
#   run_choice.sh GAME WORKDIR
set -eu
game=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)

. "$here/common.sh"
fresh_workdir "$work"
printf 'wait 30\nshot ready.png\nwait 120\nquit\n' > choice.txt
cat > drive.sh <<DRIVE
"$game" --data-dir data --script choice.txt --stats > game.out 2> game.err &
game=\$!
i=0
while [ ! -s ready.png ] && [ \$i -lt 1200 ]; do sleep 0.05; i=\$((i + 1)); done
cat /proc/\$game/maps > maps.txt
wait \$game
DRIVE
env -u SDL_RENDER_DRIVER xvfb-run -a -s "-screen 0 1920x1080x24" sh drive.sh || {
  echo "the game ended with status $?"; cat game.out game.err; exit 1; }
cat game.out
expect "the software renderer is taken" grep -qx 'renderer: software' game.out
expect "the choice names the rasterizer" grep -q '^renderer_choice: software, as the OpenGL renderer rasterizes on the processor (.\+)$' game.out
expect "the game's memory map was read while it ran" grep -q akkuwerk maps.txt
expect "no OpenGL driver in the game's process" sh -c "! grep -qiE 'dri\.so|libGLX_mesa|libLLVM' maps.txt"
exit $fail
