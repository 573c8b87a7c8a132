#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; skips what is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfontconfig-dev fonts-dejavu-core
)
# --package: what building the Debian package needs; --tests: that and what the tests run.
case "${1:-}" in
  --tests)
    packages+=(libgtest-dev libbenchmark-dev clang libclang-rt-dev xvfb xauth mono-mcs mono-runtime clang-format
      dpkg-dev desktop-file-utils lintian xdotool x11-utils xfonts-base x11-apps chromium firefox-esr)
    command -v node >/dev/null || packages+=(nodejs npm) ;;
  --package) packages+=(dpkg-dev) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The browser tests drive the browser with node packages pinned in tests/web.
if [ "${1:-}" = --tests ]; then "$(dirname "$0")/../tests/web/install.sh"; fi
