#!/bin/bash
# Builds the Debian package from the build's CPack configuration into a
# temporary directory and checks what it holds: both programs and
# calvorna-pdf (executable),
# every file of the program disk, the man pages and the documentation, and
# dependencies on the C and C++ libraries.
# Usage: check_deb.sh BUILD/CPackConfig.cmake [PACKAGE.deb]
# With PACKAGE.deb given, that package is checked instead of a new one.
# Exits 77 (skipped) when dpkg-deb is not installed.
set -u
config=$1
build=$(dirname "$config")
if ! command -v dpkg-deb >/dev/null 2>&1 || ! command -v cpack >/dev/null 2>&1; then
  echo "dpkg-deb or cpack not found: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb=${2:-}
if [ -z "$deb" ]; then
  if ! cpack --config "$config" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack did not build the package"
    exit 1
  fi
  deb=$(ls "$work"/calvorna_*.deb 2>/dev/null | head -n 1)
fi
[ -f "$deb" ] || { echo "FAIL: no calvorna_*.deb"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

dpkg-deb -c "$deb" >"$work/list"
# "-rwxr-xr-x root/root 522808 2026-12-24 16:39 ./usr/bin/calvorna" -> mode and path
awk '{print $1, $6}' "$work/list" >"$work/entries"

has() { grep -qxF -- "$1" <(awk '{print $2}' "$work/entries") || fail "the package lacks $1"; }
runnable() { grep -qE "^-rwxr-xr-x \\.$1\$" "$work/entries" || fail "$1 is not executable in the package"; }

for program in calvorna cvnsetup; do
  has "./usr/bin/$program"
  runnable "/usr/bin/$program"
  has "./usr/share/man/man1/$program.1"
done
# The disk's own files, by the names the install rule takes (a run of the
# programs in build/disk may have left others, MENU.DAT among them).
disk_files=(CALVORNA.EXE CVNSETUP.EXE CVNLOG.ASC RECIPE.INX RECIPE1.DAT RECIPE2.DAT RECIPE3.DAT GLOSSARY.DAT)
for file in "$build"/disk/KEYBRD*.HLP; do disk_files+=("$(basename "$file")"); done
for file in "${disk_files[@]}"; do has "./usr/share/calvorna/disk/$file"; done
[ "$(grep -c '^[^ ]* \./usr/share/calvorna/disk/.' "$work/entries")" -eq "${#disk_files[@]}" ] ||
  fail "the program disk in the package does not hold exactly its ${#disk_files[@]} files"
[ -e "$build/disk/RECIPE.INX" ] || fail "the build has no program disk to compare with"
runnable /usr/share/calvorna/disk/CALVORNA.EXE
runnable /usr/share/calvorna/disk/CVNSETUP.EXE
# The web pages' program, which `calvorna serve` starts, and its user unit.
has ./usr/libexec/calvorna/calvorna-serve
runnable /usr/libexec/calvorna/calvorna-serve
has ./usr/lib/systemd/user/calvorna-serve.service
has ./usr/libexec/calvorna/calvorna-pdf
runnable /usr/libexec/calvorna/calvorna-pdf
has ./usr/share/doc/calvorna/README.md
has ./usr/share/doc/calvorna/copyright

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6; do
  echo "$depends" | grep -q "$lib" || fail "Depends ($depends) does not name $lib"
done
[ "$(dpkg-deb -f "$deb" Package)" = calvorna ] || fail "the package is not named calvorna"

if [ "$failures" -ne 0 ]; then
  echo "--- package contents ---"
  cat "$work/list"
  exit 1
fi
echo "calvorna package holds $(wc -l <"$work/list") entries; Depends: $depends"
