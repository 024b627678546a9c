#!/bin/bash
# Installs the program disk on a temporary drive C, runs calvorna in a private
# tmux server at 80x25 and works the recipe book with real keys: a new recipe,
# its instructions, saving, printing, the glossary, then a second run that
# finds the saved recipe again.
# Usage: recipes_e2e.sh PATH-TO-CALVORNA PATH-TO-MKDISK DISK-DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
BIN=$(abs "$1")
MKDISK=$(abs "$2")
DISK=$(abs "$3")
hard_disk_begin

# A hard-disk installation: C:\CALVORNA.CFG and the program files in
# C:\CALVORNA. The logo picture stays out so the title screen comes at once.
install_hard_disk "$DRIVE"
PRINTER="$WORK/printer.txt"

runs=0
start() {
  runs=$((runs + 1))
  start_session "book$runs" "$DRIVE" TERM=tmux-256color -- \
    "$BIN" --quiet --drive "C=$DRIVE" --printer "$PRINTER"
}

# answer FIELD-HEADING TEXT: waits for an entry dialog, types TEXT and Enter.
answer() {
  wait_for "$1" || return 1
  typed "$2" || return 1
  keys Enter
  wait_gone "$1"
}

open_book() {
  wait_for "MANAGER" || return 1
  keys Enter  # the RECIPES tile is the one lit at start
  wait_for "COOKING INSTRUCTIONS"
}

new_recipe_saved_and_printed() {
  open_book || return
  expect_at 1 1 "   F1 = HELP   F2 = EDIT COOKING INSTRUCTIONS   F3 = GLOSSARY   F10 = OPTIONS"
  expect_at 25 1 " RECIPE TITLE = NONAME"
  keys Enter  # NEW RECIPE
  answer "Enter RECIPE TITLE below:" "buttermilk pancakes" || return
  wait_for "Sorry, BUTTERMILK PANCAKES matches an existing recipe name." || return
  keys Enter  # try another
  answer "Enter RECIPE TITLE below:" "almond pancakes" || return
  answer "Enter CATEGORY below:" "breakfast" || return
  answer "Enter SERVING SIZE below:" "4" || return
  wait_for "RECIPE TITLE = ALMOND PANCAKES" || return
  expect_at 25 41 "SERVES: 4"
  expect_at 25 60 "CATEGORY = BREAKFAST"
  keys F2  # the instructions editor
  wait_for "EDIT INGREDIENTS LIST" || return
  typed "Mix and fry." || return
  keys F10
  wait_for '"Esc" for MAIN' || return
  expect_at 14 2 "Mix and fry."
  keys Enter  # the bar came back on SAVE CHANGES
  wait_for "Saving RECIPE DATA to disk..." && wait_gone "SAVE RECIPE" || return
  grep -qa "ALMOND PANCAKES" "$INSTALL/RECIPE.INX" || fail "RECIPE.INX does not hold the new title"
  grep -qa "Mix and fry." "$INSTALL/RECIPE1.DAT" || fail "RECIPE1.DAT does not hold the instructions"
  step_times 5 Down || return  # from LOAD A RECIPE to PRINT RECIPE
  keys Enter
  wait_for 'Use "+"' || return
  step + && step + || return
  wait_for "3 =  12" || return
  keys Enter
  wait_printed && wait_for '"Esc" for MAIN' || return
  wait_in_file "ALMOND PANCAKES" "$PRINTER"
  grep -qa "SERVES: 12" "$PRINTER" || fail "the printout is not for 3 x 4 servings"
  keys F3
  wait_for "COOKING TERMS GLOSSARY" || return
  keys F10
  wait_gone "COOKING TERMS GLOSSARY" || return
  keys Escape  # saved: leaves without the warning
  quit_from_title
}

saved_recipe_found_again() {
  open_book || return
  load_first_title || return  # first by title
  wait_for "RECIPE TITLE = ALMOND PANCAKES" || return
  expect_at 14 2 "Mix and fry."
  keys Escape
  quit_from_title
}

unsaved_changes_ask_first() {
  open_book || return
  step_times 5 Down || return  # CHANGE SERVING SIZE
  keys Enter
  answer "Enter SERVING SIZE below:" "6" || return
  wait_for "SERVES: 6" || return
  keys Escape
  wait_for "not saved, save? Y/N" || return
  keys n
  quit_from_title
}

scenario="a new recipe, written, saved and printed"
start
new_recipe_saved_and_printed

scenario="the saved recipe is found again"
start
saved_recipe_found_again

scenario="leaving with unsaved changes asks first"
before=$(cksum <"$INSTALL/RECIPE.INX")
start
unsaved_changes_ask_first
[ "$(cksum <"$INSTALL/RECIPE.INX")" = "$before" ] || fail "the declined change reached the index"

finish "recipe book end-to-end: all scenarios passed"
