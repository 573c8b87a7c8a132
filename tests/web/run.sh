#!/bin/sh
# Runs one file of browser tests with node's test runner, its pictures and
# files left in a fresh work folder.
#   run.sh TEST_FILE WORKDIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ -d "$here/node_modules/puppeteer-core" ] || {
  echo "tests/web/node_modules is missing: run scripts/install-deps.sh --tests"
  exit 1
}
rm -rf "$2"
mkdir -p "$2"
AKK_WEB_WORK=$2 exec node --test "$here/$1"
