#!/bin/bash
# The printer ports of the real programs in a private tmux server at 80x25:
# a recipe printed from the recipe book goes to the port chosen in setup;
# a slow printer command leaves the abort box up and Esc gives the page up;
# a command that waits for a child of its own is waited for, and giving the
# page up ends both; a failing command, a FIFO without a reader and a missing
# command give the printer error without a hang; a PDF port gets a PDF, and
# on a full disk the printer error while the earlier PDF stays; the
# installer's port test finds LPT2 only when it has a destination.
# Usage: printer_e2e.sh PATH-TO-CALVORNA PATH-TO-CVNSETUP PATH-TO-MKDISK DISK-DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
BIN=$(abs "$1")
SETUP=$(abs "$2")
MKDISK=$(abs "$3")
DISK=$(abs "$4")
hard_disk_begin

# A hard-disk installation in C:\CALVORNA; its configuration chooses the
# printer port (0 LPT1, 1 LPT2).
install_with_printer() {
  rm -rf "$DRIVE"
  install_hard_disk "$INSTALL" --printer "$1"
}

LPT1="$WORK/lpt1.txt"
runs=0
# book ARGS...: calvorna on that installation with these printer options.
book() {
  end_unfinished
  runs=$((runs + 1))
  rm -f "$LPT1"
  start_session "book$runs" "$INSTALL" TERM=tmux-256color -- \
    "$BIN" --quiet --drive "C=$DRIVE" --printer "$LPT1" "$@"
}

# Opens the book, loads the first recipe by title and starts PRINT RECIPE for
# one serving multiple; the page goes as soon as the multiplier is taken.
print_first_recipe() {
  wait_for "MANAGER" || return 1
  keys Enter
  wait_for "COOKING INSTRUCTIONS" || return 1
  load_first_title || return 1
  # Loading leaves the bar on EDIT RECIPE; PRINT RECIPE is 4 below.
  step_times 4 Down || return 1
  keys Enter
  wait_for 'Use "+"' || return 1
  keys Enter
  WAIT_STEPS=$((WAIT_STEPS * 6)) wait_gone 'Use "+"'
}

back_to_book_and_quit() {
  WAIT_STEPS=$((WAIT_STEPS * 6)) wait_gone '"Esc" aborts printing...' || return
  wait_for '"Esc" for MAIN' || return
  keys Escape
  quit_from_title
}

scenario="LPT2 chosen in setup: the printed recipe lands in LPT2's file"
install_with_printer 1
LPT2="$WORK/lpt2.txt"
book --lpt2 "$LPT2"
if print_first_recipe; then
  back_to_book_and_quit
  grep -qa "SERVES:" "$LPT2" || fail "LPT2's file has no recipe page"
  [ "$(tail -c 1 "$LPT2" | od -An -c | tr -d ' ')" = '\f' ] || fail "the page does not end with a form feed"
  [ ! -s "$LPT1" ] || fail "something went to LPT1"
fi

scenario="LPT2 chosen in setup but not given: the printer error, Esc gives up"
book
if print_first_recipe; then
  wait_for "Printer ERROR, strike key when ready" || true
  keys Escape
  back_to_book_and_quit
fi

install_with_printer 0

scenario="a slow printer command: the abort box stays up and Esc aborts"
book --printer-command "sleep 3"
if print_first_recipe; then
  started=$(date +%s%N)
  wait_for "Printing ........." || true
  wait_for '"Esc" aborts printing...' || true
  keys Escape
  wait_for "Abort printing? Y/N" || true
  keys y
  wait_gone "Abort printing? Y/N" || true
  elapsed=$((($(date +%s%N) - started) / 1000000))
  [ "$elapsed" -lt 2500 ] || fail "giving up took $elapsed ms: the screen waited for the command"
  echo "sleep 3 given up after $elapsed ms"
  back_to_book_and_quit
fi

SPOOLER="$WORK/spooler.sh"
CHILD="$WORK/spooler-child.pid"
cat >"$SPOOLER" <<'SH'
#!/bin/sh
sleep 100 &
echo $! >"$1"
cat >/dev/null
wait
SH
chmod +x "$SPOOLER"
scenario="a command that read its page and waits for its child: Esc offered, giving up ends both"
book --printer-command "$SPOOLER $CHILD"
if print_first_recipe; then
  wait_for '"Esc" aborts printing...' || true
  sleep 1
  pane | grep -qF "Printer ERROR" && fail "a command still at work was taken for a failure"
  keys Escape
  wait_for "Abort printing? Y/N" || true
  keys y
  wait_gone "Abort printing? Y/N" || true
  # Checked while the program still runs: its end would take the terminal's
  # process group, and so a child left in it, down anyway.
  if [ -s "$CHILD" ]; then
    child=$(cat "$CHILD")
    # A killed process takes a moment to be gone.
    for i in $(seq 1 "$WAIT_STEPS"); do
      state=$(awk '{print $3}' "/proc/$child/stat" 2>/dev/null)
      [ -n "$state" ] && [ "$state" != Z ] || break
      sleep 0.05
    done
    if [ -n "$state" ] && [ "$state" != Z ]; then
      fail "the command's child $child is still running"
      kill -9 "$child"
    fi
  else
    fail "the command never started its child"
  fi
  back_to_book_and_quit
