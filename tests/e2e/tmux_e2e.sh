#!/bin/bash
# Runs calvorna in a private tmux server at 80x25 with a temporary home that
# holds a CALVORNA.CFG, types real keys and checks what the pane shows.
# Usage: tmux_e2e.sh PATH-TO-CALVORNA
set -u
BIN=$1
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux not found: skipped"
  exit 77
fi

WORK=$(mktemp -d)
SOCK="$WORK/tmux.sock"
T() { tmux -S "$SOCK" -f /dev/null "$@"; }
cleanup() {
  T kill-server >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL [$scenario]: $*"
  echo "--- pane ---"
  T capture-pane -p -t "$S" 2>/dev/null
  echo "------------"
  failures=$((failures + 1))
}

# Home with a configuration: printer 0, empty install directory, drives C and C.
HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR/EMPTY"
head -c 257 /dev/zero >"$HOME_DIR/CALVORNA.CFG"
printf 'CC' >>"$HOME_DIR/CALVORNA.CFG"

runs=0
S=

# start DIR TERM [ENV=VALUE...] -- [ARGS...]: a fresh session running the
# program. A small shell around it records the exit status in a file, since
# tmux now and then leaves an ended pane unreaped and its status unknown.
start() {
  local dir=$1 term=$2
  shift 2
  local envs=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do envs+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  runs=$((runs + 1))
  S="cvn$runs"  # a new session each time; ended ones stay for inspection
  STATUS="$WORK/status.$runs"
  T new-session -d -s "$S" -x 80 -y 25 -c "$dir" \
    env HOME="$HOME_DIR" TERM="$term" "${envs[@]}" \
    sh -c 'trap "" INT; "$@"; echo $? >"$0.tmp"; mv "$0.tmp" "$0"' "$STATUS" \
    "$BIN" --printer "$WORK/printer.txt" "$@" \; \
    set-option -w -t "$S" remain-on-exit on
}

pane() { T capture-pane -p -t "$S"; }
pane_colours() { T capture-pane -p -e -t "$S"; }
row() { pane | sed -n "${1}p"; }

# wait_for TEXT: until the pane shows TEXT (fixed string), at most 5 s.
wait_for() {
  local i
  for i in $(seq 1 100); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "never showed: $1"
  return 1
}

# wait_gone TEXT: until the pane no longer shows TEXT, at most 5 s.
wait_gone() {
  local i
  for i in $(seq 1 100); do
    pane | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "still shows: $1"
  return 1
}

# wait_exit CODE: until the program has ended; then its exit status.
wait_exit() {
  local i
  for i in $(seq 1 100); do
    if [ -f "$STATUS" ]; then
      [ "$(cat "$STATUS")" = "$1" ] || fail "exit status $(cat "$STATUS"), wanted $1"
      return 0
    fi
    sleep 0.05
  done
  fail "program did not end"
  return 1
}

# expect_at ROW COL TEXT: TEXT on screen row ROW from column COL (1-based).
expect_at() {
  local line
  line=$(row "$1")
  line=$(printf '%-80s' "$line")  # the pane drops trailing blanks
  [ "${line:$(($2 - 1)):${#3}}" = "$3" ] || fail "row $1 col $2: wanted '$3', got '${line:$(($2 - 1)):${#3}}'"
}

title_screen_checks() {
  wait_for "MANAGER" || return
  expect_at 6 31 "The Calvorna Kitchen"
  expect_at 12 11 "GROCERY"
  expect_at 12 24 " MEALS "
  expect_at 12 37 "RECIPES"
  expect_at 12 51 " EDIT  "
  expect_at 12 64 " DISK  "
  expect_at 13 11 "LISTING"
  expect_at 13 24 "PLANNER"
  expect_at 13 37 "MANAGER"
  expect_at 13 51 "NOTEPAD"
  expect_at 13 64 "OPTIONS"
  expect_at 19 13 '"-→" & "←-" to select, "Enter" to accept, "Esc" to quit.'
}

# The highlighted tile is the one whose label follows a brown (43) background.
highlighted() { pane_colours | sed -n 12p | grep -qF -- "43m$1"; }

for term in tmux-256color xterm-256color screen-256color linux; do
  scenario="title, arrows and quit under TERM=$term"
  start "$HOME_DIR" "$term" --
  title_screen_checks
  highlighted " RECIPES" || fail "Recipes tile not highlighted at start"
  T send-keys -t "$S" Right
  sleep 0.2
  highlighted "  EDIT" || fail "Right did not move the highlight to the notepad tile"
  highlighted " RECIPES" && fail "Recipes tile still highlighted after Right"
  T send-keys -t "$S" Left Left
  sleep 0.2
  highlighted "  MEALS" || fail "Left Left did not reach the meals tile"
  T send-keys -t "$S" Escape
  wait_for " Are you sure you want to quit? Y/N" && expect_at 19 22 " Are you sure you want to quit? Y/N"
  T send-keys -t "$S" Enter  # Enter answers no here
  wait_for '"Enter" to accept' && expect_at 19 13 '"-→" & "←-" to select'
  T send-keys -t "$S" Escape Escape  # both in one go: the first Esc must not swallow the second
  wait_exit 0
  pane | grep -qF "MANAGER" && fail "the program's screen is still there after quitting"
done

scenario="missing configuration"
start "$HOME_DIR/EMPTY" tmux-256color --
wait_for "ERROR LOADING CALVORNA KITCHEN"
wait_for '  ERROR locating "CALVORNA.CFG", check disk or run CVNSETUP...'
# The box spans columns 5-76 and rows 5-13; its interior starts at column 8, row 7.
expect_at 6 7 "                    ERROR LOADING CALVORNA KITCHEN"
expect_at 8 9 '  ERROR locating "CALVORNA.CFG", check disk or run CVNSETUP...'
expect_at 10 9 "                   Press any key when ready..."
T send-keys -t "$S" x
wait_exit 0

scenario="Ctrl-C leaves at once"
start "$HOME_DIR" tmux-256color --
wait_for "MANAGER"
T send-keys -t "$S" C-c
wait_exit 130  # ended by the signal, at once
pane | grep -qF "MANAGER" && fail "screen not restored after Ctrl-C"

scenario="too small a terminal"
start "$HOME_DIR" tmux-256color --
wait_for "MANAGER"
T resize-window -t "$S" -x 60 -y 20
wait_for "needs at least 80 x 25" && wait_for "This terminal is 60 x 20."
T send-keys -t "$S" Escape  # typed unseen: ignored
sleep 0.2
T resize-window -t "$S" -x 80 -y 25
wait_gone "needs at least" && title_screen_checks
pane | grep -qF "Are you sure" && fail "a key typed on the notice reached the program"
T send-keys -t "$S" Escape
wait_for " Are you sure you want to quit? Y/N"
T send-keys -t "$S" y
wait_exit 0

scenario="monochrome with NO_COLOR"
start "$HOME_DIR" xterm-256color NO_COLOR=1 --
title_screen_checks
pane_colours | grep -qE $'\e\\[[0-9;]*(3|4|9|10)[0-7]m' && fail "colour codes on a monochrome screen"
T send-keys -t "$S" Escape
wait_for "Are you sure"
T send-keys -t "$S" Escape
wait_exit 0

scenario="colour by default"
start "$HOME_DIR" xterm-256color --
title_screen_checks
pane_colours | grep -qE $'\e\\[[0-9;]*4[0-7]m' || fail "no colours on a colour screen"
T send-keys -t "$S" Escape
wait_for "Are you sure"
T send-keys -t "$S" Escape
wait_exit 0

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all end-to-end scenarios passed"
