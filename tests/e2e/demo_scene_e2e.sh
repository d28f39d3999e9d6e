#!/usr/bin/env bash
# The whole demo under Xvfb, driven with xdotool as a person would: answer No, look at the
# scene, check that an idle moment changes nothing, hold key 1 and then key 2 and see the
# static and then the fractal tree change while the keypad's digits change nothing, drag with
# each button and see the view change, and end with Escape and exit code 0.
#
# Usage: demo_scene_e2e.sh DEMO_BINARY [PICTURE_DIR]   (PICTURE_DIR keeps the screenshots)
set -euo pipefail
source "$(dirname "$0")/../../scripts/e2e-common.sh"
source "$(dirname "$0")/../../scripts/e2e-scene.sh"

DEMO="$1"
PICTURES="${2:-$E2E_TMP}"
mkdir -p "$PICTURES"

# Regions of the 794 by 578 client area as "WIDTH HEIGHT X Y" from its top-left corner: the
# static tree stands left of the centre, the fractal tree right of it.
LEFT="280 300 100 20"
RIGHT="300 320 420 0"

keep_picture() { import -window "$WIN" "$PICTURES/$1.png" 2>/dev/null || e2e_fail "cannot save $1.png"; }

e2e_start_xvfb
e2e_start_demo_answering "$DEMO" no
WIN="$E2E_WINDOW"
e2e_log "demo window $(e2e_window_geometry "$WIN")"
e2e_focus "$WIN"

settle
keep_picture demo-start
start="$(picture_hash)"
# shellcheck disable=SC2086
right="$(picture_hash $RIGHT)"
# Both tree regions show a picture, not a flat colour.
for region in "$LEFT" "$RIGHT"; do
  # shellcheck disable=SC2086
  set -- $region
  colours="$(convert "$PICTURES/demo-start.png" -crop "${1}x${2}+${3}+${4}" +repage -format '%k' info:)"
  [ "$colours" -gt 50 ] || e2e_fail "region $region shows only $colours colours"
done

# With no input, consecutive frames are the same.
sleep 1
[ "$(picture_hash)" = "$start" ] || e2e_fail "the picture changed without input"

# Key 1 steps the static tree only, key 2 the fractal tree only, and the keypad's 1 and 2 step
# neither. A tree steps once its key has been down on three frames in a row, so each key is
# held with the other tree's keypad digit already down: when the key's tree changes, the digit
# has been down on as many frames, and the other tree must be as it was.
xdotool keydown --window "$WIN" KP_2
hold_until_changed 1 "$LEFT" || e2e_fail "holding key 1 did not change the static tree"
xdotool keyup --window "$WIN" KP_2
settle
# shellcheck disable=SC2086
[ "$(picture_hash $RIGHT)" = "$right" ] || e2e_fail "key 1 or the keypad's 2 changed the fractal tree"
# shellcheck disable=SC2086
left="$(picture_hash $LEFT)"
xdotool keydown --window "$WIN" KP_1
hold_until_changed 2 "$RIGHT" || e2e_fail "holding key 2 did not change the fractal tree"
xdotool keyup --window "$WIN" KP_1
settle
# shellcheck disable=SC2086
[ "$(picture_hash $LEFT)" = "$left" ] || e2e_fail "key 2 or the keypad's 1 changed the static tree"
keep_picture demo-keys

# A left drag turns the scene, a right drag moves it nearer or farther.
before="$(picture_hash)"
drag 1 60 -30
wait_changed "$before" || e2e_fail "the left drag changed nothing"
settle
keep_picture demo-turned
before="$(picture_hash)"
drag 3 0 40
wait_changed "$before" || e2e_fail "the right drag changed nothing"
settle
keep_picture demo-zoomed

# Escape ends the program with exit code 0.
e2e_key "$WIN" Escape
e2e_wait_exit 20
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Escape"
e2e_log "PASS"
