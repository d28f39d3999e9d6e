#!/usr/bin/env bash
# Without a display the demo must not fall back to SDL's offscreen driver and draw for
# ever: its question goes to standard error (the box cannot open), window creation fails
# with the set-up's Italian message captioned "Error", the program ends with exit code 0,
# and a last English line says that no display was found and what draws without one.
# Four cases: no display variables at all, a DISPLAY naming a server that is not there,
# one naming a server that never answers (an Xvfb stopped with SIGSTOP: its sockets still
# take connections, so Xlib alone would wait for ever), and that server with the X11 driver
# named by SDL_VIDEODRIVER, where a line naming the display, said as video fails, takes the
# English line's place. Each must end by itself and leave no process behind; it is given 30
# seconds, far beyond the probe's 3 s limit even on a busy machine, so that only a wait for
# ever fails.
# Usage: no_display_stops.sh DEMO_BINARY
source "$(dirname "$0")/../../scripts/e2e-common.sh"

DEMO="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
[ -x "$DEMO" ] || e2e_fail "no demo binary at $1"
ITALIAN="Error: Impossibile creare la finestra per la rispettiva applicazione!"
ENGLISH="No display found: neither DISPLAY nor WAYLAND_DISPLAY reached a server. tools/snapshot renders the demo to a PNG without one."

# A display number with neither a socket nor a lock file: no server answers there.
missing=99
while [ -e "/tmp/.X11-unix/X$missing" ] || [ -e "/tmp/.X$missing-lock" ]; do missing=$((missing + 1)); done

# The stopped server; e2e_start_xvfb waits until it has answered once.
e2e_start_xvfb
stopped="$DISPLAY"
kill -STOP "$E2E_XVFB_PID"

for case in "no variables" "display :$missing" "stopped server $stopped" "x11 named, stopped server $stopped"; do
  display=()
  said="$ENGLISH"
  last="$ENGLISH"
  case "$case" in
    display*) display=(DISPLAY=":$missing") ;;
    stopped*) display=(DISPLAY="$stopped") ;;
    x11*)
      display=(DISPLAY="$stopped" SDL_VIDEODRIVER=x11)
      said="SDL video: no X server answered on DISPLAY=$stopped within 3 s"
      last="$ITALIAN"
      ;;
  esac
  mkdir -p "$E2E_ROOT/app/data"
  started=$(date +%s%N)
  # setsid: the demo leads a session of its own, so anything it leaves running can be found.
  (cd "$E2E_ROOT/app/data" &&
    exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${display[@]}" LIBGL_ALWAYS_SOFTWARE=1 \
      setsid "$DEMO") >"$E2E_DEMO_LOG" 2>&1 &
  E2E_DEMO_PID=$!
  session=$E2E_DEMO_PID
  e2e_wait_exit 30
  elapsed=$((($(date +%s%N) - started) / 1000000))
  [ "$E2E_EXIT_CODE" = "0" ] || e2e_fail "$case: exit code $E2E_EXIT_CODE"
  grep -qxF "Video!: Settare lo schermo intero?  " "$E2E_DEMO_LOG" || e2e_fail "$case: the question is not on standard error"
  grep -qxF "$ITALIAN" "$E2E_DEMO_LOG" || e2e_fail "$case: no Italian message captioned Error"
  [ "$(grep -cxF "$said" "$E2E_DEMO_LOG")" = 1 ] || e2e_fail "$case: the line \"$said\" is not there once"
  [ "$(tail -n 1 "$E2E_DEMO_LOG")" = "$last" ] || e2e_fail "$case: the line \"$last\" is not the last"
  left="$(ps -e -o pid=,sid=,args= | awk -v s="$session" '$2 == s')"
  [ -z "$left" ] || e2e_fail "$case: processes left behind: $left"
  e2e_log "$case: ended with code 0 after $elapsed ms"
done
kill -CONT "$E2E_XVFB_PID"
e2e_log "pass"
