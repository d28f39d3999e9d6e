#!/usr/bin/env bash
# The demo on a native Wayland session: sway, headless with its pixman renderer, no X server
# (DISPLAY unset, no Xwayland) and no zenity, so the start-up question comes in our own box.
# The box is a floating toplevel titled with the caption, drawn in our colours, and has the
# keyboard; N answers No and gives the demo's window with the same picture as the snapshot
# tool's; key 2 reaches the demo and steps the fractal tree; Escape ends it with exit code 0,
# and neither the demo nor sway leaves a process behind.
#
# sway refuses to run as root: as root, sway, the demo and the clients run as the user nobody
# (setpriv), with copies of the demo and its data in a folder that user may read.
# Usage: wayland_sway.sh DEMO_BINARY (the snapshot tool is found in the same build folder)
source "$(dirname "$0")/../../scripts/e2e-common.sh"

DEMO="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
SNAPSHOT="$(dirname "$DEMO")/tools/snapshot/snapshot"
[ -x "$DEMO" ] || e2e_fail "no demo binary at $1"
[ -x "$SNAPSHOT" ] || e2e_fail "no snapshot tool at $SNAPSHOT"
for tool in sway swaymsg wtype grim jq setpriv; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-deps installs it)"
done

# Colours of our box (platform/sdl/own_message_box.h).
BACKGROUND="56,54,53"
DEFAULT_RING="205,202,53"

