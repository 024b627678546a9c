#!/usr/bin/env bash
# Installs what the build and the tests need (tools/deps.sh), configures and
# builds the build directory and runs every test in parallel.
# Usage: tools/test.sh [--yes] [-DNAME=VALUE...]
#   --yes          install missing packages without asking
#   -DNAME=VALUE   more CMake options for the build directory
# The build directory is build/ (or $CVN_BUILD_DIR); one made before with
# another generator keeps it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CVN_BUILD_DIR:-$root/build}
deps=() options=()
for arg in "$@"; do
  case $arg in
    --yes | -y) deps+=(--yes) ;;
    -D*) options+=("$arg") ;;
    -h | --help) sed -n '2,9s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "test.sh: unknown argument $arg (see --help)" >&2; exit 2 ;;
  esac
done

bash "$root/tools/deps.sh" "${deps[@]}" build test
# The Cooklang reference parser one test compares with, pinned by its lock file.
oracle=$root/tests/exchange/oracle
if [ -f "$oracle/package-lock.json" ] && [ ! -d "$oracle/node_modules" ] && command -v npm >/dev/null 2>&1; then
  (cd "$oracle" && npm ci --no-audit --no-fund) ||
    echo "test.sh: npm ci in $oracle failed; the test that runs the reference parser says so" >&2
fi
# The browser tests' driver and accessibility checker (puppeteer-core 24.x,
# axe-core), pinned by their lock file, for Debian's chromium.
browser=$root/tests/web/browser
if [ -f "$browser/package-lock.json" ] && [ ! -d "$browser/node_modules" ] && command -v npm >/dev/null 2>&1; then
  (cd "$browser" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
# shellcheck source=tools/build_dir.sh
. "$root/tools/build_dir.sh"
cvn_configure "$root" "$build" -DBUILD_TESTING=ON "${options[@]}"
cvn_build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
