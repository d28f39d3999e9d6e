#!/usr/bin/env bash
# A test program whose process ends before its run is over fails, whatever its exit code, and
# names the test that was running; death tests whose children end the process still pass.
# Runs the probe program (early_exit_probe.cpp, built on the shared test main) with filters.
set -euo pipefail
probe="$1"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/early-exit.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
failures=0

# check EXPECTED_STATUS EXPECTED_LINE ARGUMENT...: runs the probe with the arguments and expects
# the exit code and a line matching EXPECTED_LINE (an extended regular expression) in its
# output, standard output and error together.
check() {
  local expected_status="$1" expected_line="$2" status=0
  shift 2
  timeout 120 "$probe" "$@" >"$tmp/out" 2>&1 || status=$?
  if [ "$status" -ne "$expected_status" ]; then
    echo "FAIL: $* ended with $status, expected $expected_status" >&2
  elif ! grep -qE "$expected_line" "$tmp/out"; then
    echo "FAIL: $* wrote no line matching: $expected_line" >&2
  else
    echo "ok: $* ended with $status and wrote: $(grep -E "$expected_line" "$tmp/out" | head -1)"
    return 0
  fi
  failures=$((failures + 1))
  sed 's/^/  probe said: /' "$tmp/out" >&2
}

ended_early='^FAILED: the test program ended before the end of its run, in'
check 1 "$ended_early EndsProcess\.WithExitZero;" --gtest_filter=EndsProcess.WithExitZero
check 1 "$ended_early EndsProcess\.WithQuickExitZero;" --gtest_filter=EndsProcess.WithQuickExitZero
check 1 "$ended_early EndsProcess\.WithExitTwo;" --gtest_filter=EndsProcess.WithExitTwo
check 0 '^\[  PASSED  \] 2 tests\.$' --gtest_filter='ChildEndsProcess.*'
check 0 '^\[  PASSED  \] 2 tests\.$' --gtest_filter='ChildEndsProcess.*' --gtest_shuffle --gtest_repeat=3
# The whole program in shuffled order stops at whichever process-ending test comes first.
check 1 "$ended_early EndsProcess\.With(Exit|QuickExit)(Zero|Two);" --gtest_shuffle
# Listing the tests, as ctest's discovery does, is a run that ends normally.
check 0 '^EndsProcess\.$' --gtest_list_tests

[ "$failures" -eq 0 ] || exit 1
echo "early exits fail, death tests and full runs pass"
