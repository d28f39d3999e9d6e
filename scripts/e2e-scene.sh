# Helpers for end-to-end tests that watch the demo's picture, sourced after e2e-common.sh:
# fingerprints of the window's picture (or a region of it), waiting until it settles or
# changes, holding a key until a region changes, and drags. They act on the window $WIN.

# Fingerprint of the demo window's picture, or of one region of it.
capture_hash() {
  if [ $# -eq 4 ]; then
    import -window "$WIN" -crop "${1}x${2}+${3}+${4}" +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
  else
    import -window "$WIN" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
  fi
}

# The same, taken until two captures in a row agree, so that a capture made while a frame
# is being put on the screen does not count.
picture_hash() {
  local a b
  a="$(capture_hash "$@")"
  for _ in $(seq 1 20); do
    b="$(capture_hash "$@")"
    if [ "$a" = "$b" ]; then
      echo "$a"
      return 0
    fi
    a="$b"
  done
  e2e_fail "no two captures in a row agree"
}

# Waits until the picture stays the same over three looks 1.5 s apart: the demo handles one
# queued message per frame, so part of the input may still be queued when it ends.
settle() {
  local last now same=0
  last="$(picture_hash)"
  for _ in $(seq 1 40); do
    sleep 1.5
    now="$(picture_hash)"
    if [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 2 ] && return 0
    else
      same=0
    fi
    last="$now"
  done
  e2e_fail "the picture never settled"
}

# Waits up to 60 s until the picture differs from the fingerprint $1.
wait_changed() {
  local deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ "$(picture_hash)" != "$1" ] && return 0
    sleep 0.3
  done
  return 1
}

# Presses a key (xdotool name) and holds it until the region ("W H X Y") changes, for at
# most 60 seconds: a step needs the key down on three frames, and a busy machine may draw one
# every few seconds. The press and release are sent to the window itself, so the X server adds
# no repeats of its own: the demo handles one message per frame, and on a slow machine
# repeats would queue up behind the release.
hold_until_changed() {
  local key="$1" region="$2" before deadline=$((SECONDS + 60))
  # shellcheck disable=SC2086
  before="$(picture_hash $region)"
  xdotool keydown --window "$WIN" "$key"
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.2
    # shellcheck disable=SC2086
    if [ "$(picture_hash $region)" != "$before" ]; then
      xdotool keyup --window "$WIN" "$key"
      return 0
    fi
  done
  xdotool keyup --window "$WIN" "$key"
  return 1
}

# A drag with button $1 (1 left, 3 right) from the client area's centre by ($2, $3).
drag() {
  local button="$1" dx="$2" dy="$3" i
  xdotool mousemove --window "$WIN" 397 289 mousedown "$button"
  for i in $(seq 1 10); do
    xdotool mousemove --window "$WIN" $((397 + dx * i / 10)) $((289 + dy * i / 10))
  done
  xdotool mouseup "$button"
}
