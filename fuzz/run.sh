#!/usr/bin/env bash
# Fuzzes the readers of outside files with their libFuzzer targets, one after
# the other:
#   fuzz/run.sh [-t seconds] [reader ...] [-- libFuzzer flags]
# Without a reader, every fuzz target built is run; each runs for the seconds
# given (60 by default, a whole number above 0). The targets are built in
# build-fuzz/ (see the README; TALLIX_FUZZ_BUILD names another build folder).
# The corpus of each reader grows in build-fuzz/corpus/<reader>/ and starts
# from the small valid inputs the build's write-fuzz-seeds writes into
# build-fuzz/seeds/<reader>/, or, for a reader without them, from the inputs
# kept in fuzz/regressions/; an input that finds a fault is written to
# build-fuzz/findings/<reader>/.
# The exit status is 0 when no target stopped on a fault and none wrote a
# finding in this run (the findings of earlier runs do not count, nor a kept
# input found again), 1 when one did, 2 when the arguments or the build
# folder are wrong: then nothing is run.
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
      if [ $# -lt 2 ] || ! [[ "$2" =~ ^[1-9][0-9]{0,8}$ ]]; then
        echo "-t takes the seconds each target runs, a whole number above 0." >&2
        usage
        exit 2
      fi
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
    -*)
      echo "Unknown option $1 (libFuzzer's own flags follow --)." >&2
      usage
      exit 2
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
  if [ ${#readers[@]} -eq 0 ]; then
    echo "No fuzz target in $build/bin: build them first (README, -DTALLIX_FUZZ=ON)." >&2
    exit 2
  fi
fi
# Every reader named is checked before any runs.
for reader in "${readers[@]}"; do
  if [ ! -x "$build/bin/fuzz_$reader" ]; then
    echo "No fuzz target for \"$reader\": $build/bin/fuzz_$reader is not built." >&2
    exit 2
  fi
done

# The small valid inputs of the readers that keep none, written afresh from
# the program's own code, so they follow its file formats.
if [ -x "$build/bin/write-fuzz-seeds" ]; then
  QT_QPA_PLATFORM=offscreen "$build/bin/write-fuzz-seeds" "$build/seeds" || {
    echo "The seeds could not be written into $build/seeds." >&2
    exit 2
  }
fi

# The folder of kept inputs of a reader: the readers whose work runs in a
# reading process of their own keep their finds under the name of the files
# they read.
kept_folder() {
  case "$1" in
    workbookreader) echo "$root/fuzz/regressions/workbook" ;;
    jetreader) echo "$root/fuzz/regressions/jet" ;;
    *) echo "$root/fuzz/regressions/$1" ;;
  esac
}

# Runs one reader's target; its exit status is libFuzzer's.
fuzz_one() {
  local reader="$1"
  local target="$build/bin/fuzz_$reader"
  local corpus="$build/corpus/$reader"
  local findings="$build/findings/$reader"
  mkdir -p "$corpus" "$findings"
  # A reader starts from its seeds, else from its kept inputs. The kept
  # inputs of a reader with seeds are left to the tests that replay them: a
  # kept input that took long (the footnote's) would slow every run of the
  # fuzzer and every input it makes from it.
  local seeds=("$build/seeds/$reader")
  [ -d "${seeds[0]}" ] || seeds=("$(kept_folder "$reader")")
  [ -d "${seeds[0]}" ] || seeds=()
  local flags=(-max_total_time="$seconds" -artifact_prefix="$findings/")
  local asan="${ASAN_OPTIONS:-}"
  case "$reader" in
    workbookreader | jetreader)
      # These drive the library that a reading process runs (freexl,
      # libmdb): on a damaged file it may crash, allocate without end, take
      # long or leak, which only makes that file unreadable, and the kept
      # inputs do just that. So the inputs run in child processes (fork
      # mode) and the run goes on past such an input; each one is still
      # written to the findings and fails the run, unless it is a kept
      # input. The reading process ends after one file, so a leak is no
      # fault there.
      flags+=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -timeout=5
        -detect_leaks=0)
      asan="detect_leaks=0${asan:+:$asan}"
      ;;
  esac
  ASAN_OPTIONS="$asan" "$target" "${flags[@]}" "${extra[@]}" "$corpus" "${seeds[@]}"
}

# The findings of a reader, each with the time it was written, one a line.
findings_listing() {
  find "$build/findings/$1" -type f -printf '%T@ %p\n' | LC_ALL=C sort
}

# The findings written since the listing `before` was taken (new files and
# files written again), less those that are one of the reader's kept inputs,
# byte for byte.
new_findings() {
  local reader="$1" before="$2"
  local kept
  kept="$(kept_folder "$reader")"
  local finding input known
  LC_ALL=C comm -13 <(printf '%s\n' "$before") <(findings_listing "$reader") | cut -d' ' -f2- |
    while read -r finding; do
      [ -n "$finding" ] || continue
      known=0
      for input in "$kept"/*; do
        if [ -f "$input" ] && cmp -s "$finding" "$input"; then
          known=1
          break
        fi
      done
      [ "$known" -eq 1 ] || echo "$finding"
    done
}

summary=()
failed=0
for reader in "${readers[@]}"; do
  echo "=== fuzz_$reader: $seconds s" >&2
  mkdir -p "$build/findings/$reader"
  before="$(findings_listing "$reader")"
  status=0
  fuzz_one "$reader" || status=$?
  found="$(new_findings "$reader" "$before")"
  count=0
  [ -z "$found" ] || count="$(printf '%s\n' "$found" | wc -l)"
  if [ "$status" -ne 0 ] || [ "$count" -ne 0 ]; then
    failed=1
  fi
  summary+=("$(printf '%-16s exit %-3s corpus %5s  new findings %3s' "$reader" "$status" \
    "$(find "$build/corpus/$reader" -type f 2>/dev/null | wc -l)" "$count")")
  [ -z "$found" ] || summary+=("$(printf '%s\n' "$found" | sed 's/^/  /')")
done
printf '%s\n' "${summary[@]}" >&2
exit "$failed"
