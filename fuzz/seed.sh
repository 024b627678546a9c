#!/usr/bin/env bash
# Builds starting corpora for the fuzz targets from the program disk and the
# data sources: seed.sh <program disk dir> <output dir>; one folder per target.
set -euo pipefail
disk=${1:?program disk dir}
out=${2:?output dir}
here=$(cd "$(dirname "$0")/.." && pwd)

folder() { mkdir -p "$out/$1"; echo "$out/$1"; }
word() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
zeros() { head -c "$1" /dev/zero; }

d=$(folder config_record)
{ printf '\x00\x08CALVORNA'; zeros 247; printf 'CD'; } >"$d/hard-disk"
{ printf '\x01\x00'; zeros 255; printf 'AA'; } >"$d/floppy"

d=$(folder recipe_index)
cp "$disk/RECIPE.INX" "$d/program-disk"

d=$(folder recipe_record)
for n in 1 2 3; do
  for k in 0 1 2; do
    dd if="$disk/RECIPE$n.DAT" of="$d/disk$n-record$k" bs=1480 skip=$k count=1 status=none
  done
done

d=$(folder meal_plan)
{ word 12; word 1992; word 5; for day in $(seq 1 31); do for m in $(seq 1 12); do word $(((day * m) % 100)); word $((m % 4 + 1)); word 0; done; done; } >"$d/december"

d=$(folder glossary)
cp "$disk/GLOSSARY.DAT" "$d/program-disk"

d=$(folder help_page)
for set in "0 2 3" "4 5 6" "7 8 9"; do
  read -r a b c <<<"$set"
  pa="$disk/KEYBRD$a.HLP" pb="$disk/KEYBRD$b.HLP"
  { word "$(stat -c %s "$pa")"; cat "$pa"; word "$(stat -c %s "$pb")"; cat "$pb"; cat "$disk/KEYBRD$c.HLP"; } >"$d/pages-$a"
done

d=$(folder logo)
cp "$disk/CVNLOG.ASC" "$d/program-disk"

d=$(folder notepad_text)
for f in "$here"/data/recipes/*.txt "$here"/data/FORMAT.md "$disk"/KEYBRD0.HLP; do cp "$f" "$d/$(basename "$f")"; done
printf 'one\r\ntwo\rthree\nfour\x1aignored' >"$d/line-ends"

d=$(folder printer_command)
printf 'lp -d kitchen' >"$d/lp"
printf '  lpr\t-P  office  ' >"$d/blanks"

d=$(folder key_decoder)
printf '\x00\x1b[A\x1b[B\x1bOP\x1b[15~' >"$d/arrows-and-keys"
printf '\x03\x1b[1;5C\x1b[5~x\x1b' >"$d/ctrl-and-lone-esc"
printf '\x02\xc3\xa9\x7f\r\t' >"$d/bytes"

d=$(folder import_mealmaster)
cp "$here"/tests/exchange/fixtures/*.mmf "$d/" 2>/dev/null || true
d=$(folder import_cooklang)
cp "$here"/tests/exchange/fixtures/*.cook "$d/" 2>/dev/null || true
d=$(folder import_jsonld)
for f in "$here"/tests/exchange/fixtures/*.html; do [ -f "$f" ] && { printf '\x01'; cat "$f"; } >"$d/$(basename "$f")"; done
printf '\x00{"@context":"https://schema.org","@type":"Recipe","name":"Toast","recipeYield":"2",'\
'"recipeIngredient":["2 slices bread","1 tbsp butter"],"recipeInstructions":[{"@type":"HowToStep","text":"Toast."}]}' >"$d/recipe.json"

# Whole program: no damage, then (gap, key) pairs. Key bytes below 0x40 are
# moves: 0 Enter, 1 Esc, 2 F1, 3 F2, 5 F10, 7 Down, 9 Right, 11 PgDn.
d=$(folder whole_program)
printf '\x00\xff\x40\xff\x40\xff\x40\xff\x00\x80\x05\x80\x07\x80\x00\x80\x01\x80\x01' >"$d/recipe-book"
printf '\x00\xff\x40\xff\x40\xff\x40\xff\x09\xff\x00\x80\x03\x80\x0b\x80\x01\x80\x01' >"$d/meal-planner"
printf '\x00\xff\x40\xff\x40\xff\x40\xff\x09\xff\x09\xff\x00\x80\x05\x80\x00\x80\x00\x80\x01' >"$d/grocery-list"
printf '\x00\xff\x40\xff\x40\xff\x40\xff\x09\xff\x09\xff\x09\xff\x00\x80\x6b\x80\x70\x80\x05\x80\x01' >"$d/notepad"
printf '\x01\x00\x02\x00\x10\xff\x40\xff\x40\xff\x40\xff\x00\x80\x01' >"$d/index-replaced"
