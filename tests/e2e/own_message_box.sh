#!/usr/bin/env bash
# On an X server with only its built-in fonts SDL's X11 box cannot open, so the demo's
# start-up question comes in our own box: a window titled with the caption "Video!",
# centred, drawn in our colours, with the question also on standard error. N answers No
# (the windowed demo), Return answers Yes (full screen); Escape then ends with exit code 0.
# Where fontconfig finds no font at all, no box opens: the question and one line saying why
# go to standard error, and the answer is 0, a box that could not be shown, which the demo
# takes as full screen.
# Usage: own_message_box.sh DEMO_BINARY
source "$(dirname "$0")/../../scripts/e2e-common.sh"

e2e_start_xvfb -fp built-ins

# Colours of our box (platform/sdl/own_message_box.h).
BACKGROUND="56,54,53"
DEFAULT_RING="205,202,53"

for answer in no yes; do
  e2e_start_demo "$1"
  box="$(e2e_wait_window "$E2E_QUESTION_CAPTION")"
  grep -qF "Video!: Settare lo schermo intero?" "$E2E_DEMO_LOG" ||
    e2e_fail "the question is not on standard error"

  read -r x y w h <<<"$(e2e_window_geometry "$box")"
  [ "$x" = $(((E2E_SCREEN_WIDTH - w) / 2)) ] && [ "$y" = $(((E2E_SCREEN_HEIGHT - h) / 2)) ] ||
    e2e_fail "box ${w}x$h at $x,$y is not centred"
  e2e_screenshot "$E2E_TMP/box.png"
  [ "$(e2e_pixel "$E2E_TMP/box.png" $((x + 2)) $((y + 2)))" = "$BACKGROUND" ] ||
    e2e_fail "the box is not drawn in our background colour"
  convert "$E2E_TMP/box.png" -crop "${w}x$h+$x+$y" +repage txt:"$E2E_TMP/box.txt"
  grep -qF "($DEFAULT_RING)" "$E2E_TMP/box.txt" || e2e_fail "no default-button ring ($DEFAULT_RING) in the box"

  case "$answer" in
    no) e2e_key "$box" n ;;
    yes) e2e_key "$box" Return ;;
  esac
  window="$(e2e_wait_window "$E2E_TITLE")"
  e2e_wait_window_gone "$E2E_QUESTION_CAPTION"
  expected="3 19 794 578"
  [ "$answer" = yes ] && expected="0 0 $E2E_SCREEN_WIDTH $E2E_SCREEN_HEIGHT"
  e2e_wait_geometry "$window" "$expected"

  e2e_key "$window" Escape
  e2e_wait_exit 20
  [ "$E2E_EXIT_CODE" = "0" ] || e2e_fail "exit code $E2E_EXIT_CODE after answering $answer and Escape"
  e2e_log "answer $answer: pass"
done

# A fontconfig configuration that knows no font.
mkdir -p "$E2E_TMP/no-fonts"
cat >"$E2E_TMP/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>$E2E_TMP/no-fonts</dir><cachedir>$E2E_TMP/fc-cache</cachedir></fontconfig>
CONF
FONTCONFIG_FILE="$E2E_TMP/fonts.conf" e2e_start_demo "$1"
window="$(e2e_wait_window "$E2E_TITLE")"
[ -z "$(e2e_find_windows "$E2E_QUESTION_CAPTION")" ] || e2e_fail "a box opened without any font"
grep -qxF "Video!: Settare lo schermo intero?  " "$E2E_DEMO_LOG" || e2e_fail "no font: the question is not on standard error"
[ "$(grep -c "^No font for the message box: " "$E2E_DEMO_LOG")" = 1 ] || e2e_fail "no font: not said once"
e2e_wait_geometry "$window" "0 0 $E2E_SCREEN_WIDTH $E2E_SCREEN_HEIGHT"
e2e_key "$window" Escape
e2e_wait_exit 20
[ "$E2E_EXIT_CODE" = "0" ] || e2e_fail "no font: exit code $E2E_EXIT_CODE"
e2e_log "no font: pass"
e2e_log "pass"
