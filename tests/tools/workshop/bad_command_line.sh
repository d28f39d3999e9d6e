#!/usr/bin/env bash
# The workshop's command line: a parameter file that cannot be taken, an unknown option or a
# second file each get one line on standard error and exit code 2, before any window opens.
# Usage: bad_command_line.sh WORKSHOP_BINARY
set -uo pipefail
workshop="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo '{"version": 3, "kind": "random"}' >"$work/other.json"
echo '{"version": 1, "kind": "fractal", "fractal": {"quality": 10, "levels": 9, "index": 0}}' >"$work/range.json"
echo 'not json' >"$work/broken.json"
while IFS='|' read -r arguments message; do
  # shellcheck disable=SC2086
  SDL_VIDEODRIVER=offscreen "$workshop" ${arguments//\{dir\}/$work} >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" = 2 ] || fail "$arguments: exit code $code"
  grep -q -- "$message" "$work/err" || fail "$arguments: no \"$message\" in: $(cat "$work/err")"
  [ "$(grep -c '^workshop: ' "$work/err")" = 1 ] || fail "$arguments: not one message line: $(cat "$work/err")"
done <<'CASES'
{dir}/other.json|version 3 is not supported
{dir}/range.json|levels 9 out of range 0..7
{dir}/broken.json|not a JSON document
{dir}/none.json|cannot read
--colour red|unknown option --colour
{dir}/range.json {dir}/other.json|one parameter file only
CASES
echo "pass"
