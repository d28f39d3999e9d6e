#!/usr/bin/env bash
# The installed tree workshop, started from an empty folder: its window shows the tree, it
# waits without using the processor while nothing happens, a drag of the levels slider with the
# real pointer changes the picture, its Export... button opens zenity, where a typed path is
# exported as binary glTF, and Escape ends it with exit code 0, leaving the folder it was
# started in as it was.
# e2e-target: workshop
# Usage: installed_workshop.sh WORKSHOP_BINARY (the build it belongs to is installed)
source "$(dirname "$0")/../../scripts/e2e-common.sh"

e2e_stage_install "$(e2e_build_dir_of "$1")"
elsewhere="$E2E_TMP/elsewhere"
mkdir -p "$elsewhere"
e2e_start_xvfb
title="Tree workshop"

differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# The view beside the panel, whose frame counter changes from frame to frame.
capture_view() {
  import -window "$window" "$E2E_TMP/window.png" 2>/dev/null || e2e_fail "cannot capture the window"
  convert "$E2E_TMP/window.png" -crop +400+0 +repage "$1"
}

# Waits until two captures of the view a little apart agree, and leaves the picture in $1.
steady() {
  local previous="$E2E_TMP/previous.png" deadline=$((SECONDS + 60))
  capture_view "$previous"
  while :; do
    sleep 0.5
    capture_view "$1"
    [ "$(differing "$previous" "$1")" = 0 ] && [ "$(identify -format '%k' "$1")" -gt 1 ] && break
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the window never showed a steady picture"
    cp "$1" "$previous"
  done
}

# Processor time the program has used, in clock ticks (user and system, /proc/PID/stat).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$E2E_DEMO_PID/stat"; }

E2E_DEMO_DIALOGS=1 E2E_DEMO_DIR="$elsewhere" e2e_start_demo "$E2E_PREFIX/bin/glgrove-workshop"
window="$(e2e_wait_window "$title" 60)"
steady "$E2E_TMP/before.png"

# Idle: the pointer away from the window, nothing typed. A loop that draws on every pass takes
# most of a core here; one that waits for messages takes next to nothing. The bound (5% of a
# core) leaves room for a slow, busy machine and none for a loop that never waits.
xdotool mousemove $((E2E_SCREEN_WIDTH - 1)) $((E2E_SCREEN_HEIGHT - 1))
sleep 1
idle_seconds=5
hz="$(getconf CLK_TCK)"
start="$(cpu_ticks)"
sleep "$idle_seconds"
used=$(($(cpu_ticks) - start))
percent=$((used * 100 / (hz * idle_seconds)))
e2e_log "idle for ${idle_seconds} s: $used ticks of $((hz * idle_seconds)), ${percent}% of a core"
[ "$percent" -le 5 ] || e2e_fail "the idle workshop used ${percent}% of a core over ${idle_seconds} s"

# The levels slider: the second parameter row of the panel, which stands at (8, 8) in the
# window. A drag from its middle to its left end takes the fractal tree down to no forks.
# ImGui reads the pointer once a frame, so each step of the drag waits until the slider shows
# it (hovered, held, each new value, let go): steps that fell into one frame would be one
# jump, and a press and release in one frame no drag at all. The rest of the panel shows a
# frame rate, which changes by itself, so only the slider's row is looked at.
slider_row() { import -window "$window" -crop 208x20+12+118 +repage rgb:- 2>/dev/null | md5sum; }
slider_differs_from() { [ "$(slider_row)" != "$1" ]; }
drag_step() {
  local before
  before="$(slider_row)"
  xdotool "$@"
  e2e_wait_until 30 "the levels slider did not show the drag's step \"xdotool $*\"" slider_differs_from "$before"
}
e2e_focus "$window"
drag_step mousemove --window "$window" 110 128
drag_step mousedown 1
# The middles of the slider's values 2 and 1, then past its left end, 0 (the press at 110 took
# it from 4 to 3).
for x in 75 50 5; do
  drag_step mousemove --window "$window" "$x" 128
done
drag_step mouseup 1
xdotool mousemove --window "$window" 900 700
steady "$E2E_TMP/after.png"
changed="$(differing "$E2E_TMP/before.png" "$E2E_TMP/after.png")"
[ "$changed" -gt 5000 ] || e2e_fail "the slider drag changed only $changed pixels"
e2e_log "the slider drag changed $changed pixels"

# Export... opens the desktop's file chooser, zenity, as a child process; the path chosen there
# is exported at once. The button stands at the right end of the export path's row, below the
# statistics, the level switch and the format choice (the statistics keep their four lines for
# every tree of this kind, so the row keeps its place after the drag); GTK's save dialog opens with its name field focused, which takes a whole path; no window manager runs, so the
# dialog is given the focus.
chooser_title="Export the tree"
exported="$E2E_TMP/out/exported.glb"
mkdir -p "$E2E_TMP/out"
xdotool mousemove --window "$window" 330 430 click 1
chooser="$(e2e_wait_window "$chooser_title" 60)"
e2e_focus "$chooser"
xdotool key --delay 100 ctrl+a
xdotool type --delay 50 "$exported"
xdotool key Return
exported_exists() { [ -s "$exported" ]; }
e2e_wait_until 60 "the export chosen in zenity never wrote $exported" exported_exists
[ "$(head -c 4 "$exported")" = glTF ] || e2e_fail "$exported is not a binary glTF file"
e2e_wait_window_gone "$chooser_title" 30
e2e_log "Export... through zenity wrote $(stat -c %s "$exported") bytes of binary glTF"

e2e_key "$window" Escape
e2e_wait_exit 30
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "glgrove-workshop exited with code $E2E_EXIT_CODE: $(cat "$E2E_DEMO_LOG")"
e2e_wait_window_gone "$title"
[ -z "$(ls -A "$elsewhere")" ] || e2e_fail "a run wrote into its working folder"
e2e_log "pass"
