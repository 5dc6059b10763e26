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
# build-fuzz/findings/<reader>/, and libFuzzer's output (with the edges it
# covered, "cov:") is kept in build-fuzz/logs/<reader>.log.
# The workbook and Jet readers run in a reading process of their own, which
# the program survives: a finding of theirs is run once more to see where its
# fault lies (again, up to 20 runs in all, while it does not fail), and one
# that lies in the reading library (freexl, libmdb), at a place seen before
# (fuzz/regressions/<kept folder>.places), is reported and not counted, while
# one in the program's own code, on memory the program allocated or freed, at
# a new place in the library, or a timeout that a shorter timeout stops in the
# program's code, is. An input that is only slow (slow-unit-*), or one that
# never fails when run alone, is reported and not counted either.
# The exit status is 0 when no target stopped on a fault and none wrote a
# counted finding in this run (the findings of earlier runs do not count, nor
# a kept input found again), 1 when one did, 2 when the arguments or the build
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

# The library that the reading process of a reader drives (the start of its
# file name), for the readers whose work runs in such a process; nothing for
# the others, whose faults all end the program.
reading_library() {
  case "$1" in
    workbookreader) echo libfreexl ;;
    jetreader) echo libmdb ;;
  esac
}

# The flags a reading process's work runs under, in the fuzzing and when a
# finding is run once more: it ends after one file, so a leak is no fault
# there, and a file that takes long is a timeout.
process_flags=(-timeout=5 -detect_leaks=0)
# How many times in all a reading process's finding that does not fail when
# run once more is run alone (new_findings). A library fault that shows in 5
# runs of 23 is missed by all of them about once in a hundred inputs; such an
# input, as one whose fault needed the inputs the child process ran before
# it, is reported and not counted.
alone_runs=20

# Function names and libraries are needed to tell the sanitizer's and the
# fuzzer's own frames from the program's; Debian keeps llvm-symbolizer in the
# LLVM folder, and only some installs link it into the PATH.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && ! command -v llvm-symbolizer >/dev/null; then
  for symbolizer in /usr/lib/llvm-*/bin/llvm-symbolizer; do
    [ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer"
  done
fi

# The libFuzzer flags given that decide when an input fails, for a finding's
# second run.
limit_flags=()
for flag in "${extra[@]}"; do
  case "$flag" in
    -timeout=* | -rss_limit_mb=* | -malloc_limit_mb=* | -detect_leaks=* | -handle_*=*)
      limit_flags+=("$flag")
      ;;
  esac
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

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
  if [ -n "$(reading_library "$reader")" ]; then
    # These drive the library that a reading process runs (freexl, libmdb):
    # on a damaged file it may crash, allocate without end or take long,
    # which only makes that file unreadable, and the kept inputs do just
    # that. So the inputs run in child processes (fork mode) and the run goes
    # on past such an input; each one is written to the findings, where
    # new_findings tells the library's faults from the program's.
    flags+=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 "${process_flags[@]}")
    asan="detect_leaks=0${asan:+:$asan}"
  fi
  ASAN_OPTIONS="$asan" "$target" "${flags[@]}" "${extra[@]}" "$corpus" "${seeds[@]}" 2>&1 |
    tee "$build/logs/$reader.log" >&2
  return "${PIPESTATUS[0]}"
}

# The file of the places in a reader's reading library where its faults were
# seen before, beside its kept inputs (fuzz/regressions/workbook.places for
# the workbook reader): a place a line, as "<library>+<offset>", then, after
# a space, anything (the function, the input that found it); a line starting
# with # is a note. A fault at a place not listed there counts.
places_file() {
  echo "$(kept_folder "$1").places"
}

# Whether the place "<library>+<offset>" is listed for the reader.
seen_place() {
  local file
  file="$(places_file "$1")"
  [ -f "$file" ] && awk -v place="$2" '$1 == place { seen = 1 } END { exit !seen }' "$file"
}

