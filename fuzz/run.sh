#!/usr/bin/env bash
# Fuzzes the readers of outside files with their libFuzzer targets, one after
# the other:
#   fuzz/run.sh [-t seconds] [reader ...] [-- libFuzzer flags]
# Without a reader, every fuzz target built is run; each runs for the seconds
# given (60 by default). The targets are built in build-fuzz/ (see the
# README; TALLIX_FUZZ_BUILD names another build folder). The corpus of each
# reader grows in build-fuzz/corpus/<reader>/ and starts from the inputs kept
# in fuzz/regressions/; an input that finds a fault is written to
# build-fuzz/findings/<reader>/. The exit status is 0 when no target stopped
# on a fault.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TALLIX_FUZZ_BUILD:-$root/build-fuzz}"

usage() {
  echo "usage: $0 [-t seconds] [reader ...] [-- libFuzzer flags]" >&2
}

seconds=60
readers=()
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t)
      [ $# -ge 2 ] || { usage; exit 2; }
      seconds="$2"
      shift 2
      ;;
    --)
      shift
      extra=("$@")
      break
      ;;
    -h | --help)
      usage
      exit 0
      ;;
    *)
      readers+=("$1")
      shift
      ;;
  esac
done
if [ ${#readers[@]} -eq 0 ]; then
  for target in "$build"/bin/fuzz_*; do
    [ -x "$target" ] && readers+=("${target##*/fuzz_}")
  done
fi
if [ ${#readers[@]} -eq 0 ]; then
  echo "No fuzz target in $build/bin: build them first (README, -DTALLIX_FUZZ=ON)." >&2
  exit 2
fi

# Runs one reader's target; its exit status is libFuzzer's.
fuzz_one() {
  local reader="$1"
  local target="$build/bin/fuzz_$reader"
  if [ ! -x "$target" ]; then
    echo "$target is not built." >&2
    return 2
  fi
  # The readers whose work runs in a reading process of their own keep their
  # finds under the name of the files they read.
  local kept="$reader"
  case "$reader" in
    workbookreader) kept=workbook ;;
    jetreader) kept=jet ;;
  esac
  local corpus="$build/corpus/$reader"
  local findings="$build/findings/$reader"
  mkdir -p "$corpus" "$findings"
  local seeds=()
  if [ -d "$root/fuzz/regressions/$kept" ]; then
    seeds=("$root/fuzz/regressions/$kept")
  fi
  local flags=(-max_total_time="$seconds" -artifact_prefix="$findings/")
  local asan="${ASAN_OPTIONS:-}"
  case "$reader" in
    workbookreader | jetreader)
      # These drive the library that a reading process runs (freexl,
      # libmdb): on a damaged file it may crash, allocate without end, take
      # long or leak, which only makes that file unreadable, and the kept
      # inputs do just that. So the inputs run in child processes (fork
      # mode) and the run goes on past such an input; each one is still
      # written to the findings. The reading process ends after one file, so
      # a leak is no fault there.
      flags+=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -timeout=5
        -detect_leaks=0)
      asan="detect_leaks=0${asan:+:$asan}"
      ;;
  esac
  ASAN_OPTIONS="$asan" "$target" "${flags[@]}" "${extra[@]}" "$corpus" "${seeds[@]}"
}

summary=()
failed=0
for reader in "${readers[@]}"; do
  echo "=== fuzz_$reader: $seconds s" >&2
  status=0
  fuzz_one "$reader" || status=$?
  [ "$status" -eq 0 ] || failed=1
  summary+=("$(printf '%-16s exit %-3s corpus %5s  findings %3s' "$reader" "$status" \
    "$(find "$build/corpus/$reader" -type f 2>/dev/null | wc -l)" \
    "$(find "$build/findings/$reader" -type f 2>/dev/null | wc -l)")")
done
printf '%s\n' "${summary[@]}" >&2
exit "$failed"