fi

SCRIPT="$WORK/fail-first.sh"
cat >"$SCRIPT" <<'SH'
#!/bin/sh
if [ ! -e "$1.tried" ]; then : >"$1.tried"; exit 1; fi
cat >"$1"
SH
chmod +x "$SCRIPT"
scenario="a failing command: the printer error; a key prints the whole page on a fresh run"
OUT="$WORK/retried.txt"
book --printer-command "$SCRIPT $OUT"
if print_first_recipe; then
  wait_for "Printer ERROR, strike key when ready" || true
  keys a
  wait_gone "Printer ERROR" || true
  back_to_book_and_quit
  grep -qa "SERVES:" "$OUT" || fail "the retried page is not complete"
  [ "$(head -c 3 "$OUT")" = "$(printf '\n\n\n')" ] || fail "the retried page does not start at its start"
fi

for dest in "false" "head -c 1" "calvorna-no-such-printer"; do
  scenario="--printer-command $dest: the printer error, then Esc"
  book --printer-command "$dest"
  if print_first_recipe; then
    wait_for "Printer ERROR, strike key when ready" || true
    keys Escape
    back_to_book_and_quit
  fi
done

scenario="a FIFO without a reader: the printer error, not a hang"
FIFO="$WORK/fifo"
mkfifo "$FIFO"
book --printer "$FIFO"
if print_first_recipe; then
  wait_for "Printer ERROR, strike key when ready" || true
  keys Escape
  back_to_book_and_quit
fi

if ! command -v pdftotext >/dev/null 2>&1; then
  scenario="a PDF port"
  [ "${CI:-}" = true ] && fail "pdftotext (poppler-utils) not found"
  skip "pdftotext (poppler-utils) not found: the PDF port is not checked"
else
  scenario="a PDF port: the printed recipe is a page of the PDF"
  PDF="$WORK/book.pdf"
  book --printer-pdf "$PDF"
  if print_first_recipe; then
    back_to_book_and_quit
    [ "$(head -c 5 "$PDF")" = "%PDF-" ] || fail "no PDF written"
    pdftotext -layout "$PDF" - | grep -q "SERVES:" || fail "the PDF has no recipe page"
  fi
fi

# A real small file system: the first run's PDF, then the disk filled up and
# a second run's page refused with the printer error; the first PDF stays.
SMALL="$WORK/small"
mkdir -p "$SMALL"
if mount -t tmpfs -o size=512k tmpfs "$SMALL" 2>/dev/null; then
  scenario="a PDF port on a full disk: the printer error, the earlier PDF stays"
  PDF="$SMALL/book.pdf"
  book --printer-pdf "$PDF"
  if print_first_recipe; then
    back_to_book_and_quit
    cp "$PDF" "$WORK/good.pdf" || fail "the first run wrote no PDF"
    dd if=/dev/zero of="$SMALL/fill" bs=1k 2>/dev/null
    book --printer-pdf "$PDF"
    if print_first_recipe; then
      wait_for "Printer ERROR, strike key when ready" || true
      keys Escape
      back_to_book_and_quit
      cmp -s "$PDF" "$WORK/good.pdf" || fail "the PDF of the first run was replaced"
      ls -A "$SMALL" | grep -q '^\.' && fail "a new file was left beside the PDF: $(ls -A "$SMALL")"
    fi
  fi
  umount -l "$SMALL"
else
  scenario="a PDF port on a full disk"
  skip "cannot mount a small tmpfs here"
fi

# The installer runs on a copy of the program disk, as from drive A:.
SETUPDISK="$WORK/disk"
cp -r "$DISK" "$SETUPDISK"
rm -f "$SETUPDISK/CALVORNA.CFG"
choose_lpt2() {
  end_unfinished
  runs=$((runs + 1))
  start_session "setup$runs" "$SETUPDISK" TERM=tmux-256color -- \
    "$SETUP" --quiet --drive "C=$DRIVE" "$@"
  wait_for "SETUP OPTIONS" || return 1
  step Down || return 1
  keys Enter  # SELECT PRINTER
  wait_for "DEFAULT PRINTER SETTING" || return 1
  step Down || return 1
  keys Enter  # LPT2, tested for a second or so
}
leave_setup() {
  keys Escape
  wait_exit 0
}

scenario="setup: LPT2 without a destination is not present"
if choose_lpt2; then
  wait_for "Invalid printer selection - REENTER? Y/N" || true
  keys n
  wait_gone "REENTER" || true
  leave_setup
fi

# Taken, the printer boxes give way to the options screen; refused, the
# refusal's box takes the place of the port box, however late it comes.
scenario="setup: LPT2 with a destination is taken"
if choose_lpt2 --lpt2 "$WORK/setup-lpt2.txt"; then
  wait_gone "DEFAULT PRINTER SETTING" || true
  pane | grep -qF "INVALID PRINTER SELECTION" && fail "LPT2 was refused although it has a destination"
  wait_for "SETUP OPTIONS" || true
  leave_setup
fi

finish "printer end-to-end: all scenarios passed"
