#!/usr/bin/env bash
# An X server left without clients resets itself, and drops a client that connects during
# the reset (Xvfb under xvfb-run does, and a server that xinit starts for one program). The
# demo, started on such a server with no other client and no SDL_VIDEODRIVER, first asks the
# server whether it answers; that probe must not be the demo's last connection to close
# before SDL's own is made, or SDL's connection can land in the reset and the demo stops with
# "No display found" on a working display. The server's audit trail logs every client
# connecting and leaving: from the demo's first connection until its question "Video!" shows,
# the demo must always hold one. Six starts, one right after the other: each one's probe can
# also meet the reset that the previous demo's leaving set off.
# Usage: x_server_reset_start.sh DEMO_BINARY
source "$(dirname "$0")/../../scripts/e2e-common.sh"

DEMO="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
[ -x "$DEMO" ] || e2e_fail "no demo binary at $1"
AUDIT="$E2E_TMP/xvfb.log"

# The server resets when its last client leaves: -reset takes back the harness's -noreset.
# Made before the server starts: the first start must not wait for it.
no_dialogs="$(e2e_path_without_dialogs)"
e2e_start_xvfb -reset -audit 4

# Reads audit lines from standard input and prints "ok" when the clients of process $1 were
# never all gone between its first connection and the end, or the line where they were.
# The trail names the process only when a client connects ("client N connected from ...
# pid=P )"); "client N disconnected" is matched to it by the client's number, and "last message
# repeated K times" repeats the line before it.
demo_always_connected() {
  awk -v demo="$1" '
    function apply(line,   n, p) {
      if (match(line, /client [0-9]+ connected .*pid=[0-9]+/)) {
        n = line; sub(/.*client /, "", n); sub(/ .*/, "", n)
        p = line; sub(/.*pid=/, "", p); sub(/[^0-9].*/, "", p)
        owner[n] = p
        if (p == demo) { live++; seen = 1 }
      } else if (match(line, /client [0-9]+ disconnected/)) {
        n = line; sub(/.*client /, "", n); sub(/ .*/, "", n)
        if (owner[n] == demo) {
          live--
          if (live == 0 && !gap) gap = line
        }
        delete owner[n]
      }
    }
    /last message repeated [0-9]+ times/ {
      k = $0; sub(/.*repeated /, "", k); sub(/ .*/, "", k)
      for (i = 0; i < k; i++) apply(previous)
      next
    }
    { apply($0); previous = $0 }
    END { if (!seen) print "the demo never connected"; else if (gap) print gap; else print "ok" }'
}

mkdir -p "$E2E_ROOT/app/data"
for start in 1 2 3 4 5 6; do
  (cd "$E2E_ROOT/app/data" &&
    exec env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY PATH="$no_dialogs" LIBGL_ALWAYS_SOFTWARE=1 \
      "$DEMO") >"$E2E_DEMO_LOG" 2>&1 &
  E2E_DEMO_PID=$!
  e2e_wait_window "Video!" >/dev/null
  verdict="$(demo_always_connected "$E2E_DEMO_PID" <"$AUDIT")"
  [ "$verdict" = ok ] || e2e_fail "start $start: the demo held no connection to the server: $verdict"
  # Closing the demo leaves the server without clients again: the next start meets the reset.
  kill "$E2E_DEMO_PID"
  wait "$E2E_DEMO_PID" 2>/dev/null || true
  # The stopped demo's question must go with it before the next start: while it stays (the
  # process SDL forks for the box once outlived the demo, and the server drops a client only
  # when it next reads from it), the next start's wait would find it instead of its own and
  # judge a demo that had not connected yet.
  e2e_wait_window_gone "Video!" 30
  E2E_DEMO_PID=""
  e2e_log "start $start: question shown, the demo always held a connection"
done
e2e_log "pass"
