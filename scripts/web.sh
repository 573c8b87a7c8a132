#!/usr/bin/env bash
# Builds the game as a web page with Debian's emscripten, offline:
#   scripts/web.sh                    installs what is missing, builds build/web/site/
#   scripts/web.sh --serve [--port N] the same, then serves the page on 127.0.0.1 (port 8080)
#   scripts/web.sh --deps             only the libraries (SDL2, freetype, SDL2_ttf)
# The libraries are built once from Debian's source packages into build/web/deps and
# reused by every later build; removing that folder builds them again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=0
port=8080
deps_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --port)
      [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port=$2
      shift ;;
    --deps) deps_only=1 ;;
    -h | --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Debian's packages for the toolchain, the source packages and the bundled font.
packages=(emscripten cmake ninja-build dpkg-dev g++ fonts-dejavu-core python3 gzip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten runs its JavaScript tools with the machine's node; they
# need the node modules Debian installs (acorn and others) where a node from
# elsewhere would not look for them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

deps=$root/build/web/deps
prefix=$deps/prefix
# The versions of the libraries built; a change builds them anew.
deps_stamp="sdl2-2.26.5 freetype-2.12.1 sdl2-ttf-2.20.1 flags-1"

# A deb-src stanza with the URIs and keyring of the machine's deb entry for
# bookworm main (deb822 .sources files first, then sources.list lines).
deb_src_entry() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      /(^|\n)Types:[^\n]*deb/ && /(^|\n)Suites:[^\n]*bookworm( |$|\n)/ && /(^|\n)Components:[^\n]*main/ {
        uris = ""; key = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) uris = $i
          if ($i ~ /^Signed-By:/) key = $i
        }
        print "Types: deb-src"; print uris; print "Suites: bookworm"; print "Components: main"
        if (key != "") print key
        exit
      }' "$f" | grep . && return 0
  done
  [ -f /etc/apt/sources.list ] && awk '$1 == "deb" && / bookworm / && / main/ {
      sub(/^deb/, "deb-src"); print; exit }' /etc/apt/sources.list | grep . && return 0
  return 1
}

build_deps() {
  local src=$deps/src log=$deps/log
  mkdir -p "$src" "$log"
  # apt-get source needs a deb-src entry for bookworm's main: made from the
  # machine's own entry for its binary packages.
  if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q Sources; then
    echo "Adding a deb-src entry for bookworm main"
    local entry
    entry=$(deb_src_entry)
    [ -n "$entry" ] || { echo "web.sh: no apt entry for bookworm main to copy as deb-src" >&2; return 1; }
    echo "$entry" | $sudo tee /etc/apt/sources.list.d/akkuwerk-web-src.sources >/dev/null
    $sudo apt-get update -qq
  fi
  local pkg
  for pkg in libsdl2 freetype libsdl2-ttf; do
    compgen -G "$src/$pkg-2.*/" >/dev/null ||
      (cd "$src" && apt-get source -qq "$pkg" >"$log/source-$pkg.log" 2>&1)
  done
  local sdl ft ttf
  sdl=$(ls -d "$src"/libsdl2-2.*/ | head -1)
  ft=$(ls -d "$src"/freetype-2.*/ | head -1)
  ttf=$(ls -d "$src"/libsdl2-ttf-2.*/ | head -1)
  rm -rf "$prefix"
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)

  echo "Building SDL2 for the web ($(basename "$sdl"))"
  # SDL2's configure checks take minutes; their results for this toolchain are kept in the repository.
  emcmake cmake -C "$root/web/deps/sdl2-checks.cmake" -S "$sdl" -B "$deps/build-sdl2" "${common[@]}" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$log/sdl2.log" 2>&1
  cmake --build "$deps/build-sdl2" -j "$jobs" --target install >>"$log/sdl2.log" 2>&1

  echo "Building freetype for the web ($(basename "$ft"))"
  emcmake cmake -S "$ft" -B "$deps/build-freetype" "${common[@]}" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON >"$log/freetype.log" 2>&1
  cmake --build "$deps/build-freetype" -j "$jobs" --target install >>"$log/freetype.log" 2>&1

  echo "Building SDL2_ttf for the web ($(basename "$ttf"))"
  emcmake cmake -S "$ttf" -B "$deps/build-sdl2-ttf" "${common[@]}" \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" >"$log/sdl2-ttf.log" 2>&1
  cmake --build "$deps/build-sdl2-ttf" -j "$jobs" --target install >>"$log/sdl2-ttf.log" 2>&1
  echo "$deps_stamp" >"$prefix/stamp"
}

if [ "$(cat "$prefix/stamp" 2>/dev/null)" != "$deps_stamp" ]; then
  start=$(date +%s)
  if ! build_deps; then
    echo "web.sh: building the libraries failed; the logs are in $deps/log" >&2
    exit 1
  fi
  echo "Libraries built in $(($(date +%s) - start)) s"
fi
[ "$deps_only" -eq 1 ] && exit 0

# The game itself, with the shared code of app/ and the web front-end.
start=$(date +%s)
game=$root/build/web/game
emcmake cmake -S . -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAKK_TESTS=OFF -DAKK_BENCH=OFF \
  -DAKK_WEB_DEPS="$prefix" \
  "-DCMAKE_CXX_FLAGS=-fexceptions -isystem $root/web/compat -Wno-deprecated-experimental-coroutine" \
  -DCMAKE_EXE_LINKER_FLAGS=-fexceptions >"$root/build/web/configure.log" 2>&1 ||
  { cat "$root/build/web/configure.log" >&2; exit 1; }
cmake --build "$game" -j "$jobs" --target akkuwerk

# The page: index.html with its German texts from core/GameTexts.h, made by a
# small program of the machine's own compiler.
tool=$root/build/web/page-texts
if [ ! -x "$tool" ] || [ "$tool" -ot web/PageTexts.cpp ] || [ "$tool" -ot core/GameTexts.h ]; then
  c++ -std=c++20 -O1 -I "$root" web/PageTexts.cpp -o "$tool"
fi
site=$root/build/web/site
rm -rf "$site.new"
mkdir -p "$site.new"
cp "$game/app/akkuwerk.js" "$game/app/akkuwerk.wasm" "$game/app/akkuwerk.data" "$site.new/"
"$tool" web/index.html "$site.new/index.html"
sed -i -e "s/@AKK_WASM_BYTES@/$(stat -c %s "$site.new/akkuwerk.wasm")/" \
  -e "s/@AKK_DATA_BYTES@/$(stat -c %s "$site.new/akkuwerk.data")/" "$site.new/index.html"
# The licences and the privacy, imprint and home pages go with the page where the repository has them.
for extra in data/NOTICES data/pages/*.html; do
  if [ -f "$extra" ]; then cp "$extra" "$site.new/"; fi
done
rm -rf "$site"
mv "$site.new" "$site"
echo "Page built in $(($(date +%s) - start)) s: $site"
gz=0
for f in akkuwerk.wasm akkuwerk.js akkuwerk.data; do
  gz=$((gz + $(gzip -9 -c "$site/$f" | wc -c)))
done
echo "Transferred with gzip (.wasm + .js + .data): $gz bytes"

if [ "$serve" -eq 1 ]; then
  echo "Akkuwerk: http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
