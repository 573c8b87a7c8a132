# Steps the window tests share; the run_*.sh scripts source this file.

# Makes the work folder afresh with an empty data folder inside and enters it.
# No browser of the machine is ever started: an opener that fails stands first
# on the search path.
fresh_workdir() {
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)"; exit 1; }
  rm -rf "$1"
  mkdir -p "$1/data"
  cd "$1"
  stub_opener fails
}

# Puts an opener of web addresses (xdg-open) first on the search path, in
# ./bin: "fails" gives up as an opener without a browser does, complaining on
# standard error; "records" writes each address it is given to ./opened.txt.
stub_opener() { # fails|records
  mkdir -p "$PWD/bin"
  case $1 in
  fails) printf '#!/bin/sh\necho "xdg-open: no method available for opening $1" >&2\nexit 3\n' ;;
  records) printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened.txt"\n' "$PWD" ;;
  esac > "$PWD/bin/xdg-open"
  chmod +x "$PWD/bin/xdg-open"
  case ":$PATH:" in
  *":$PWD/bin:"*) ;;
  *) PATH="$PWD/bin:$PATH" && export PATH ;;
  esac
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
