#!/bin/sh
# Installs what the build needs, builds, installs the program disk into a
# demo drive C the way a hard-disk installation does, then starts the program
# there with drive C mapped to it.
set -eu

usage() {
  cat <<'USAGE'
usage: tools/demo.sh [--build DIR] [--demo DIR] [--fresh] [--no-run] [--mono] [--printer FILE]

  Installs the packages the build needs when they are missing (tools/deps.sh
  says which and asks first), builds, and starts the program on a demo
  installation.

  --build DIR     build directory (default: build, or $CVN_BUILD_DIR)
  --demo DIR      demo directory; drive C is DIR/C (default: demo/ in the repository, or $CVN_DEMO_DIR)
  --fresh         start from a newly installed book and plan (drops the demo's changes)
  --no-run        install only
  --mono          start in monochrome
  --printer FILE  printed pages go to FILE
USAGE
}

root=$(cd "$(dirname "$0")/.." && pwd)
build=${CVN_BUILD_DIR:-$root/build}
demo=${CVN_DEMO_DIR:-}
fresh=0 run=1 mono=0 printer=

while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --demo) demo=$2; shift 2 ;;
    --fresh) fresh=1; shift ;;
    --no-run) run=0; shift ;;
    --mono) mono=1; shift ;;
    --printer) printer=$2; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done

# What the build needs, then the program, the generator and the disk when
# anything is missing or stale. A new build directory leaves the tests out
# (tools/test.sh turns them on).
bash "$root/tools/deps.sh" build
# shellcheck source=tools/build_dir.sh
. "$root/tools/build_dir.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cvn_configure "$root" "$build" -DBUILD_TESTING=OFF
fi
cvn_build "$build" program_disk
build=$(cd "$build" && pwd)
disk=$build/disk

[ -n "$demo" ] || demo=$root/demo
mkdir -p "$demo"
demo=$(cd "$demo" && pwd)
# The demo is a scratch drive: never the home directory or the root itself.
case $demo in
  /|"${HOME:-/nonexistent}") echo "demo.sh: refusing to install into $demo" >&2; exit 1 ;;
esac

drive=$demo/C
install=$drive/CALVORNA
if [ "$fresh" = 1 ] && [ -d "$install" ]; then
  rm -rf "$install"
  rm -f "$drive/CALVORNA.CFG"
fi
mkdir -p "$install"

# The installer writes CALVORNA.CFG where it runs and copies it along.
"$build/tools/mkdisk" --config "$drive/CALVORNA.CFG" --dir CALVORNA --drives CC
cp "$drive/CALVORNA.CFG" "$install/CALVORNA.CFG"

# Program files are refreshed on every run; the book keeps the demo's changes.
for file in "$disk"/*; do
  name=$(basename "$file")
  case $name in
    CVNSETUP.EXE) continue ;;
    RECIPE.INX|RECIPE?.DAT) [ -e "$install/$name" ] && continue ;;
  esac
  cp "$file" "$install/$name"
done
echo "demo.sh: installed in $install"

[ "$run" = 1 ] || exit 0
set -- --drive "C=$drive"
[ "$mono" = 1 ] && set -- "$@" --mono
[ -n "$printer" ] && set -- "$@" --printer "$printer"
cd "$drive"
exec "$build/calvorna" "$@"
