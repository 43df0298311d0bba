#!/usr/bin/env bash
# Runs every fuzz target for a fixed time from its seed corpus in
# tools/fuzz/corpus/<name> (the exercise-file target also from examples/).
# Inputs the run finds go to a temporary folder: the corpus in the repository
# changes only by hand. A crash, a broken promise, a hang or a leak fails the
# run; its input is kept in build-fuzz/crashes/ and then joins the corpus,
# with a test of the fault.
#
#   tools/fuzz/run.sh BIN_DIR [SECONDS_EACH]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
bin=$(cd "$1" && pwd)
seconds=${2:-15}
crashes="$top/build-fuzz/crashes"
work=$(mktemp -d "${TMPDIR:-/tmp}/varnel-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The targets that write files keep them in memory where the machine can.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

# The leak check needs LeakSanitizer to stop the process's threads, which
# some machines (containers without ptrace) forbid: check once, and say so.
leaks=1
probe=$("$bin/fuzz_placeholders" -runs=1 -detect_leaks=1 "$here/corpus/placeholders" 2>&1 || true)
if grep -q 'LeakSanitizer has encountered a fatal error\|LeakSanitizer does not work' <<<"$probe"; then
  leaks=0
  echo "fuzz: LeakSanitizer cannot run on this machine (it cannot stop the process's threads); leak check off"
fi

targets=(inidocument exercisefile boardstring placeholders language)
targets+=(historyrows historycsv)
targets+=(typedmove)
targets+=(lichess epd pgn fenlist)
# server, submission and INI edits
targets+=(iniedit submission upload serversettings rankingquery escape)
status=0
for target in "${targets[@]}"; do
  seeds=("$here/corpus/$target")
  [ "$target" = exercisefile ] && seeds+=("$top/examples")
  mkdir -p "$work/$target" "$work/$target-artifacts"
  echo "== fuzz_$target for ${seconds}s"
  if ! ASAN_OPTIONS="detect_leaks=$leaks" UBSAN_OPTIONS=print_stacktrace=1 \
    "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -detect_leaks="$leaks" -print_final_stats=1 -artifact_prefix="$work/$target-artifacts/" \
      "$work/$target" "${seeds[@]}" >"$work/$target.log" 2>&1; then
    status=1
    tail -n 60 "$work/$target.log"
    mkdir -p "$crashes/$target"
    cp "$work/$target-artifacts/"* "$crashes/$target/" 2>/dev/null || true
    echo "fuzz_$target failed; its input is in $crashes/$target/"
  else
    grep -E '^stat::number_of_executed_units|^Done' "$work/$target.log" || tail -n 2 "$work/$target.log"
  fi
done
exit $status
