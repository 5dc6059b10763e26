#!/usr/bin/env bash
# fuzz/run.sh as a developer runs it, on a build folder of stand-in fuzz
# targets that do what a libFuzzer target does: run quietly, write a finding
# and go on (fork mode past crashes, exit 0), or stop on a fault. The script
# must fail when a run wrote a finding (not counting earlier runs' findings
# or a kept input found again) and refuse wrong arguments before it runs
# anything.
#   RunScriptTest.sh <path of fuzz/run.sh>
set -uo pipefail

run_sh="$1"
kept_workbook="$(cd "$(dirname "$run_sh")" && pwd)/regressions/workbook"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"

# A stand-in target: notes its arguments, then does what $work/do-<reader>
# says: "quiet" (nothing), "find" (writes a finding, exits 0, as fork mode
# with -ignore_crashes does), "stop" (writes a finding, exits 1), "kept
# <file>" (writes that file's bytes as a finding, exits 0).
cat >"$work/standin" <<'STANDIN'
#!/usr/bin/env bash
reader="${0##*/fuzz_}"
work="$(cd "$(dirname "$0")/.." && pwd)"
printf '%s\n' "$@" >"$work/args-$reader"
prefix=""
for arg in "$@"; do
  case "$arg" in -artifact_prefix=*) prefix="${arg#-artifact_prefix=}" ;; esac
done
read -r action input <"$work/do-$reader"
finding() {
  printf '%s' "$1" >"${prefix}crash-$(printf '%s' "$1" | sha1sum | cut -c1-40)"
}
case "$action" in
  quiet) exit 0 ;;
  find) finding "an input that crashes $reader"; exit 0 ;;
  stop) finding "an input that stops $reader"; exit 1 ;;
  kept) cp "$input" "${prefix}crash-kept"; exit 0 ;;
esac
STANDIN
chmod +x "$work/standin"
for reader in quiet workbookreader; do
  ln -s ../standin "$work/bin/fuzz_$reader"
done
# The seed writer of the build: one seed for "quiet".
cat >"$work/bin/write-fuzz-seeds" <<'SEEDS'
#!/usr/bin/env bash
mkdir -p "$1/quiet" && echo seed >"$1/quiet/seed"
SEEDS
chmod +x "$work/bin/write-fuzz-seeds"

failures=0
# expect <exit status> <what> <run.sh arguments...>
expect() {
  local expected="$1" what="$2"
  shift 2
  rm -f "$work"/args-*
  TALLIX_FUZZ_BUILD="$work" bash "$run_sh" "$@" >"$work/out" 2>&1
  local status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAILED: $what: run.sh $* exited $status, expected $expected" >&2
    sed 's/^/    /' "$work/out" >&2
    failures=$((failures + 1))
  fi
}
# ran <reader> <what>: the reader's target ran; not_ran: it did not.
ran() {
  [ -f "$work/args-$1" ] || { echo "FAILED: $2: fuzz_$1 did not run" >&2; failures=$((failures + 1)); }
}
not_ran() {
  [ ! -f "$work/args-$1" ] || { echo "FAILED: $2: fuzz_$1 ran" >&2; failures=$((failures + 1)); }
}

echo quiet >"$work/do-quiet"
echo quiet >"$work/do-workbookreader"

# Wrong arguments: refused, nothing run.
for args in "-t abc" "-t" "-t 0" "-t -5" "-t 1.5" "--max_len=5" "-t 1 quiet nosuch"; do
  # shellcheck disable=SC2086
  expect 2 "arguments $args" $args
  not_ran quiet "arguments $args"
done

expect 0 "a quiet run" -t 1 quiet
ran quiet "a quiet run"
grep -qx -- "-max_total_time=1" "$work/args-quiet" ||
  { echo "FAILED: the seconds are not passed on" >&2; failures=$((failures + 1)); }
grep -qx -- "$work/seeds/quiet" "$work/args-quiet" ||
  { echo "FAILED: the seeds are not passed on" >&2; failures=$((failures + 1)); }

echo find >"$work/do-workbookreader"
expect 1 "a fork-mode target that writes a finding and exits 0" -t 1 workbookreader
grep -qx -- "$kept_workbook" "$work/args-workbookreader" ||
  { echo "FAILED: the kept inputs are not passed on" >&2; failures=$((failures + 1)); }
grep -q "new findings   1" "$work/out" ||
  { echo "FAILED: the finding is not counted" >&2; failures=$((failures + 1)); }

echo quiet >"$work/do-workbookreader"
expect 0 "a run after a run that wrote a finding" -t 1 workbookreader

echo find >"$work/do-workbookreader"
expect 1 "the same finding written again" -t 1 workbookreader

kept="$(find "$kept_workbook" -type f | head -n 1)"
echo "kept $kept" >"$work/do-workbookreader"
expect 0 "a kept input found again" -t 1 workbookreader

echo stop >"$work/do-quiet"
expect 1 "a target that stops on a fault" -t 1 quiet

echo quiet >"$work/do-quiet"
echo find >"$work/do-workbookreader"
expect 1 "every target, one of them writing a finding" -t 1
ran quiet "every target"
ran workbookreader "every target"

[ "$failures" -eq 0 ] && echo "run.sh: every case passed"
exit $((failures > 0))
