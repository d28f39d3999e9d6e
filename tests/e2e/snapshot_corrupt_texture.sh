#!/usr/bin/env bash
# A corrupt texture file under the headless snapshot tool: the TGA reader's message goes to
# standard error and the tool never waits for anyone to answer it, even with a live X
# server on DISPLAY where a message box could open (the tool runs on the offscreen driver).
# The frame is still drawn and written, without the foliage texture.
# Usage: snapshot_corrupt_texture.sh DEMO_BINARY (the tool is found in the same build folder)
source "$(dirname "$0")/../../scripts/e2e-common.sh"

SNAPSHOT="$(dirname "$1")/tools/snapshot/snapshot"
[ -x "$SNAPSHOT" ] || e2e_fail "no snapshot tool at $SNAPSHOT"

e2e_start_xvfb
mkdir -p "$E2E_TMP/data"
cp "$E2E_ROOT/app/data/corteccia01.bmp" "$E2E_ROOT/app/data/Floor05.bmp" "$E2E_TMP/data/"
printf 'TGA' >"$E2E_TMP/data/pino.tga"  # shorter than the 12-byte file header

code=0
env -u SDL_VIDEODRIVER timeout 60 "$SNAPSHOT" --data "$E2E_TMP/data" --frames 2 --out "$E2E_TMP/out.png" \
  >"$E2E_TMP/out.txt" 2>&1 || code=$?
[ "$code" != 124 ] || e2e_fail "the tool was still running after 60 s: $(cat "$E2E_TMP/out.txt")"
[ "$code" = 0 ] || e2e_fail "exit code $code: $(cat "$E2E_TMP/out.txt")"
grep -qxF "ERROR: Could not read file header" "$E2E_TMP/out.txt" ||
  e2e_fail "the reader's message is not on standard error: $(cat "$E2E_TMP/out.txt")"
[ -s "$E2E_TMP/out.png" ] || e2e_fail "no picture written"
[ -z "$(e2e_find_windows "ERROR")" ] || e2e_fail "a box opened on the X server"
e2e_log "pass"
