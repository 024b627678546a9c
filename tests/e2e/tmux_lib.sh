# Sourced by the tmux end-to-end scripts: a private tmux server in a
# temporary work directory, sessions at 80x25 whose program leaves its exit
# status in a file, and waits and checks on the text of the pane.
# The sourcing script names each scenario in `scenario` (for failure lines)
# and may set WAIT_STEPS, the number of 50 ms looks a wait takes at most.

# The absolute path of a file or directory given relative to here.
abs() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }

# Stops when DISK holds no program disk.
require_disk() {
  if [ ! -f "$DISK/RECIPE.INX" ]; then
    echo "no program disk in $DISK (build the default target first)"
    exit 1
  fi
}

# install_hard_disk CFG-DIR [MKDISK OPTIONS...]: the program disk's files in
# $INSTALL, C:\CALVORNA on drive $DRIVE, with CALVORNA.CFG written to CFG-DIR
# and copied into $INSTALL. The logo picture stays out so the title screen
# comes at once, and the installer is not part of an installation.
install_hard_disk() {
  local cfg_dir=$1
  shift
  mkdir -p "$INSTALL" "$cfg_dir"
  "$MKDISK" --config "$cfg_dir/CALVORNA.CFG" --dir CALVORNA --drives CC "$@" >/dev/null || exit 1
  [ "$cfg_dir" = "$INSTALL" ] || cp "$cfg_dir/CALVORNA.CFG" "$INSTALL/"
  local f
  for f in "$DISK"/*; do
    [ -f "$f" ] || continue
    case $(basename "$f") in CVNLOG.ASC | CVNSETUP.EXE) continue ;; esac
    cp "$f" "$INSTALL/"
  done
}

# hard_disk_begin: the start of a script that runs the programs on a
# hard-disk installation of the built disk in $DISK: tmux and the disk
# there, the server begun with waits of at most 10 s (unless WAIT_STEPS
# says), and DRIVE ($WORK/C, drive C:) and INSTALL (C:\CALVORNA) named for
# install_hard_disk.
hard_disk_begin() {
  tmux_require
  require_disk
  WAIT_STEPS=${WAIT_STEPS:-200}
  tmux_begin
  DRIVE="$WORK/C"
  INSTALL="$DRIVE/CALVORNA"
}

# Exits as skipped (77) when tmux is not installed; under CI (CI=true) a
# missing tool fails instead.
require_tool() {  # COMMAND PACKAGE
  command -v "$1" >/dev/null 2>&1 && return 0
  if [ "${CI:-}" = true ]; then
    echo "FAIL: $1 not found (package $2; tools/deps.sh installs it)"
    exit 1
  fi
  echo "$1 not found (package $2; tools/deps.sh installs it): skipped"
  exit 77
}
tmux_require() { require_tool tmux tmux; }

# Makes WORK and a private server on WORK/tmux.sock; both go when the script ends.
tmux_begin() {
  WORK=$(mktemp -d)
  SOCK="$WORK/tmux.sock"
  WAIT_STEPS=${WAIT_STEPS:-100}
  scenario=${scenario:-}
  failures=0
  skips=0
  S=
  STATUS=
  trap tmux_cleanup EXIT
}

T() { tmux -S "$SOCK" -f /dev/null "$@"; }

tmux_cleanup() {
  T kill-server >/dev/null 2>&1
  rm -rf "$WORK"
}

fail() {
  echo "FAIL [$scenario]: $*"
  echo "--- pane ---"
  T capture-pane -p -J -S -30 -t "$S" 2>/dev/null
  echo "------------"
  failures=$((failures + 1))
}

# start_session [--ignore-int] NAME DIR [ENV=VALUE...] -- COMMAND [ARGS...]:
# a new detached session NAME (it becomes S) in DIR running COMMAND. A small
# shell around it writes the exit status to STATUS, since tmux now and then
# leaves an ended pane unreaped and its status unknown; the ended pane stays
# for inspection. With --ignore-int that shell outlives a Ctrl-C to the pane,
# so the status of a program ended by it is still written.
start_session() {
  local prelude=
  if [ "$1" = "--ignore-int" ]; then
    prelude='trap "" INT; '
    shift
  fi
  local dir=$2 envs=()
  S=$1
  STATUS="$WORK/status.$S"
  shift 2
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do envs+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  T new-session -d -s "$S" -x 80 -y 25 -c "$dir" \
    env "${envs[@]}" \
    sh -c "$prelude"'"$@"; echo $? >"$0.tmp"; mv "$0.tmp" "$0"' "$STATUS" "$@" \; \
    set-option -w -t "$S" remain-on-exit on
}

pane() { T capture-pane -p -t "$S"; }
pane_colours() { T capture-pane -p -e -t "$S"; }
row() { pane | sed -n "${1}p"; }

# keys KEY...: tmux key names to the pane; text TEXT: TEXT as typed.
keys() { T send-keys -t "$S" "$@"; }
text() { T send-keys -t "$S" -l "$1"; }

# wait_change BEFORE: until the pane, colours included, differs from BEFORE
# (a pane_colours capture); then until it holds still for one look, so the
# next key meets a whole screen.
wait_change() {
  local i now last=$1
  for i in $(seq 1 "$WAIT_STEPS"); do
    now=$(pane_colours)
    if [ "$now" != "$1" ] && [ "$now" = "$last" ]; then
      return 0
    fi
    last=$now
    sleep 0.05
  done
  fail "the screen did not change"
  return 1
}

# step KEY...: sends the keys and waits for the next screen they bring.
step() {
  local before
  before=$(pane_colours)
  keys "$@"
  wait_change "$before"
}

# wait_for TEXT: until the pane shows TEXT (a fixed string).
wait_for() {
  local i
  for i in $(seq 1 "$WAIT_STEPS"); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "never showed: $1"
  return 1
}

# wait_gone TEXT: until the pane no longer shows TEXT.
wait_gone() {
  local i
  for i in $(seq 1 "$WAIT_STEPS"); do
    pane | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "still shows: $1"
  return 1
}

# wait_exit CODE: until the program has ended; then its exit status must be CODE.
wait_exit() {
  local i
  for i in $(seq 1 "$WAIT_STEPS"); do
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
  line=$(printf '%-80s' "$(row "$1")")  # the pane drops trailing blanks
  [ "${line:$(($2 - 1)):${#3}}" = "$3" ] || fail "row $1 col $2: wanted '$3', got '${line:$(($2 - 1)):${#3}}'"
}

# step_times N KEY: step KEY, N times.
step_times() {
  local i
  for i in $(seq 1 "$1"); do step "$2" || return 1; done
}

# typed TEXT: types TEXT and waits until the screen shows it changed.
typed() {
  local before
  before=$(pane_colours)
  text "$1"
  wait_change "$before"
}

# wait_in_file TEXT FILE: until FILE holds TEXT (a fixed string).
wait_in_file() {
  local i
  for i in $(seq 1 "$WAIT_STEPS"); do
    grep -qaF -- "$1" "$2" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "$2 never held: $1"
  return 1
}

# printed TEXT: until what the program printed on the terminal, once its
# screen was gone, shows TEXT (a fixed string). Lines wrapped by the pane are
# joined, and the history is read too: tmux's notice of the ended pane may
# push them up.
printed() {
  local i
  for i in $(seq 1 "$WAIT_STEPS"); do
    T capture-pane -p -J -S - -t "$S" | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "did not print: $1"
  return 1
}

# wait_printed: after the Enter that takes a print's multiplier, until the
# page has gone: the multiplier box is gone and the abort box that takes its
# place is gone too. A slow machine (sanitizers, two cores) may spend seconds
# printing, and the option bar under the box already shows; a key sent then
# would be read by the printing loop.
wait_printed() {
  WAIT_STEPS=$((WAIT_STEPS * 6)) wait_gone 'Use "+"' || return 1
  WAIT_STEPS=$((WAIT_STEPS * 6)) wait_gone '"Esc" aborts printing...'
}

# end_unfinished: ends the session S when its program is still running (a
# scenario that failed half way), and waits until its processes are gone, so
# the next scenario does not find the book still held.
end_unfinished() {
  [ -n "$S" ] && [ ! -f "$STATUS" ] || return 0
  local pid i
  pid=$(T display-message -p -t "$S" '#{pane_pid}' 2>/dev/null)
  T kill-session -t "$S" 2>/dev/null
  [ -n "$pid" ] || return 0
  for i in $(seq 1 "$WAIT_STEPS"); do
    ps -e -o sid= | grep -qw "$pid" || return 0
    sleep 0.05
  done
}

# quit_from_title [KEY]: from the title screen, Esc, then KEY (y unless
# given) to the quit question; the program must then end with status 0.
quit_from_title() {
  wait_for "MANAGER" || return 1
  keys Escape
  wait_for "Are you sure you want to quit? Y/N" || return 1
  keys "${1:-y}"
  wait_exit 0
}

# load_first_title: from the recipe book's option bar on NEW RECIPE, LOAD A
# RECIPE listed by title (the third way down in SEARCH TITLES), then the
# first title of the list; ends once a recipe stands in place of NONAME.
load_first_title() {
  step Down || return 1  # LOAD A RECIPE
  keys Enter
  wait_for "SEARCH TITLES" || return 1
  step Down && step Down && step Space || return 1
  step Enter || return 1  # the list of titles
  keys Enter  # the first title
  wait_gone "SEARCH TITLES" && wait_gone "RECIPE TITLE = NONAME"
}

# skip WHY: a scenario that cannot run here; the script then ends as skipped.
skip() {
  echo "SKIPPED [$scenario]: $*"
  skips=$((skips + 1))
}

# finish MESSAGE: exits 1 when a check failed, else 77 (skipped) when a
# scenario could not run, else prints MESSAGE.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  if [ "$skips" -ne 0 ]; then
    echo "$skips scenario(s) skipped, the others passed"
    exit 77
  fi
  echo "$1"
}
