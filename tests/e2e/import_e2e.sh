#!/bin/bash
# Imports a Meal-Master file into an emptied book of a hard-disk installation,
# then opens the book in calvorna under a private tmux server: the imported
# recipe is found, shown with its converted quantities, and printed for
# twice its servings.
# Usage: import_e2e.sh PATH-TO-CALVORNA PATH-TO-MKDISK DISK-DIR MMF-FILE
set -u
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
BIN=$(abs "$1")
MKDISK=$(abs "$2")
DISK=$(abs "$3")
MMF=$(abs "$4")
hard_disk_begin
install_hard_disk "$DRIVE"
# An empty book: 99 slots "NONAME", slot n at record n.
python3 - "$INSTALL/RECIPE.INX" <<'PY'
import struct, sys
def ls(text, cap): return bytes([len(text)]) + text.encode() + b"\0" * (cap - len(text))
data = b"\0\0" + b"".join(ls("NONAME", 20) + ls("NONAME", 20) + struct.pack("<h", 1) + ls("0", 2) +
                          struct.pack("<h", n) for n in range(1, 100))
open(sys.argv[1], "wb").write(data)
PY
PRINTER="$WORK/printer.txt"

scenario="import without a terminal"
report=$(cd "$DRIVE" && "$BIN" import --drive "C=$DRIVE" "$MMF" 2>&1)
code=$?
[ $code -eq 0 ] || fail "import exited $code: $report"
grep -q "collection.mmf:3: slot 1 BARLEY MUSHROOM SOUP" <<<"$report" || fail "no report line for slot 1: $report"
grep -q "slot 3 QUICK COCOA" <<<"$report" || fail "no report line for slot 3: $report"

scenario="the imported recipe on the recipe screen, scaled and printed"
start_session book "$DRIVE" TERM=tmux-256color -- "$BIN" --quiet --drive "C=$DRIVE" --printer "$PRINTER"
wait_for "MANAGER" || exit 1
keys Enter
wait_for "COOKING INSTRUCTIONS" || exit 1
load_first_title || exit 1
wait_for "RECIPE TITLE = BARLEY MUSHROOM SOUP" || exit 1
wait_for "SERVES: 6" || fail "no serving size 6"
wait_for "CATEGORY = SOUPS" || fail "no category SOUPS"
# Ingredient rows 1 and 5 (screen rows 3 and 7), as converted: 1 cup, 1 1/2 tsp.
expect_at 3 2 "  1 0/1 CUP PEARL BARLEY"
expect_at 7 2 "  1 1/2 TSP SALT"
expect_at 14 2 "Rinse the barley. Simmer it in the stock for 40 min"  # the options panel covers the rest
step_times 4 Down || exit 1  # from EDIT RECIPE to PRINT RECIPE
keys Enter
wait_for 'Use "+"' || exit 1
keys +
wait_for "2 =  12" || exit 1
keys Enter
wait_printed && wait_for '"Esc" for MAIN' || exit 1
wait_in_file "BARLEY MUSHROOM SOUP" "$PRINTER"
grep -qa "SERVES: 12" "$PRINTER" || fail "the printout is not for 2 x 6 servings"
grep -qa "3 .*TSP.*SALT" "$PRINTER" || fail "1 1/2 tsp salt is not 3 tsp for 12"
keys Escape
quit_from_title

finish "import end-to-end: the imported recipe is shown, scaled and printed"