AS_USER=()
if [ "$(id -u)" = 0 ]; then AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
HOME_DIR="$E2E_TMP/wayland"
RUNTIME="$HOME_DIR/runtime"
mkdir -p "$RUNTIME" "$HOME_DIR/empty" "$HOME_DIR/data"
chmod 711 "$E2E_TMP"
chmod 700 "$RUNTIME"
cp "$DEMO" "$HOME_DIR/demo"
cp "$E2E_ROOT/app/data/"* "$HOME_DIR/data/"
# No background program (sway 1.10 starts swaybg where it is installed, as on Debian 13).
# No key repeats: a key held by wtype must reach the demo once, however slowly it draws.
# The demo's window floats at its own size, as on a stacking desktop, so that its picture can
# be compared with the snapshot tool's; the box must float by itself.
cat >"$HOME_DIR/config" <<'CONFIG'
xwayland disable
swaybg_command -
default_border none
default_floating_border none
output HEADLESS-1 resolution 1280x1024 position 0 0
input * repeat_delay 60000
for_window [title="^Creazione di alberi"] floating enable
CONFIG
[ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$HOME_DIR"

# Runs a command as the session's user in the session's environment.
as_user() {
  "${AS_USER[@]}" env -i PATH="/usr/bin:/bin" HOME="$HOME_DIR" XDG_RUNTIME_DIR="$RUNTIME" \
    ${WAYLAND_SOCKET_NAME:+WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME"} ${SWAYSOCK:+SWAYSOCK="$SWAYSOCK"} "$@"
}

SWAY_PID=""
stop_sway() {
  if [ -n "$SWAY_PID" ] && kill -0 "$SWAY_PID" 2>/dev/null; then
    kill "$SWAY_PID" 2>/dev/null || true
    for _ in $(seq 1 30); do kill -0 "$SWAY_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$SWAY_PID" 2>/dev/null || true
  fi
  wait "$SWAY_PID" 2>/dev/null || true
}
trap 'stop_sway; e2e_cleanup' EXIT

# setsid: sway and the demo each lead a session of their own, so anything they leave
# running can be found afterwards.
(exec "${AS_USER[@]}" env -i PATH="/usr/bin:/bin" HOME="$HOME_DIR" XDG_RUNTIME_DIR="$RUNTIME" \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 setsid sway -c "$HOME_DIR/config") \
  >"$E2E_TMP/sway.log" 2>&1 &
SWAY_PID=$!
for _ in $(seq 1 100); do
  socket="$(cd "$RUNTIME" && ls wayland-[0-9]* 2>/dev/null | grep -v lock | head -n1 || true)"
  ipc="$(ls "$RUNTIME"/sway-ipc.*.sock 2>/dev/null | head -n1 || true)"
  [ -n "$socket" ] && [ -n "$ipc" ] && break
  kill -0 "$SWAY_PID" 2>/dev/null || break
  sleep 0.1
done
[ -n "$socket" ] && [ -n "$ipc" ] || e2e_fail "sway did not start: $(tail -n 5 "$E2E_TMP/sway.log")"
WAYLAND_SOCKET_NAME="$socket"
SWAYSOCK="$ipc"
e2e_log "sway on $WAYLAND_SOCKET_NAME"

# The windows sway shows, one JSON object a line: name, pid, rect, focused, floating.
windows() {
  as_user swaymsg -t get_tree -r |
    jq -c '.. | objects | select(.type == "con" or .type == "floating_con") | select(.pid != null)
           | {name, pid, rect, focused, floating: (.type == "floating_con")}'
}
# Prints the window named exactly $1 as windows() does, waiting up to $2 seconds.
wait_window() {
  local deadline=$((SECONDS + $2)) line
  while [ "$SECONDS" -lt "$deadline" ]; do
    line="$(windows | jq -c --arg n "$1" 'select(.name == $n)' | head -n1)"
    [ -n "$line" ] && { echo "$line"; return 0; }
    e2e_demo_running || e2e_fail "the demo ended while waiting for the window \"$1\""
    sleep 0.2
  done
  e2e_fail "no window \"$1\" within $2 s; sway shows: $(windows)"
}
# A PNG of the screen's rectangle "X,Y WxH" (grim's geometry) into $1.
shot() { as_user grim -g "$2" "$HOME_DIR/shot.png" && cp "$HOME_DIR/shot.png" "$1" || e2e_fail "grim failed"; }
geometry_of() { jq -r '.rect | "\(.x),\(.y) \(.width)x\(.height)"' <<<"$1"; }
# Keys for wtype. The headless session has no keyboard of its own: each wtype brings a virtual
# one, and a seat without a keyboard gains one only when wtype starts. A program learns of that
# and asks for the keyboard only after a round trip; a key sent meanwhile reaches it as one
# already down when the keyboard enters its window, which SDL does not count as a press. So a
# first wtype, the keeper, holds a keyboard for the whole session, started before the demo:
# the demo then has its keyboard from the start, and later wtypes' keys reach it at once.
# Sway 1.7 names a virtual keyboard "0:0:virtual_keyboard", sway 1.10 "0:0:wlr_virtual_keyboard_v1".
virtual_keyboards() {
  as_user swaymsg -t get_inputs -r |
    jq '[.[] | select(.type == "keyboard" and (.identifier | test("^0:0:(wlr_)?virtual_keyboard")))] | length'
}
virtual_keyboard_there() { E2E_WAIT_DETAIL="$(virtual_keyboards) listed"; [ "$E2E_WAIT_DETAIL" = "1 listed" ]; }
keeper_input="$HOME_DIR/keeper.pipe"
mkfifo -m 666 "$keeper_input"
# Opened for reading and writing, so that opening it waits for nobody; the keeper types what
# it reads, nothing, until this end closes as the test ends. It must not inherit this end.
exec {keeper_writer}<>"$keeper_input"
as_user sh -c 'exec wtype - <"$0"' "$keeper_input" {keeper_writer}>&- >"$E2E_TMP/keeper.log" 2>&1 &
KEEPER=$!
trap 'exec {keeper_writer}>&-; kill "$KEEPER" 2>/dev/null || true; stop_sway; e2e_cleanup' EXIT
e2e_wait_until 30 "sway does not list the keeper's keyboard" virtual_keyboard_there
keys() { as_user wtype "$@" || e2e_fail "wtype $* failed"; }

# The demo, without DISPLAY and without SDL_VIDEODRIVER: it finds the Wayland display itself.
# SDL's Wayland message box runs zenity where one is on PATH; the demo's PATH is an empty
# folder, so that it gets our own box on any machine.
(cd "$HOME_DIR/data" && exec "${AS_USER[@]}" setsid env -i PATH="$HOME_DIR/empty" HOME="$HOME_DIR" \
  XDG_RUNTIME_DIR="$RUNTIME" WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" LIBGL_ALWAYS_SOFTWARE=1 "$HOME_DIR/demo") >"$E2E_DEMO_LOG" 2>&1 &
E2E_DEMO_PID=$!
session=$E2E_DEMO_PID

# --- the start-up question in our own box
box="$(wait_window "$E2E_QUESTION_CAPTION" 30)"
e2e_log "box: $box"
[ "$(jq -r .floating <<<"$box")" = true ] || e2e_fail "the box is tiled, not floating"
[ "$(jq -r .focused <<<"$box")" = true ] || e2e_fail "the box does not have the focus"
grep -qF "Video!: Settare lo schermo intero?" "$E2E_DEMO_LOG" || e2e_fail "the question is not on standard error"
# The box shows once sway has its first picture; it counts once it shows our colours.
box_drawn() {
  local corner
  shot "$E2E_TMP/box.png" "$(geometry_of "$box")"
  corner="$(e2e_pixel "$E2E_TMP/box.png" 2 2)"
  E2E_WAIT_DETAIL="corner $corner, expected $BACKGROUND"
  [ "$corner" = "$BACKGROUND" ] || return 1
  convert "$E2E_TMP/box.png" txt:"$E2E_TMP/box.txt"
  E2E_WAIT_DETAIL="no default-button ring ($DEFAULT_RING) in the box"
  grep -qF "($DEFAULT_RING)" "$E2E_TMP/box.txt"
}
e2e_wait_until 30 "the box is not drawn in our colours" box_drawn

# --- N: the windowed demo, with the snapshot tool's picture
keys n
window="$(wait_window "$E2E_TITLE" 30)"
e2e_log "demo window: $window"
[ -z "$(windows | jq -c --arg n "$E2E_QUESTION_CAPTION" 'select(.name == $n)')" ] || e2e_fail "the box is still there"
[ "$(jq -r '"\(.rect.width)x\(.rect.height)"' <<<"$window")" = 794x578 ] || e2e_fail "the window is not 794x578"
"$SNAPSHOT" --data "$E2E_ROOT/app/data" --frames 5 --out "$E2E_TMP/expected.png" >/dev/null 2>&1 ||
  e2e_fail "the snapshot tool failed"
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# The demo draws the same picture frame after frame once it has started drawing.
shows_snapshot() {
  shot "$E2E_TMP/b.png" "$(geometry_of "$window")"
  E2E_WAIT_DETAIL="$(differing "$E2E_TMP/b.png" "$E2E_TMP/expected.png") pixels differ"
  [ "$E2E_WAIT_DETAIL" = "0 pixels differ" ]
}
e2e_wait_until 60 "the demo's picture is not the snapshot tool's" shows_snapshot

# --- key 2, held, steps the fractal tree on the right and leaves the left
# The demo steps a tree once the key has been down on three frames in a row and again every ten
# frames while it stays down, through five trees; a busy machine may draw only a frame a second.
# So the key is held for five seconds while the picture is watched: how many steps a hold makes
# depends on the frame rate, and a multiple of five would bring the first tree back by the time
# the key is let go. A hold that showed no step at all is repeated, up to three times.
region_hash() { convert "$1" -crop "$2" +repage rgb:- | md5sum | cut -d' ' -f1; }
start_right="$(region_hash "$E2E_TMP/b.png" 397x578+397+0)"
right_changed() {
  shot "$E2E_TMP/key2.png" "$(geometry_of "$window")"
  [ "$(region_hash "$E2E_TMP/key2.png" 397x578+397+0)" != "$start_right" ]
}
stepped=""
for _ in 1 2 3; do
  as_user wtype -P 2 -s 5000 -p 2 &
  holder=$!
  while kill -0 "$holder" 2>/dev/null; do
    right_changed && { stepped=yes; break; }
    sleep 0.2
  done
  wait "$holder" || e2e_fail "wtype failed holding key 2"
  # A slow machine may show the step only after the key is up.
  for _ in $(seq 1 10); do
    [ -n "$stepped" ] && break
    right_changed && stepped=yes
    sleep 0.5
  done
  [ -n "$stepped" ] && break
done
[ -n "$stepped" ] || e2e_fail "key 2 did not reach the demo"
[ "$(region_hash "$E2E_TMP/key2.png" 397x578+0+0)" = "$(region_hash "$E2E_TMP/b.png" 397x578+0+0)" ] ||
  e2e_fail "key 2 changed the left half"

# --- Escape ends it with 0, and nothing is left running
keys -k Escape
e2e_wait_exit 30
[ "$E2E_EXIT_CODE" = "0" ] || e2e_fail "exit code $E2E_EXIT_CODE after Escape"
sway_session=$SWAY_PID
as_user swaymsg exit >/dev/null 2>&1 || true
sway_ended() { ! kill -0 "$SWAY_PID" 2>/dev/null; }
e2e_wait_until 30 "sway did not end after swaymsg exit" sway_ended
wait "$SWAY_PID" 2>/dev/null || true
# A zombie has ended already and waits only for init to collect it, so it does not count.
left="$(ps -e -o pid=,sid=,stat=,args= |
  awk -v a="$session" -v b="$sway_session" '($2 == a || $2 == b) && $3 !~ /^Z/')"
[ -z "$left" ] || e2e_fail "processes left behind: $left"
e2e_log "pass"
