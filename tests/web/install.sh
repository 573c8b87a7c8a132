#!/bin/sh
# Installs the browser tests' node packages exactly as package-lock.json pins
# them (puppeteer-core only drives the browser; it downloads none). Skipped
# when node_modules already holds that lock's packages.
set -eu
cd "$(dirname "$0")"
if [ -f node_modules/.package-lock.json ] && [ node_modules/.package-lock.json -nt package-lock.json ] &&
  [ -d node_modules/puppeteer-core ]; then
  exit 0
fi
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
