#!/usr/bin/env bash
# Answering No gives the captioned 800 by 600 window at the screen's corner, titled as the
# demo is; its frames are drawn; Escape ends the program with exit code 0.
# Usage: window_no_then_escape.sh DEMO_BINARY
source "$(dirname "$0")/../../scripts/e2e-common.sh"

e2e_start_xvfb
e2e_start_demo_answering "$1" no
window="$E2E_WINDOW"
[ "$(xdotool getwindowname "$window")" = "$E2E_TITLE" ] || e2e_fail "title is \"$(xdotool getwindowname "$window")\""

# Without a window manager the X window is the client area of the 800 by 600 outer window
# at (0, 0), inside the frame (scripts/e2e-common.sh).
read -r x y w h <<<"$(e2e_window_geometry "$window")"
e2e_expect_windowed_client "$x $y $w $h"

# The loop clears to black each pass; the root around it stays white. The first frame can
# take a while (a program under Wine on a busy machine), so look again until it is there.
corner_drawn() {
  e2e_screenshot "$E2E_TMP/shot.png"
  E2E_WAIT_DETAIL="$(e2e_pixel "$E2E_TMP/shot.png" $((x + 7)) $((y + 6)))"
  [ "$E2E_WAIT_DETAIL" = "0,0,0" ]
}
e2e_wait_until "$E2E_WINDOW_SECONDS" "the window's corner is not black, as the first frame leaves it" corner_drawn
outside="$(e2e_pixel "$E2E_TMP/shot.png" 1000 800)"
[ "$outside" = "255,255,255" ] || e2e_fail "screen outside the window is $outside, expected white"

e2e_key "$window" Escape
e2e_wait_exit 20
[ "$E2E_EXIT_CODE" = "0" ] || e2e_fail "exit code $E2E_EXIT_CODE after Escape"
e2e_log "pass"