# Where the fault of a reading process's finding lies: the finding runs once
# more through its target (with the libFuzzer flags given after it), the
# sanitizer printing each frame of its stacks as
# "#<n>|<library or program>|<offset in it>|<function>". A frame tells when it
# is the reading library's or the program's own code (in the target, less the
# sanitizer's and fuzzer's runtime linked into it); the C library's, Qt's and
# the runtime's are passed over. The fault is the program's when the first
# frame that tells in the fault's stack (the report's first) is the program's,
# and also when the first frame that tells where the block of memory it
# touched was allocated or freed is the program's: a read past a block that
# the program allocated is the program's fault, wherever the read was made.
# The frame said to hold a stack variable the fault touched does not decide:
# the library's own stack has no bounds the sanitizer knows, so a read past a
# buffer there is said to touch the variables of the program's frame above;
# but a read past a buffer the program made on its stack and handed to the
# library, the program's fault, is told just the same. Such a frame of the
# program's is printed with the crash, so that the input is read before its
# place is accepted.
# Prints one line of three fields, a tab between:
#   program <frame>  <where in the report that frame is>
#   library <place>  crash | crash on the stack of <frame> | timeout
#   unknown -        -   (no frame tells)
#   passed  -        -   (the input did not fail alone)
# where a frame and a place are "<library or program>+<offset>", then the
# function when it is known. The place of a crash is the library's frame that
# failed; that of a timeout the library's frame that the program called, as
# the instruction where the timer stopped it varies from run to run.
fault_place() {
  local reader="$1" finding="$2"
  shift 2
  local format="stack_trace_format='#%n|%m|%o|%f':symbolize=1"
  (
    status=0
    cd "$scratch" &&
      ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}:$format" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:$format" \
        "$build/bin/fuzz_$reader" "${process_flags[@]}" -artifact_prefix="$scratch/" \
        "${limit_flags[@]}" "$@" "$finding" 2>&1 || status=$?
    echo "#exit $status"
  ) |
    awk -F'|' -v target="fuzz_$reader" -v library="$(reading_library "$reader")" '
      # "library", "program", or "" for a frame that does not tell.
      function telling(name, function_name) {
        if (index(name, library) == 1) return "library"
        if (name == target && function_name !~ /^(__sanitizer|__asan|__ubsan|__lsan|_*interceptor_|__interception|fuzzer::|(main|malloc|calloc|realloc|free|posix_memalign|aligned_alloc|memalign)$|operator (new|delete))/) return "program"
        return ""
      }
      BEGIN { part = "fault" }
      /ERROR: libFuzzer: timeout/ { timeout = 1 }
      /^#exit / { status = substr($0, 7); next }
      /^#[0-9]+\|/ {
        function_name = $4
        for (i = 5; i <= NF; i++) function_name = function_name "|" $i
        name = $2
        sub(/.*\//, "", name)
        frame = name "+" $3 (function_name == "<null>" ? "" : " " function_name)
        kind = telling(name, function_name)
        frames++
        if (part == "fault" && kind == "program") {
          if (first == "") { first = "program"; program = frame }
          part = "after"
        } else if (part == "fault" && kind == "library") {
          if (first == "") { first = "library"; failed = frame }
          called = frame
        } else if (part == "block" && kind != "") {
          if (kind == "program" && block == "") block = frame
          part = "after"
        } else if (part == "stack" && kind != "") {
          if (kind == "program" && stack == "") stack = frame
          part = "after"
        }
        next
      }
      # A line that is no frame ends the stack before it; the stacks of the
      # memory the fault touched follow their own lines, those of other
      # things (a thread'"'"'s start) tell nothing of the fault.
      /(allocated|freed) by thread .* here:/ {
        part = "block"
        how = $0 ~ /freed by/ ? "where the memory it touched was freed" : "where the memory it touched was allocated"
        frames = 0
        next
      }
      / is located in stack of thread .* in frame/ {
        part = "stack"
        frames = 0
        next
      }
      frames > 0 { part = "after"; frames = 0 }
      END {
        if (status == "0") print "passed\t-\t-"
        else if (first == "program") print "program\t" program "\tin the stack of the fault"
        else if (block != "") print "program\t" block "\t" how
        else if (first == "library") print "library\t" (timeout ? called "\ttimeout" : failed "\tcrash" (stack == "" ? "" : " on the stack of " stack))
        else print "unknown\t-\t-"
      }' || true
}

# The findings of a reader, each with the time it was written, one a line.
findings_listing() {
  find "$build/findings/$1" -type f -printf '%T@ %p\n' | LC_ALL=C sort
}

# The findings written since the listing `before` was taken (new files and
# files written again).
written_findings() {
  local reader="$1" before="$2"
  LC_ALL=C comm -13 <(printf '%s\n' "$before") <(findings_listing "$reader") | cut -d' ' -f2-
}

