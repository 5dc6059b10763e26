#!/usr/bin/env bash
# fuzz/run.sh as a developer runs it, on a build folder of stand-in fuzz
# targets that do what a libFuzzer target does: run quietly, write a finding
# and go on (fork mode past crashes, ending with its last child's status),
# write a slow input, or stop on a fault; and, given a finding to run once
# more, print the stack of its fault as the sanitizer does. The script must
# fail when a run wrote a finding (not counting earlier runs' findings, a kept
# input found again, a slow input, or a reading process's fault in its
# library at a place seen before) and refuse wrong arguments before it runs
# anything. The script runs from a copy of the repository's fuzz folder whose
# places seen in the library are the stand-in's.
#   RunScriptTest.sh <path of fuzz/run.sh>
set -uo pipefail

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/tree/fuzz/regressions"
run_sh="$work/tree/fuzz/run.sh"
cp "$1" "$run_sh"
kept_workbook="$work/tree/fuzz/regressions/workbook"
cp -r "$(dirname "$1")/regressions/workbook" "$kept_workbook"
cat >"$kept_workbook.places" <<'PLACES'
# The places of the stand-in's faults in the library.
libfreexl.so.1+0x100 the read past a block
libfreexl.so.1+0x101 iconv
libfreexl.so.1+0x103 the timeout
PLACES

# A stand-in target: notes its arguments, then does what $work/do-<reader>
# says: "quiet" (nothing), "find [fault]" (writes a finding of that fault,
# "program" unless named, and ends as fork mode does when its last child
# crashed: "INFO: exiting: 77", exit 77), "found-earlier" (the same, but exits
# 0), "slow" (writes a slow-unit-* input, exits 0), "stop" (writes a finding,
# exits 1), "die" (exits 1, writing nothing), "kept <file>" (writes that
# file's bytes as a finding, as "find" ends).
# Given a file to run once more, it prints the stack of the fault the file
# holds as the sanitizer would with the ASAN_OPTIONS given (its
# stack_trace_format): "library" (in freexl, under the sanitizer's iconv,
# said to touch a variable of the program's frame above),
# "new-library" (in freexl past a block it allocated, at a place not listed
# as seen), "new-stack" (in freexl at a place not listed, said to touch a
# variable of the program's frame, as "library"), "library-timeout" (in
# freexl, under the fuzzer's alarm and the C library, whatever the timeout),
# "loop-timeout" (so with the timeout of 5 s, but with any other stopped in
# Qt's code under the program's loop), "program" (in the program's code,
# under the C library, then the stack of where the memory came from, in
# freexl), "program-block" (in freexl, then the stack of where the memory
# came from, in the program's code), "no-stack" (none), "alone" (none, and
# the file does not fail when run alone); "flaky <fault>" passes its first
# three runs alone, then fails as <fault> does.
cat >"$work/standin" <<'STANDIN'
#!/usr/bin/env bash
shopt -u patsub_replacement 2>/dev/null
reader="${0##*/fuzz_}"
work="$(cd "$(dirname "$0")/.." && pwd)"
self="$work/bin/fuzz_$reader"
prefix=""
timeout=1200
for arg in "$@"; do
  case "$arg" in
    -artifact_prefix=*) prefix="${arg#-artifact_prefix=}" ;;
    -timeout=*) timeout="${arg#-timeout=}" ;;
  esac
