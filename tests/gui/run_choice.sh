#!/bin/sh
# Left to choose its renderer under Xvfb, whose OpenGL rasterizes on the
# processor, the game takes SDL's software renderer, says why, and never
# loads OpenGL into its own process (a copy of it asks OpenGL's name). The
# render nodes are a folder of the test's own (AKKUWERK_RENDER_NODES), so the
# machine's GPU, if it has one, changes nothing:
#   1. no render node: no GPU can draw, nothing is asked or remembered;
#   2. a render node: the copy asks, and the answer is remembered in grafik.ini;
#   3. started again: the remembered answer is taken, nothing asked;
#   4. a remembered answer that names a hardware renderer which is not there:
#      the game tries it, falls back to the software renderer, shows its
#      picture and forgets the answer;
#   5. then a start asks again, and another render node is another driver.
#   run_choice.sh GAME SHOTCHECK WORKDIR
set -eu
game=$1 shotcheck=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)

. "$here/common.sh"
fresh_workdir "$work"
mkdir -p nodes-none nodes-one
: > nodes-one/renderD128
printf 'wait 30\nshot ready.png\nwait 30\nquit\n' > choice.txt
memory=data/grafik.ini
# The starts, one after the other on one X server (the display is part of
# what the answer is remembered under). Each start's output goes to NAME.out,
# its memory map while it ran to NAME.maps, its shot to NAME.png, and what is
# remembered after it to NAME.ini.
cat > starts.sh <<STARTS
start() {
  name=\$1 nodes=\$2
  rm -f ready.png
  env \${leaks:-} AKKUWERK_RENDER_NODES=$PWD/\$nodes "$game" --data-dir data --script choice.txt --stats > \$name.out 2> \$name.err &
  pid=\$!
  i=0
  while [ ! -s ready.png ] && [ \$i -lt 1200 ]; do sleep 0.05; i=\$((i + 1)); done
  cat /proc/\$pid/maps > \$name.maps
  wait \$pid || { echo "\$name: the game ended with status \$?"; cat \$name.out \$name.err; exit 1; }
  mv ready.png \$name.png
  if [ -e $memory ]; then cp $memory \$name.ini; fi
  echo "\$name: \$(grep '^renderer_choice' \$name.out)"
}
start none nodes-none
start asked nodes-one
start remembered nodes-one
# A wrong answer: as if the machine had had a GPU under this driver.
sed -i 's/^renderer=software\$/renderer=hardware/; s/^opengl=.*/opengl=Made-up GPU/' $memory
# This start loads OpenGL (Mesa, loaded and unloaded at run time) into the
# game, which keeps memory that leak checking of a sanitizer build cannot name
# or suppress (as in run_layout.sh); the other starts keep leak checking on.
if [ -n "\${ASAN_OPTIONS:-}" ]; then leaks="ASAN_OPTIONS=\$ASAN_OPTIONS:detect_leaks=0"; fi
start wrong nodes-one
leaks=
start again nodes-one
grep '^driver=' $memory > again.key
: > nodes-one/renderD129
start other nodes-one
STARTS
env -u SDL_RENDER_DRIVER xvfb-run -a -s "-screen 0 1920x1080x24" sh starts.sh || exit 1
no_opengl_loaded() { ! grep -qiE 'dri\.so|libGLX_mesa|libLLVM' "$1.maps"; }

expect "no render node: the software renderer" grep -qx 'renderer: software' none.out
expect "no render node: it says so" grep -q '^renderer_choice: software, as no GPU can draw here (no render node)$' none.out
expect "no render node: the game's memory map was read while it ran" grep -q akkuwerk none.maps
expect "no render node: no OpenGL driver in the game's process" no_opengl_loaded none
expect "no render node: nothing remembered" test ! -e none.ini

expect "asked: the software renderer" grep -qx 'renderer: software' asked.out
expect "asked: the choice names the rasterizer" grep -q '^renderer_choice: software, as the OpenGL renderer rasterizes on the processor (.\+)$' asked.out
expect "asked: no OpenGL driver in the game's process" no_opengl_loaded asked
expect "asked: the answer is remembered" grep -qx 'renderer=software' asked.ini
expect "asked: with the rasterizer's name" grep -q '^opengl=.*\(llvmpipe\|softpipe\|swrast\)' asked.ini

expect "remembered: the software renderer" grep -qx 'renderer: software' remembered.out
expect "remembered: taken from what was remembered" grep -q '^renderer_choice: software, as the OpenGL renderer rasterizes on the processor (.\+), remembered$' remembered.out
expect "remembered: no OpenGL driver in the game's process" no_opengl_loaded remembered

expect "wrong answer: the software renderer all the same" grep -qx 'renderer: software' wrong.out
expect "wrong answer: it says the remembered one failed" grep -q '^renderer_choice: software, as the remembered hardware renderer .* (asked again at the next start)$' wrong.out
expect "wrong answer: the window shows the menu, not a black picture" "$shotcheck" busy wrong.png
expect "wrong answer: forgotten" test ! -e wrong.ini

expect "asked again: the choice is not the remembered one" grep -q '^renderer_choice: software, as the OpenGL renderer rasterizes on the processor (.\+)$' again.out
expect "asked again: remembered anew" grep -qx 'renderer=software' again.ini
expect "another driver: asked, not remembered" grep -q '^renderer_choice: software, as the OpenGL renderer rasterizes on the processor (.\+)$' other.out
expect "another driver: remembered under its own key" sh -c "grep -q '^driver=.*renderD129' $memory && ! grep -qxF -f again.key $memory"
exit $fail
