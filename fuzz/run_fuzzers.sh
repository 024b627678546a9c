#!/usr/bin/env bash
# Runs every fuzz target of a CVN_FUZZ build for a fixed time each and prints
# what each reached. A finding fails the run; its input is kept under
# <work>/findings/<target>/ (see fuzz/README.md to make it a regression test).
# Usage: run_fuzzers.sh <fuzz build dir> <seconds per target> <work dir> [target...]
set -uo pipefail
build=$(cd "${1:?fuzz build dir}" && pwd)
seconds=${2:?seconds per target}
work=${3:?work dir}
shift 3
here=$(cd "$(dirname "$0")" && pwd)
jobs=${FUZZ_JOBS:-1}

mkdir -p "$work"
work=$(cd "$work" && pwd)
disk=${CVN_FUZZ_DISK:-$build/disk}
if [ ! -f "$disk/RECIPE.INX" ]; then
  echo "no program disk in $disk: build program_disk or set CVN_FUZZ_DISK" >&2
  exit 1
fi
export CVN_FUZZ_DISK=$disk
bash "$here/seed.sh" "$disk" "$work/corpus" || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do [ -x "$exe" ] && targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

run_one() {
  local t=$1 corpus="$work/corpus/$1" found="$work/findings/$1" log="$work/$1.log"
  mkdir -p "$corpus" "$found"
  cp -n "$here/regressions/$t"/* "$corpus/" 2>/dev/null
  local extra=()
  # Key scripts need length from the start: no slow growth of the input size.
  [ "$t" = whole_program ] && extra=(-max_len=2048 -len_control=0)
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$found/" "${extra[@]}" "$corpus" >"$log" 2>&1
  local rc=$?
  local done_line
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)
  local cov execs
  cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  execs=$(grep -E '^stat::average_exec_per_sec' "$log" | awk '{print $2}')
  # Slow units are noted by libFuzzer too; only these are findings.
  if [ $rc -ne 0 ] || ls "$found"/crash-* "$found"/timeout-* "$found"/oom-* "$found"/leak-* >/dev/null 2>&1; then
    echo "FOUND  $t: see $log and $found"
    return 1
  fi
  printf '%-16s exec/s %-8s cov %s\n' "$t" "${execs:-?}" "${cov:-?}"
}

failed=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