done
last="${*: -1}"
if [ -f "$last" ]; then
  printf '%s\n' "$@" >"$work/replay-args-$reader"
  format="$(printf '%s' "${ASAN_OPTIONS:-}" | grep -o "stack_trace_format='[^']*'" | tail -n 1)"
  format="${format#stack_trace_format=\'}"
  format="${format%\'}"
  [ -n "$format" ] || format='    #%n %p %F %L'
  n=0
  frame() { # <library or program> <function> [offset]
    local line="$format"
    line="${line//%n/$n}"
    line="${line//%p/0x7f00000010$n}"
    line="${line//%m/$1}"
    line="${line//%o/${3:-0x10$n}}"
    line="${line//%f/$2}"
    line="${line//%F/ in $2}"
    line="${line//%L/($1+0x10$n)}"
    echo "$line"
    n=$((n + 1))
  }
  freexl=/usr/lib/x86_64-linux-gnu/libfreexl.so.1
  libc=/lib/x86_64-linux-gnu/libc.so.6
  qt=/lib/x86_64-linux-gnu/libQt6Core.so.6
  program_frames() {
    frame "$self" "ReadMaterialsWorkbookInProcess(QString const&)"
    frame "$self" "LLVMFuzzerTestOneInput"
    frame "$self" "fuzzer::Fuzzer::ExecuteCallback(unsigned char const*, unsigned long)"
    frame "$self" "main"
    frame "$libc" "__libc_start_main"
  }
  cp "$last" "${prefix}crash-replayed"
  timed_out() {
    echo "==1== ERROR: libFuzzer: timeout after $timeout seconds"
    frame "$self" "__sanitizer_print_stack_trace"
    frame "$self" "fuzzer::Fuzzer::StaticAlarmCallback()"
    frame "$libc" "<null>"
  }
  overflow() { # <first frame's library or program> <its function> [offset]
    echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x6020"
    echo "READ of size 4 at 0x6020 thread T0"
    frame "$@"
  }
  allocated() { # <library or program> <function>: where the block came from
    echo
    echo "0x6020 is located 0 bytes to the right of 4-byte region [0x6010,0x6020)"
    echo "allocated by thread T0 here:"
    n=0
    frame "$self" "malloc"
    frame "$@"
  }
  fault="$(cat "$last")"
  case "$fault" in
    flaky\ *)
      runs=$(($(cat "$work/replays-$reader" 2>/dev/null || echo 0) + 1))
      echo "$runs" >"$work/replays-$reader"
      [ "$runs" -gt 3 ] || exit 0
      fault="${fault#flaky }"
      ;;
  esac
  case "$fault" in
    library*timeout*)
      timed_out
      frame "$freexl" "<null>"
      program_frames
      ;;
    loop-timeout*)
      timed_out
      if [ "$timeout" = 5 ]; then
        frame "$freexl" "<null>"
      else
        frame "$qt" "QString::number(double, char, int)"
      fi
      program_frames
      ;;
    library*)
      # The library's stack has no bounds the sanitizer knows: the read is
      # said to touch the frame of the program's code above it.
      echo "==1==ERROR: AddressSanitizer: stack-buffer-underflow on address 0x7fff"
      frame "$self" "__interceptor_iconv"
      frame "$freexl" "<null>"
      program_frames
      echo
      echo "Address 0x7fff is located in stack of thread T0 at offset 0 in frame"
      n=0
      frame "$self" "ReadMaterialsWorkbookInProcess(QString const&)"
      ;;
    new-stack*)
      echo "==1==ERROR: AddressSanitizer: stack-buffer-overflow on address 0x7fff"
      frame "$freexl" "<null>" 0x2f4
      program_frames
      echo
      echo "Address 0x7fff is located in stack of thread T0 at offset 32 in frame"
      n=0
      frame "$self" "ReadMaterialsWorkbookInProcess(QString const&)"
      ;;
    new-library*)
      overflow "$freexl" "<null>" 0x2f0
      program_frames
      allocated "$freexl" "<null>"
      program_frames
      ;;
    program-block*)
      overflow "$freexl" "<null>"
      program_frames
      allocated "$self" "ReadMaterialsWorkbookInProcess(QString const&)"
      frame "$self" "LLVMFuzzerTestOneInput"
      ;;
    program*)
      overflow "$libc" "__memmove_avx_unaligned_erms"
      program_frames
      allocated "$freexl" "freexl_open"
      program_frames
      ;;
    alone*) exit 0 ;;
  esac
  exit 1
fi
printf '%s\n' "$@" >"$work/args-$reader"
read -r action input <"$work/do-$reader"
finding() {
  printf '%s' "$1" >"${prefix}crash-$(printf '%s' "$1" | sha1sum | cut -c1-40)"
}
last_child_crashed() {
  echo "INFO: exiting: 77 time: 1s" >&2
  exit 77
}
case "$action" in
  quiet) exit 0 ;;
  find) finding "${input:-program} fault of $reader"; last_child_crashed ;;
  found-earlier) finding "program fault of $reader"; exit 0 ;;
  slow) printf 'slow' >"${prefix}slow-unit-$(printf 'slow' | sha1sum | cut -c1-40)"; exit 0 ;;
  stop) finding "an input that stops $reader"; exit 1 ;;
  die) exit 1 ;;
  kept) cp "$input" "${prefix}crash-kept"; last_child_crashed ;;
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
expect 1 "a fork-mode target that writes a finding" -t 1 workbookreader
grep -qx -- "$kept_workbook" "$work/args-workbookreader" ||
  { echo "FAILED: the kept inputs are not passed on" >&2; failures=$((failures + 1)); }
