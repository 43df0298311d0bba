#!/usr/bin/env bash
# Runs browser.mjs: installs playwright-core from npm into the build folder
# the first time, and skips (exit 77) where chromium or Node.js is missing.
#   run-browser-test.sh <varnel-server> <build folder>
set -euo pipefail
server=$1
build=$(cd "$2" && pwd)
chromium=$(command -v chromium || true)
if [ -z "$chromium" ] || ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "SKIP: chromium, node or npm is missing (./build.sh test installs them)"
  exit 77
fi
modules="$build/node"
if [ ! -d "$modules/node_modules/playwright-core" ]; then
  mkdir -p "$modules"
  npm install --prefix "$modules" playwright-core@1.66.0 --no-audit --no-fund --loglevel=error
fi
export PLAYWRIGHT_CORE_MODULE="$modules/node_modules/"
mkdir -p "$build/browsertest"
exec node "$(dirname "$0")/browser.mjs" "$server" "$chromium" "$build/browsertest"
