#!/usr/bin/env bash
# The export benchmark removes its temporary folder when an export fails. Files above 4 KiB
# cannot be written here (ulimit -f, with the signal that would end the process ignored, so
# the write fails with EFBIG): the first tree's file cannot be written, and the benchmark must
# stop with exit code 1, say why, and leave its temporary folder empty.
set -euo pipefail
bench=$(realpath "$1")
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
status=0
(cd "$data" && trap '' XFSZ && ulimit -f 4 && TMPDIR="$work/tmp" exec "$bench") \
  >"$work/out" 2>"$work/err" || status=$?
fail() { echo "$1" >&2; cat "$work/err" >&2; exit 1; }
[ "$status" -eq 1 ] || fail "expected exit code 1, got $status"
grep -q "cannot write .*File too large" "$work/err" || fail "no message about the file"
left=$(ls -A "$work/tmp")
[ -z "$left" ] || fail "left behind in TMPDIR: $left"
echo "exit 1, temporary folder removed"
