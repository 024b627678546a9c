#!/bin/bash
# The shared libraries each program needs, by its ELF DT_NEEDED entries: the
# installer only the C and C++ runtime, calvorna none of the drawing ones
# (cairo, fontconfig, X11), which calvorna-pdf alone links, and none of the
# commands' (libxml2, libcurl), which calvorna-exchange links.
# Usage: check_libraries.sh CALVORNA CVNSETUP CALVORNA-PDF CALVORNA-EXCHANGE
# Exits 77 (skipped) when readelf is not installed.
set -u
if ! command -v readelf >/dev/null 2>&1; then
  echo "readelf not found: skipped"
  exit 77
fi
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
drawing='^lib(cairo|fontconfig|freetype|pixman|X11|xcb|Xext|Xrender|png)'

for lib in $(needed "$2"); do
  [[ $lib =~ ^lib(stdc\+\+|m|gcc_s|c)\.so ]] || fail "cvnsetup needs $lib"
done
exchange='^lib(xml2|curl|cpp-httplib|ssl|crypto)'
for lib in $(needed "$1"); do
  [[ $lib =~ $drawing ]] && fail "calvorna needs $lib"
  [[ $lib =~ $exchange ]] && fail "calvorna needs $lib, which only its commands use"
done
needed "$3" | grep -q '^libcairo' || fail "calvorna-pdf does not link cairo: is it drawing at all?"
needed "$4" | grep -q '^libxml2' || fail "calvorna-exchange does not link libxml2: where do the web pages go?"

echo "calvorna: $(needed "$1" | tr '\n' ' ')"
echo "cvnsetup: $(needed "$2" | tr '\n' ' ')"
echo "calvorna-pdf: $(needed "$3" | tr '\n' ' ')"
echo "calvorna-exchange: $(needed "$4" | tr '\n' ' ')"
[ "$failures" -eq 0 ]
