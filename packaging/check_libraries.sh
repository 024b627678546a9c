#!/bin/bash
# The shared libraries each program needs, by its ELF DT_NEEDED entries: the
# installer only the C and C++ runtime, calvorna none of the drawing ones
# (cairo, fontconfig, X11), which calvorna-pdf alone links.
# Usage: check_libraries.sh CALVORNA CVNSETUP CALVORNA-PDF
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
for lib in $(needed "$1"); do
  [[ $lib =~ $drawing ]] && fail "calvorna needs $lib"
done
needed "$3" | grep -q '^libcairo' || fail "calvorna-pdf does not link cairo: is it drawing at all?"

echo "calvorna: $(needed "$1" | tr '\n' ' ')"
echo "cvnsetup: $(needed "$2" | tr '\n' ' ')"
echo "calvorna-pdf: $(needed "$3" | tr '\n' ' ')"
[ "$failures" -eq 0 ]
