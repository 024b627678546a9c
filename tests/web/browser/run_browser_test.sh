#!/bin/bash
# Runs browser_test.mjs when Node, Debian's Chromium, poppler's pdftotext and
# the pinned npm packages (npm ci here) are there; skips (77) otherwise, but
# fails under CI, where .ci/run installs them.
# Usage: run_browser_test.sh CALVORNA CALVORNA-SERVE MKDISK DISK-DIR MMF-FILE SHOT-DIR
here=$(cd "$(dirname "$0")" && pwd)
missing=""
command -v node >/dev/null 2>&1 || missing+=" node"
[ -x /usr/lib/chromium/chromium ] || command -v chromium >/dev/null 2>&1 || missing+=" chromium"
command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1 || missing+=" poppler-utils"
[ -d "$here/node_modules/puppeteer-core" ] && [ -d "$here/node_modules/axe-core" ] ||
  missing+=" npm-packages(npm ci in tests/web/browser)"
if [ -n "$missing" ]; then
  echo "missing:$missing"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
exec node "$here/browser_test.mjs" "$@"
