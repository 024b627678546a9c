#!/bin/bash
# Installs the build into a temporary prefix, runs the installed cvnsetup
# from a directory without a program disk (so it takes the installed one),
# installs on the hard disk C: (a temporary home), then starts the installed
# CALVORNA.EXE by its own name in the install directory and plain calvorna
# from another directory, both up to the title screen. Then a hard disk with
# less room than the files need (a small tmpfs, when one can be mounted) must
# be refused before anything is copied.
# Usage: install_e2e.sh BUILD-DIR [PREFIX]
# With PREFIX (such as /usr after installing the Debian package) the programs
# already installed there are run instead of a new `cmake --install`.
set -u
BUILD=$(cd "$1" && pwd)
GIVEN_PREFIX=${2:-}
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
tmux_require
WAIT_STEPS=200  # waits take at most 10 s
tmux_begin
SMALL="$WORK/small"
READONLY="$WORK/readonly"
cleanup() {
  mountpoint -q "$SMALL" 2>/dev/null && umount "$SMALL"
  mountpoint -q "$READONLY" 2>/dev/null && umount "$READONLY"
  tmux_cleanup
}
trap cleanup EXIT

scenario="cmake --install"
if [ -n "$GIVEN_PREFIX" ]; then
  PREFIX=$GIVEN_PREFIX
else
  PREFIX="$WORK/prefix"
  cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || {
    cat "$WORK/install.log"
    fail "cmake --install failed"
    finish ""
  }
fi
DISK="$PREFIX/lib/calvorna/disk"
for f in bin/calvorna bin/cvnsetup lib/calvorna/disk/CALVORNA.EXE lib/calvorna/disk/CVNSETUP.EXE; do
  [ -x "$PREFIX/$f" ] || fail "$f is not installed as a program"