# The findings written since the listing `before` was taken, less those that
# are one of the reader's kept inputs, byte for byte, each on a line as
# "<kind><tab><note><tab><file>": "slow" for an input that was only slow,
# "library" for a reading process's fault in its library at a place seen
# before, with that place, "alone" for a reading process's finding that never
# failed when run alone, with how often it ran, and "found" for every other,
# with what the second run of a reading process's finding showed.
new_findings() {
  local reader="$1" before="$2"
  local kept
  kept="$(kept_folder "$reader")"
  local finding input known place runs where at kind seconds sample listed
  written_findings "$reader" "$before" |
    while read -r finding; do
      [ -n "$finding" ] || continue
      known=0
      for input in "$kept"/*; do
        if [ -f "$input" ] && cmp -s "$finding" "$input"; then
          known=1
          break
        fi
      done
      [ "$known" -eq 0 ] || continue
      case "${finding##*/}" in
        slow-unit-*)
          printf 'slow\t\t%s\n' "$finding"
          continue
          ;;
      esac
      if [ -z "$(reading_library "$reader")" ]; then
        printf 'found\t\t%s\n' "$finding"
        continue
      fi
      place="$(fault_place "$reader" "$finding")"
      # Some damaged files reach a fault of the reading library only some of
      # the time (one did in 5 runs of 23), as what the library reads past a
      # buffer differs from run to run: an input that passed is run again,
      # up to alone_runs times in all, and the first run that fails tells.
      runs=1
      while [ "${place%%$'\t'*}" = passed ] && [ "$runs" -lt "$alone_runs" ]; do
        place="$(fault_place "$reader" "$finding")"
        runs=$((runs + 1))
      done
      IFS=$'\t' read -r where at kind <<<"$place"
      if [ "$where" = library ] && [ "$kind" = timeout ]; then
        # The timer stops a timeout wherever it then is: in one call into
        # the library that never ends, or in a loop of the program that
        # calls the library over and over. Stopped at other moments, a loop
        # shows the program's code too: the timeout is the library's unless
        # one of them finds it there. (An input near the time limit may not
        # be stopped at all: that tells nothing.)
        for seconds in 1 2 3; do
          sample="$(fault_place "$reader" "$finding" -timeout="$seconds")"
          if [ "${sample%%$'\t'*}" = program ]; then
            where=loop
            at="stopped by a timeout of $seconds s at $(cut -f2 <<<"$sample")"
            break
          fi
        done
      fi
      case "$where" in
        library)
          if seen_place "$reader" "${at%% *}"; then
            printf 'library\t%s%s\t%s\n' "$at" "$([ "$kind" = timeout ] && echo ", a timeout")" "$finding"
          else
            listed="$(places_file "$reader")"
            case "$kind" in
              "crash on the stack of "*)
                # The buffer read past may be the program's, handed to the
                # library: the input tells.
                printf 'found\tin the reading library at %s, a place not in %s, said to touch the stack of the program'"'"'s frame %s: read the input before you add the place there to accept it, as the buffer may be one the program made and handed to the library\t%s\n' \
                  "$at" "${listed#"$root"/}" "${kind#crash on the stack of }" "$finding"
                ;;
              *)
                printf 'found\tin the reading library at %s, a place not in %s: add it there to accept it\t%s\n' \
                  "$at" "${listed#"$root"/}" "$finding"
                ;;
            esac
          fi
          ;;
        loop) printf 'found\ta timeout not in the library alone: %s\t%s\n' "$at" "$finding" ;;
        program) printf 'found\tat %s, %s\t%s\n' "$at" "$kind" "$finding" ;;
        passed) printf 'alone\t%s runs\t%s\n' "$alone_runs" "$finding" ;;
        *) printf 'found\tits stack shows no place\t%s\n' "$finding" ;;
      esac
    done
}

# The edges libFuzzer last said its run covered ("cov: N"), or "-".
edges_covered() {
  local edges
  edges="$(grep -o 'cov: [0-9]*' "$build/logs/$1.log" 2>/dev/null | tail -n 1 | cut -d' ' -f2)"
  echo "${edges:--}"
}

summary=()
failed=0
mkdir -p "$build/logs"
for reader in "${readers[@]}"; do
  echo "=== fuzz_$reader: $seconds s" >&2
  mkdir -p "$build/findings/$reader"
  before="$(findings_listing "$reader")"
  status=0
  fuzz_one "$reader" || status=$?
  findings="$(new_findings "$reader" "$before")"
  found="$(printf '%s\n' "$findings" | awk -F'\t' '$1 == "found" {
    print $3 ($2 == "" ? "" : " (" $2 ")") }')"
  count=0
  [ -z "$found" ] || count="$(printf '%s\n' "$found" | wc -l)"
  # In fork mode libFuzzer ends, when its time is up, with the exit status of
  # its last child: that of an input which failed, already written to the
  # findings and judged there. Any other failure (none written, or the
  # fuzzer's own) counts.
  judged="$status"
  if [ "$status" -ne 0 ] && [ -n "$(reading_library "$reader")" ] &&
    grep -q "^INFO: exiting: $status " "$build/logs/$reader.log" &&
    [ -n "$(written_findings "$reader" "$before")" ]; then
    judged=0
  fi
  if [ "$judged" -ne 0 ] || [ "$count" -ne 0 ]; then
    failed=1
  fi
  summary+=("$(printf '%-16s exit %-3s cov %6s corpus %5s  new findings %3s' "$reader" "$status" \
    "$(edges_covered "$reader")" "$(find "$build/corpus/$reader" -type f 2>/dev/null | wc -l)" \
    "$count")")
  [ -z "$found" ] || summary+=("$(printf '%s\n' "$found" | sed 's/^/  /')")
  # The library's faults one line a place, however often it was found.
  while IFS= read -r line; do
    [ -z "$line" ] || summary+=("$line")
  done < <(printf '%s\n' "$findings" | awk -F'\t' '
    $1 == "library" { count[$2]++; if (!($2 in example)) example[$2] = $3 }
    $1 == "slow" { print "  not counted, only slow: " $3 }
    $1 == "alone" { print "  not counted, no fault in " $2 " alone: " $3 }
    END {
      for (place in count)
        printf "  not counted, in the reading library at %s: %d input(s), as %s\n",
          place, count[place], example[place] | "LC_ALL=C sort"
    }')
done
printf '%s\n' "${summary[@]}" >&2
exit "$failed"