grep -q "new findings   1" "$work/out" ||
  { echo "FAILED: the finding is not counted" >&2; failures=$((failures + 1)); }

echo quiet >"$work/do-workbookreader"
expect 0 "a run after a run that wrote a finding" -t 1 workbookreader

echo found-earlier >"$work/do-workbookreader"
expect 1 "the same finding written again" -t 1 workbookreader

kept="$(find "$kept_workbook" -type f | head -n 1)"
echo "kept $kept" >"$work/do-workbookreader"
expect 0 "a kept input found again" -t 1 workbookreader

# The reading process's faults: where each lies decides. One in the library
# passes, as often as it is found; one in the program's code, or one whose
# place its second run cannot show, fails; an input only slow, or one that
# never fails alone, passes.
while IFS=: read -r expected action what; do
  echo "$action" >"$work/do-workbookreader"
  rm -f "$work"/replay-args-* "$work"/replays-*
  expect "$expected" "$what" -t 1 workbookreader
  case "$action" in
    find\ library* | find\ flaky\ library*)
      grep -q "not counted, in the reading library at libfreexl.so.1+0x10[0-9]\(, a timeout\)\?: 1 input(s), as .*crash-" "$work/out" ||
        { echo "FAILED: $what: not reported" >&2; failures=$((failures + 1)); }
      grep -q -- "-artifact_prefix=$work/findings/" "$work/replay-args-workbookreader" &&
        { echo "FAILED: $what: run once more into the findings" >&2; failures=$((failures + 1)); }
      ;;
    "find alone")
      grep -q "not counted, no fault in 20 runs alone: .*crash-" "$work/out" ||
        { echo "FAILED: $what: not reported" >&2; failures=$((failures + 1)); }
      ;;
    slow)
      grep -q "not counted, only slow: .*slow-unit-" "$work/out" ||
        { echo "FAILED: $what: not reported" >&2; failures=$((failures + 1)); }
      ;;
  esac
  # What a counted finding says of its place.
  case "$action" in
    "find new-library") said="(in the reading library at libfreexl.so.1+0x2f0, a place not in fuzz/regressions/workbook.places: add it there to accept it)" ;;
    "find new-stack") said="(in the reading library at libfreexl.so.1+0x2f4, a place not in fuzz/regressions/workbook.places, said to touch the stack of the program's frame fuzz_workbookreader+0x100 ReadMaterialsWorkbookInProcess(QString const&): read the input before you add the place there to accept it, as the buffer may be one the program made and handed to the library)" ;;
    "find program-block") said="(at fuzz_workbookreader+0x101 ReadMaterialsWorkbookInProcess(QString const&), where the memory it touched was allocated)" ;;
    "find loop-timeout") said="(a timeout not in the library alone: stopped by a timeout of 1 s at fuzz_workbookreader+0x104 ReadMaterialsWorkbookInProcess(QString const&))" ;;
    *) said="" ;;
  esac
  [ -z "$said" ] || grep -qF "crash-" <(grep -F "$said" "$work/out") ||
    { echo "FAILED: $what: does not say $said" >&2; sed 's/^/    /' "$work/out" >&2; failures=$((failures + 1)); }
done <<'CASES'
0:find library:a fault in the library at a place seen before
0:find library:the same fault in the library found again
0:find library-timeout:a timeout in the library at a place seen before
1:find new-library:a fault in the library at a new place
1:find new-stack:a fault in the library at a new place, on the stack of the program's frame
1:find program-block:a read in the library past a block the program allocated
1:find loop-timeout:a timeout over the program's loop, once stopped in the library at a place seen before
1:find program:a fault in the program's code, the library beneath it
1:find no-stack:a fault whose stack the replay does not show
0:find alone:a fault that never fails when run alone
0:find flaky library:a fault in the library at a place seen before that shows only in some runs alone
1:find flaky program:a fault in the program's code that shows only in some runs alone
0:slow:an input that is only slow
1:die:a fork-mode target that fails writing no finding
CASES

echo stop >"$work/do-quiet"
expect 1 "a target that stops on a fault" -t 1 quiet

echo quiet >"$work/do-quiet"
echo find >"$work/do-workbookreader"
expect 1 "every target, one of them writing a finding" -t 1
ran quiet "every target"
ran workbookreader "every target"

[ "$failures" -eq 0 ] && echo "run.sh: every case passed"
exit $((failures > 0))
