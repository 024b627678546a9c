#!/bin/bash
# Builds the Debian package from the build's CPack configuration into a
# temporary directory and checks what it holds: the program disk (exactly
# the files the install rule names, both programs executable), the commands
# as links into it, the compressed man pages, the completion, the desktop
# entry, the documentation with a changelog of this version, and the
# dependencies.
# Usage: check_deb.sh BUILD/CPackConfig.cmake [PACKAGE.deb]
# With PACKAGE.deb given, that package is checked instead of a new one.
# Exits 77 (skipped) when a tool it needs is missing, 1 under CI (CI=true).
set -u
config=$1
build=$(dirname "$config")
for tool in dpkg-deb cpack dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    if [ "${CI:-}" = true ]; then
      echo "FAIL: $tool not found (tools/deps.sh installs it)"
      exit 1
    fi
    echo "$tool not found (tools/deps.sh installs it): skipped"
    exit 77
  fi
done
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
# "-rwxr-xr-x root/root 522808 2026-12-24 16:39 ./usr/bin/calvorna [-> TARGET]" -> mode, path, target
awk '{print $1, $6, $8}' "$work/list" >"$work/entries"
awk '{print $2}' "$work/entries" >"$work/paths"

has() { grep -qxF -- "$1" "$work/paths" || fail "the package lacks $1"; }
runnable() { grep -qE "^-rwxr-xr-x \\.$1 *\$" "$work/entries" || fail "$1 is not an executable file in the package"; }
links_to() {  # PATH TARGET
  grep -qxF -- "lrwxrwxrwx .$1 $2" "$work/entries" || fail "$1 is not a link to $2"
}

disk=/usr/lib/calvorna/disk
# The disk's own files, by the names the install rule takes (a run of the
# programs in build/disk may have left others, MENU.DAT among them).
names=$build/packaging/disk-files.txt
[ -s "$names" ] || fail "no $names to compare with"
[ -e "$build/disk/RECIPE.INX" ] || fail "the build has no program disk to compare with"
sed -n "s|^\\.$disk/\\(..*\\)|\\1|p" "$work/paths" >"$work/disk"
while read -r pattern; do
  [ -n "$pattern" ] || continue
  matched=0
  for file in "$build"/disk/$pattern; do
    [ -f "$file" ] || continue
    matched=1
    has ".$disk/$(basename "$file")"
  done
  [ "$matched" = 1 ] || fail "the build's disk holds no $pattern"
done <"$names"
while read -r file; do
  named=0
  while read -r pattern; do
    # shellcheck disable=SC2053
    [ -n "$pattern" ] && [[ $file == $pattern ]] && named=1
  done <"$names"
  [ "$named" = 1 ] || fail "$disk/$file is not a file of the program disk"
done <"$work/disk"
runnable $disk/CALVORNA.EXE
runnable $disk/CVNSETUP.EXE
# The commands' program, which `calvorna COMMAND` starts.
has ./usr/libexec/calvorna/calvorna-exchange
runnable /usr/libexec/calvorna/calvorna-exchange
# The web pages' program, which `calvorna serve` starts, and its user unit.
has ./usr/libexec/calvorna/calvorna-serve
runnable /usr/libexec/calvorna/calvorna-serve
has ./usr/lib/systemd/user/calvorna-serve.service
# The PDF port's drawing program, which calvorna starts.
has ./usr/libexec/calvorna/calvorna-pdf
runnable /usr/libexec/calvorna/calvorna-pdf

links_to /usr/bin/calvorna ../lib/calvorna/disk/CALVORNA.EXE
links_to /usr/bin/cvnsetup ../lib/calvorna/disk/CVNSETUP.EXE
for program in calvorna cvnsetup; do
  has "./usr/share/man/man1/$program.1.gz"
  has "./usr/share/bash-completion/completions/$program"
done
has ./usr/share/applications/calvorna.desktop
has ./usr/share/icons/hicolor/scalable/apps/calvorna.svg
for doc in README.md copyright changelog.gz; do has "./usr/share/doc/calvorna/$doc"; done
grep -q '\./usr/share/.*\.1$' "$work/paths" && fail "a man page is not compressed"

mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
version=$(dpkg-deb -f "$deb" Version)
changelog="$work/root/usr/share/doc/calvorna/changelog.gz"
if [ -f "$changelog" ]; then
  top=$(zcat "$changelog" | head -n 1)
  [ "${top%%;*}" = "calvorna ($version) unstable" ] || fail "the changelog's latest entry ($top) is not version $version"
fi
grep -qx 'Terminal=true' "$work/root/usr/share/applications/calvorna.desktop" 2>/dev/null ||
  fail "the desktop entry does not open a terminal"

depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libc6 libstdc++6 fonts-dejavu-core; do
  echo "$depends" | grep -q "$dependency" || fail "Depends ($depends) does not name $dependency"
done
# Every semicolon of the description's text in the install rules (CMake
# lists are ;-separated, so a careless join drops them).
semicolons() { tr -cd ';' | wc -c; }
given=$(sed -n '/CPACK_PACKAGE_DESCRIPTION$/,/)$/p' "$(dirname "$0")/CMakeLists.txt" | grep -o '"[^"]*"' | semicolons)
[ "$(dpkg-deb -f "$deb" Description | semicolons)" = "$given" ] ||
  fail "the Description lost semicolons: $(dpkg-deb -f "$deb" Description)"
[ "$(dpkg-deb -f "$deb" Package)" = calvorna ] || fail "the package is not named calvorna"

if [ "$failures" -ne 0 ]; then
  echo "--- package contents ---"
  cat "$work/list"
  exit 1
fi
echo "calvorna package holds $(wc -l <"$work/list") entries; Depends: $depends"
