# Steps the window tests share; the run_*.sh scripts source this file.

# Makes the work folder afresh with an empty data folder inside and enters it.
fresh_workdir() {
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)"; exit 1; }
  rm -rf "$1"
  mkdir -p "$1/data"
  cd "$1"
}

# Plays a script in the game ($game) under Xvfb at 1920 x 1080 with the software
# renderer, its save in ./data, its output in game.out and game.err; a game that
# fails ends the test.
play_script() {
  SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$game" --data-dir "$PWD/data" --script "$1" > game.out 2> game.err || {
    status=$?
    echo "the game ended with status $status"
    cat game.out game.err
    exit 1
  }
}

fail=0
expect() { # description, command...
  what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}