done
# The commands are the disk's own programs, not copies of them.
for f in calvorna:CALVORNA.EXE cvnsetup:CVNSETUP.EXE; do
  [ -L "$PREFIX/bin/${f%%:*}" ] && [ "$(readlink -f "$PREFIX/bin/${f%%:*}")" = "$(readlink -f "$DISK/${f#*:}")" ] ||
    fail "bin/${f%%:*} is not a link to the disk's ${f#*:}"
done
# Run through that link, calvorna finds its helper programs in libexec.
"$PREFIX/bin/calvorna" serve --help >"$WORK/serve.txt" 2>&1 && grep -q "^Usage: calvorna serve" "$WORK/serve.txt" ||
  fail "calvorna serve through bin/calvorna: $(head -n 1 "$WORK/serve.txt")"
# The installed disk as a package leaves it: nobody's to change.
[ -n "$GIVEN_PREFIX" ] || chmod -R a-w "$DISK"
before=$(ls -la --time-style=full-iso "$DISK" | md5sum)

HOME_DIR="$WORK/home"
ELSEWHERE="$WORK/elsewhere"
mkdir -p "$HOME_DIR" "$ELSEWHERE"
ENVS=(HOME="$HOME_DIR" TERM=tmux-256color XDG_CONFIG_HOME= XDG_DATA_HOME=)

# pass_logo: the logo screen takes three keys before the title screen, each
# sent once the screen before it shows: its picture, then the version's panel,
# then the welcome.
pass_logo() {
  wait_for "The Calvorna Kitchen" || return 1
  keys Space
  wait_for "  CALVORNA" || return 1
  keys Space
  wait_for "WELCOME!" || return 1
  keys Space
  wait_for "MANAGER"
}

scenario="installed cvnsetup, hard disk C:"
start_session setup "$ELSEWHERE" "${ENVS[@]}" -- "$PREFIX/bin/cvnsetup" --quiet
wait_for "SETUP OPTIONS"
keys Enter
wait_for "HARD DISK"
keys Enter
wait_for "Enter drive letter for HARD DRIVE installation..."
keys c
wait_for "ENTER INSTALL PATH - C:\\"
keys Enter
wait_gone "ENTER INSTALL PATH"
keys Down Down Enter
wait_exit 0
printed "Calvorna Kitchen successfully installed..."
printed "To run type CALVORNA.EXE"
INSTALLED="$HOME_DIR/CALVORNA"
[ -x "$INSTALLED/CALVORNA.EXE" ] || fail "the installed CALVORNA.EXE cannot be run"
[ -f "$INSTALLED/CALVORNA.CFG" ] || fail "no CALVORNA.CFG in the install directory"
# Every file the install rule put on the disk but the installer itself, and
# the configuration setup wrote: no more, no fewer.
wanted=$( (ls "$DISK" | grep -vxF CVNSETUP.EXE; echo CALVORNA.CFG) | sort -u | tr '\n' ' ')
got=$(ls "$INSTALLED" | sort | tr '\n' ' ')
[ "$got" = "$wanted" ] || fail "the install directory holds: $got; wanted: $wanted"
RECORD="$HOME_DIR/.config/calvorna/installation"
grep -qxF "install-dir=$INSTALLED" "$RECORD" 2>/dev/null || fail "the installation was not recorded in $RECORD"
grep -qxF "drive-C=$HOME_DIR" "$RECORD" 2>/dev/null || fail "drive C: was not recorded"
[ -f "$HOME_DIR/.local/share/calvorna/program-disk/CALVORNA.CFG" ] || fail "the writable program disk holds no CALVORNA.CFG"
[ "$(ls -la --time-style=full-iso "$DISK" | md5sum)" = "$before" ] || fail "the installed program disk was changed"

scenario="CALVORNA.EXE by its own name in the install directory"
start_session own "$INSTALLED" "${ENVS[@]}" -- ./CALVORNA.EXE --quiet --printer "$WORK/printer.txt"
pass_logo && expect_at 13 37 "MANAGER"
quit_from_title Escape

scenario="plain calvorna from another directory starts in the recorded installation"
start_session plain "$ELSEWHERE" "${ENVS[@]}" PATH="$PREFIX/bin:$PATH" -- calvorna --quiet --printer "$WORK/printer.txt"
pass_logo && expect_at 13 37 "MANAGER"
quit_from_title Escape

scenario="a --drive wins over the recorded installation"
start_session drive "$ELSEWHERE" "${ENVS[@]}" -- "$PREFIX/bin/calvorna" --quiet --drive "C=$ELSEWHERE" \
  --printer "$WORK/printer.txt"
wait_for '  ERROR locating "CALVORNA.CFG", check disk or run CVNSETUP...'
keys x
wait_exit 1

scenario="--dir starts as if started in the install directory"
start_session dir "$ELSEWHERE" "${ENVS[@]}" -- "$PREFIX/bin/calvorna" --quiet --drive "C=$HOME_DIR" \
  --dir "$INSTALLED" --printer "$WORK/printer.txt"
pass_logo && expect_at 13 37 "MANAGER"
quit_from_title Escape

# Room between the fixed 1,484,800 bytes and what the files really take, so
# only the real total refuses it.
scenario="a hard disk with less room than the files need"
need=259
for f in "$DISK"/*; do
  [ "$(basename "$f")" = CVNSETUP.EXE ] || need=$((need + $(stat -c %s "$f")))
done
echo "program disk: $need bytes to copy (fixed figure 1484800)"
room=$(((1484800 + need) / 2 / 4096 * 4096))
[ "$room" -gt 1484800 ] || room=1048576
mkdir -p "$SMALL"
if ! mount -t tmpfs -o "size=$room" tmpfs "$SMALL" 2>/dev/null; then
  skip "cannot mount a small tmpfs here (the headless installer tests cover the refusal)"
else
  start_session small "$ELSEWHERE" "${ENVS[@]}" -- "$PREFIX/bin/cvnsetup" --quiet --drive "D=$SMALL"
  wait_for "SETUP OPTIONS"
  keys Enter
  wait_for "HARD DISK"
  keys Enter
  wait_for "Enter drive letter for HARD DRIVE installation..."
  keys d
  wait_for "Drive D does not have enough free space, REENTER?  Y/N"
  keys n
  wait_gone "does not have enough free space"
  # Back on the drive menu once the hard disk's box is drawn over.
  wait_gone "SELECT DRIVE FOR INSTALLATION" && wait_for "SINGLE FLOPPY B:"
  keys Escape  # the drive menu
  wait_gone "SINGLE FLOPPY B:"
  keys Escape  # the SETUP OPTIONS menu
  wait_exit 0
  printed "Calvorna Kitchen Installation aborted by user..."
  [ -z "$(ls -A "$SMALL")" ] || fail "files reached the small disk: $(ls -A "$SMALL")"
fi

# A program disk on a read-only file system, the installer started in it: it
# works on the writable copy instead of ending on the errors screen.
scenario="a read-only program disk in the start directory"
mkdir -p "$READONLY" "$WORK/home2"
if ! mount -t tmpfs -o size=4m tmpfs "$READONLY" 2>/dev/null; then
  skip "cannot mount a read-only file system here (the headless installer tests cover the copy)"
else
  cp "$DISK"/* "$READONLY/" && mount -o remount,ro "$READONLY"
  start_session readonly "$READONLY" HOME="$WORK/home2" TERM=tmux-256color XDG_CONFIG_HOME= XDG_DATA_HOME= -- \
    "$PREFIX/bin/cvnsetup" --quiet
  wait_for "SETUP OPTIONS"
  keys Escape
  wait_exit 0
  printed "Calvorna Kitchen Installation aborted by user..."
  [ -f "$WORK/home2/.local/share/calvorna/program-disk/CALVORNA.CFG" ] ||
    fail "no CALVORNA.CFG on the writable copy of the read-only disk"
fi

finish "installed setup and programs: all scenarios passed"
