#!/usr/bin/env bash
# The bash completion of the package on the built programs: each case is a
# command line typed up to the cursor, split as readline splits it, and the
# words the completion must offer (and must not).
# Usage: completion_e2e.sh COMPLETION-FILE CALVORNA CVNSETUP
set -u
completion=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/files/kitchen" "$work/files/kettle"
touch "$work/files/soups.mmf"
ln -s "$(cd "$(dirname "$2")" && pwd)/$(basename "$2")" "$work/bin/calvorna"
ln -s "$(cd "$(dirname "$3")" && pwd)/$(basename "$3")" "$work/bin/cvnsetup"
export PATH="$work/bin:$PATH"
cd "$work/files" || exit 1
# shellcheck source=/dev/null
. "$completion"

failures=0
# check "LINE" "WANTED WORDS" ["UNWANTED WORDS"]: LINE ends at the cursor.
check() {
  local line=$1 want=$2 unwanted=${3:-} w
  # Words as readline makes them, with "=" a word of its own.
  read -r -a COMP_WORDS <<<"$(sed 's/=/ = /g' <<<"$line")"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  [[ $line == *"=" ]] && COMP_WORDS[${#COMP_WORDS[@]}-1]="="
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line COMP_POINT=${#line}
  COMPREPLY=()
  _calvorna "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
  local got=" ${COMPREPLY[*]} "
  for w in $want; do
    [[ $got == *" $w "* ]] || { echo "FAIL: '$line' does not offer $w (offers:$got)"; failures=$((failures + 1)); }
  done
  for w in $unwanted; do
    [[ $got == *" $w "* ]] && { echo "FAIL: '$line' offers $w (offers:$got)"; failures=$((failures + 1)); }
  done
}

check "calvorna " "list grocery export import help"
check "calvorna ex" "export" "list import"
check "calvorna --" "--drive --dir --mono --quiet --printer-pdf --lpt2-command --help --version"
check "calvorna --mono l" "list" "export"
check "calvorna --drive C=/tmp l" "list"
check "calvorna --dir kitchen i" "import"
check "calvorna list --" "--category --tsv --drive --dir" "--format"
check "calvorna export --f" "--format" "--from"
check "calvorna export --format j" "json jsonld" "md mmf"
check "calvorna export --format=m" "md mmf" "json"
check "calvorna grocery --format " "text md json" "mmf"
check "calvorna export --out so" "soups.mmf" "kitchen"
check "calvorna import --dry-run so" "soups.mmf"
check "calvorna --dir k" "kettle kitchen" "soups.mmf"
check "calvorna --dir=kit" "kitchen"
check "calvorna --drive c" "C=" "D="
check "calvorna --drive C=kit" "kitchen" "soups.mmf"
check "calvorna --drive C=" "kettle kitchen" "soups.mmf"
check "calvorna help gr" "grocery"
check "cvnsetup --" "--drive --dir --printer --lpt2 --version"
check "cvnsetup " "" "list export"

[ "$failures" -eq 0 ] || exit 1
echo "completion: all cases offered as expected"
