#!/bin/bash
# Runs calvorna in a private tmux server at 80x25 with a temporary home that
# holds a CALVORNA.CFG, types real keys and checks what the pane shows.
# Usage: tmux_e2e.sh PATH-TO-CALVORNA
set -u
BIN=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
tmux_require
WAIT_STEPS=100  # waits take at most 5 s
tmux_begin

# Home with a configuration: printer 0, empty install directory, drives C and C.
HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR/EMPTY"
head -c 257 /dev/zero >"$HOME_DIR/CALVORNA.CFG"
printf 'CC' >>"$HOME_DIR/CALVORNA.CFG"

runs=0

# start DIR TERM [ENV=VALUE...] -- [ARGS...]: a fresh session running the
# program; a new session each time, so ended ones stay for inspection.
start() {
  local dir=$1 term=$2
  shift 2
  local envs=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do envs+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  runs=$((runs + 1))
  start_session --ignore-int "cvn$runs" "$dir" HOME="$HOME_DIR" TERM="$term" "${envs[@]}" -- \
    "$BIN" --printer "$WORK/printer.txt" "$@"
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
# The lit tile when the screen has no colours: its label in reverse video.
lit() {
  if [ -n "$mono" ]; then pane_colours | sed -n 12p | grep -qE -- "7m("$'\e'"\\[[0-9;]*m)* *${1// /}"
  else highlighted "$1"; fi
}

# walk KEY TILE...: each key in turn, each time until TILE is the one lit.
walk() {
  while [ $# -gt 1 ]; do
    step "$1" || return 1
    lit "$2" || { fail "after $1 the $2 tile is not lit"; return 1; }
    shift 2
  done
}

for term in tmux-256color xterm-256color screen-256color linux; do
  scenario="title, arrows and quit under TERM=$term"
  start "$HOME_DIR" "$term" --
  title_screen_checks
  highlighted " RECIPES" || fail "Recipes tile not highlighted at start"
  step Right
  highlighted "  EDIT" || fail "Right did not move the highlight to the notepad tile"
  highlighted " RECIPES" && fail "Recipes tile still highlighted after Right"
  step Left && step Left
  highlighted "  MEALS" || fail "Left Left did not reach the meals tile"
  T send-keys -t "$S" Escape
  wait_for " Are you sure you want to quit? Y/N" && expect_at 19 22 " Are you sure you want to quit? Y/N"
  T send-keys -t "$S" Enter  # Enter answers no here
  wait_for '"Enter" to accept' && expect_at 19 13 '"-→" & "←-" to select'
  T send-keys -t "$S" Escape Escape  # both in one go: the first Esc must not swallow the second
  wait_exit 0
  pane | grep -qF "MANAGER" && fail "the program's screen is still there after quitting"
done

# What the pane shows after moves drawn as changes must equal what a whole
# repaint draws, colours included. Each move is seen to land first, so a
# walk back to the first tile cannot pass with no key handled; the repaint
# follows the too-small notice, which the program itself must paint over.
for setting in "xterm-256color" "linux" "xterm-256color NO_COLOR=1"; do
  scenario="tile moves drawn as changes under $setting"
  read -r term envs <<<"$setting"
  mono=
  [ -n "$envs" ] && mono=1
  start "$HOME_DIR" "$term" $envs --
  title_screen_checks
  first=$(pane_colours)
  lit " RECIPES" || fail "the Recipes tile is not lit at start"
  walk Right "  EDIT" Right "  DISK" Left "  EDIT" Left " RECIPES" Left "  MEALS" Left " GROCERY" \
    Right "  MEALS" Right " RECIPES"
  [ "$(pane_colours)" = "$first" ] || fail "back on the first tile, the pane differs from the first screen"
  walk Left "  MEALS" Left " GROCERY" Right "  MEALS"
  moved=$(pane_colours)
  T resize-window -t "$S" -x 79 -y 25
  wait_for "needs at least 80 x 25"
  T resize-window -t "$S" -x 80 -y 25
  wait_gone "needs at least" && wait_for "MANAGER"
  [ "$(pane_colours)" = "$moved" ] || fail "a whole repaint differs from the screen drawn by changes"
  quit_from_title Escape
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
wait_exit 1
# Once the screen is gone, one line says why on the terminal itself.
printed "calvorna: no CALVORNA.CFG in $HOME_DIR/EMPTY; run cvnsetup first"

scenario="Ctrl-C leaves at once"
start "$HOME_DIR" tmux-256color --
wait_for "MANAGER"
T send-keys -t "$S" C-c
wait_exit 130  # ended by the signal, at once
pane | grep -qF "MANAGER" && fail "screen not restored after Ctrl-C"

scenario="a recipe index that is too short"
BAD_DIR="$WORK/badindex"
mkdir -p "$BAD_DIR"
cp "$HOME_DIR/CALVORNA.CFG" "$BAD_DIR/"
head -c 100 /dev/zero >"$BAD_DIR/RECIPE.INX"
start "$BAD_DIR" tmux-256color -- --drive "C=$BAD_DIR"
title_screen_checks
T send-keys -t "$S" Enter  # the recipe book, on the RECIPES tile
wait_exit 100
# Told once the screen is back, below the error number; tmux's notice of the
# ended pane may push the lines into the history, so that is read too.
printed 'C:\RECIPE.INX: 100 bytes'
since_start() { T capture-pane -p -S -50 -t "$S"; }
since_start | grep -qxF "Runtime error 100" || fail "no run-time error line"
since_start | grep -A1 -xF "Runtime error 100" | tail -1 | grep -qxF 'C:\RECIPE.INX: 100 bytes, a recipe index holds 4853' ||
  fail "no line naming the index and its size after the error"
pane | grep -qF "MANAGER" && fail "the program's screen is still there after the error"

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
quit_from_title

scenario="monochrome with NO_COLOR"
start "$HOME_DIR" xterm-256color NO_COLOR=1 --
title_screen_checks
pane_colours | grep -qE $'\e\\[[0-9;]*(3|4|9|10)[0-7]m' && fail "colour codes on a monochrome screen"
quit_from_title Escape

scenario="colour by default"
start "$HOME_DIR" xterm-256color --
title_screen_checks
pane_colours | grep -qE $'\e\\[[0-9;]*4[0-7]m' || fail "no colours on a colour screen"
quit_from_title Escape

# The mouse: the program asks the terminal for SGR reports (modes 1000 and
# 1006) and turns them off on its way out; the bytes tmux would send for a
# click go to the pane as they are.
mouse_modes() { T display -p -t "$S" '#{mouse_standard_flag}#{mouse_sgr_flag}'; }
click_bytes() { printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$1" "$2" "$1" "$2"; }

scenario="a click on a tile opens it"
start "$HOME_DIR" tmux-256color --
title_screen_checks
[ "$(mouse_modes)" = 11 ] || fail "mouse reports not asked for (flags $(mouse_modes))"
text "$(click_bytes 66 12)"  # the DISK OPTIONS tile
wait_for "CALVORNA KITCHEN DISK OPTIONS" && wait_for "EXIT TO  MAIN"
text "$(click_bytes 60 10)$(click_bytes 60 10)"  # a double click on EXIT TO MAIN, row 10
wait_gone "CALVORNA KITCHEN DISK OPTIONS" && title_screen_checks
highlighted "  DISK" || fail "the clicked tile is not lit when the menu comes back"
quit_from_title Escape
[ "$(mouse_modes)" = 00 ] || fail "mouse reports still on after the program ended (flags $(mouse_modes))"

scenario="mouse reports off after Ctrl-C"
start "$HOME_DIR" tmux-256color --
wait_for "MANAGER"
[ "$(mouse_modes)" = 11 ] || fail "mouse reports not asked for (flags $(mouse_modes))"
T send-keys -t "$S" C-c
wait_exit 130
[ "$(mouse_modes)" = 00 ] || fail "mouse reports still on after Ctrl-C (flags $(mouse_modes))"

scenario="--no-mouse leaves the mouse to the terminal"
start "$HOME_DIR" tmux-256color -- --no-mouse
title_screen_checks
[ "$(mouse_modes)" = 00 ] || fail "mouse reports asked for despite --no-mouse (flags $(mouse_modes))"
quit_from_title Escape

finish "all end-to-end scenarios passed"
