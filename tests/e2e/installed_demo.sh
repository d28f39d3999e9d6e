#!/usr/bin/env bash
# The installed demo command, started from a folder that holds no textures, shows the same
# picture as the demo started from app/data: its launcher starts it in the installed data
# folder, where it finds its three textures. The demo started from that empty folder without
# the launcher shows another picture (untextured), so the comparison can tell them apart.
# Usage: installed_demo.sh DEMO_BINARY (the build it belongs to is installed)
source "$(dirname "$0")/../../scripts/e2e-common.sh"

demo="$1"
e2e_stage_install "$(e2e_build_dir_of "$demo")"
elsewhere="$E2E_TMP/elsewhere"
mkdir -p "$elsewhere"
e2e_start_xvfb

# How many pixels two pictures of one size differ in.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# capture PROGRAM FOLDER PNG: starts PROGRAM in FOLDER, answers No (windowed), lets it draw,
# saves its window's picture, and ends it with Escape (exit code 0).
capture() {
  E2E_DEMO_DIR="$2" e2e_start_demo_answering "$1" no
  # Nothing moves in the demo: once drawn, every frame is the same picture. It is taken when
  # two captures a little apart agree and hold more than one colour (a busy machine may take
  # a while for the first frame).
  local previous="$E2E_TMP/previous.png" deadline=$((SECONDS + 30))
  import -window "$E2E_WINDOW" "$previous" 2>/dev/null || e2e_fail "cannot capture the window of $1"
  while :; do
    sleep 0.5
    import -window "$E2E_WINDOW" "$3" 2>/dev/null || e2e_fail "cannot capture the window of $1"
    [ "$(differing "$previous" "$3")" = 0 ] && [ "$(identify -format '%k' "$3")" -gt 1 ] && break
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the window of $1 never showed a steady picture"
    cp "$3" "$previous"
  done
  e2e_key "$E2E_WINDOW" Escape
  e2e_wait_exit
  [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$1 exited with code $E2E_EXIT_CODE"
  e2e_wait_window_gone "$E2E_TITLE"
}

capture "$E2E_PREFIX/bin/glgrove" "$elsewhere" "$E2E_TMP/installed.png"
capture "$demo" "$E2E_ROOT/app/data" "$E2E_TMP/from-data.png"
capture "$demo" "$elsewhere" "$E2E_TMP/no-textures.png"

[ "$(identify -format '%wx%h' "$E2E_TMP/installed.png")" = "$(identify -format '%wx%h' "$E2E_TMP/from-data.png")" ] ||
  e2e_fail "the two windows differ in size"
same="$(differing "$E2E_TMP/installed.png" "$E2E_TMP/from-data.png")"
[ "$same" = 0 ] || e2e_fail "the installed command's picture differs from app/data's in $same pixels"
apart="$(differing "$E2E_TMP/no-textures.png" "$E2E_TMP/from-data.png")"
[ "$apart" -gt 10000 ] || e2e_fail "a run without textures differs in only $apart pixels"
e2e_log "installed command from another folder: the picture of app/data; without textures $apart pixels differ"
[ ! -e "$elsewhere/snapshot.png" ] && [ -z "$(ls -A "$elsewhere")" ] || e2e_fail "a run wrote into its working folder"
e2e_log "pass"
