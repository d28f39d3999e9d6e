#!/usr/bin/env bash
# The workshop's command line: a parameter file that cannot be taken, an unknown option or a
# second file each get one line on standard error and exit code 2, before any window opens.
# A start that cannot be made (no textures in the data folder, no display, no GL) gets one line
# naming the cause and exit code 1: never an abort, a core dump or a second line.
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
# A display number with neither a socket nor a lock file: no server answers there.
missing=99
while [ -e "/tmp/.X11-unix/X$missing" ] || [ -e "/tmp/.X$missing-lock" ]; do missing=$((missing + 1)); done
mkdir "$work/empty"
while IFS='|' read -r environment arguments message; do
  # shellcheck disable=SC2086
  env ${environment//\{missing\}/$missing} "$workshop" ${arguments//\{dir\}/$work} >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" = 1 ] || fail "$environment $arguments: exit code $code: $(cat "$work/err")"
  grep -q -- "$message" "$work/err" || fail "$environment $arguments: no \"$message\" in: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$environment $arguments: not one line: $(cat "$work/err")"
  grep -q '^workshop: ' "$work/err" || fail "$environment $arguments: the line does not name the program"
done <<'CASES'
SDL_VIDEODRIVER=offscreen|--data {dir}/empty|no corteccia01.bmp in
SDL_VIDEODRIVER=x11 DISPLAY=:{missing}||cannot open a window
SDL_VIDEODRIVER=dummy||cannot make an OpenGL context
CASES
echo "pass"
