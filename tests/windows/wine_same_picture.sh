#!/usr/bin/env bash
# The Windows demo under Wine draws the same picture as the Linux demo: both run one after
# the other on the same Xvfb, answer No, get the same drags, and their client areas are
# compared after each step.
#
# Both draw with the same Mesa (llvmpipe, the same 8-bit RGBA, 24-bit depth and 8-bit stencil
# format, the same projection matrix to the bit), so the differences come from two places:
# - The frame: Wine's caption is taller than our layer's (3 pixels in Wine 8, 10 in Wine 10),
#   so Wine's client area is 794 x 575 or 794 x 568 where ours is 794 x 578. The GL viewport
#   is the 800 x 600 the demo asks for, anchored at the client area's bottom-left corner, so
#   the two show the same picture with Wine's missing the top rows; the comparison is over the
#   bottom rows that both show.
# - The maths library: the tree and primitive generators compute their vertices with sin and
#   cos, and MinGW-w64's runtime and glibc round a few of those results differently in the
#   last bit (about 1 in 100 float cosines). That moves a vertex by a hair, which shifts a
#   texture sample or an edge across a pixel centre here and there: measured, about 0.1 % of
#   the pixels differ, almost all by one level, and 20 to 35 pixels by more, at the edges of
#   alpha-tested leaves where one sample falls on the other side of the 0.4 cut.
# So at most 0.5 % of the pixels may differ at all and at most 0.05 % (228) by more than
# 3 levels in a channel. A real difference (a tree not drawn or drawn in another step, a
# texture missing, the view turned by another angle) changes tens of thousands of pixels.
#
# Usage: wine_same_picture.sh LINUX_DEMO WINDOWS_DEMO [PICTURE_DIR]
source "$(dirname "$0")/../../scripts/e2e-common.sh"
source "$(dirname "$0")/../../scripts/e2e-scene.sh"

[ $# -ge 2 ] || e2e_fail "usage: wine_same_picture.sh LINUX_DEMO WINDOWS_DEMO [PICTURE_DIR]"
PICTURES="${3:-$E2E_TMP}"
mkdir -p "$PICTURES"

# Runs the demo $1, answers No, and keeps its client area after each step as
# $PICTURES/$2-<step>.png.
run_demo() {
  local demo="$1" name="$2"
  e2e_start_demo_answering "$demo" no
  WIN="$E2E_WINDOW"
  e2e_log "$name: client area $(e2e_window_geometry "$WIN")"
  e2e_focus "$WIN"
  settle
  keep "$name" start
  drag 1 60 -30
  settle
  keep "$name" turned
  drag 3 0 40
  settle
  keep "$name" zoomed
  e2e_key "$WIN" Escape
  e2e_wait_exit 60
  [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$name: exit code $E2E_EXIT_CODE after Escape"
}

keep() {
  import -window "$WIN" "$PICTURES/$1-$2.png" 2>/dev/null || e2e_fail "cannot keep $1-$2.png"
}

e2e_start_xvfb
run_demo "$1" linux
run_demo "$2" wine

# Both are 794 wide; Wine's may be at most a caption's difference (20 rows) shorter.
read -r lw lh <<<"$(identify -format '%w %h' "$PICTURES/linux-start.png")"
read -r ww wh <<<"$(identify -format '%w %h' "$PICTURES/wine-start.png")"
[ "$lw $lh" = "794 578" ] || e2e_fail "the Linux demo's client area is ${lw}x$lh, expected 794x578"
[ "$ww" = 794 ] && [ "$wh" -le "$lh" ] && [ "$wh" -ge $((lh - 20)) ] ||
  e2e_fail "the Windows demo's client area is ${ww}x$wh, expected 794 wide and 558 to 578 high"
e2e_log "comparing the bottom 794x$wh of both"
total=$((794 * wh))
for step in start turned zoomed; do
  a="$PICTURES/linux-$step.png" b="$PICTURES/wine-$step.png"
  for picture in "$a" "$b"; do
    size="$(identify -format '%wx%h' "$picture")"
    [ "$size" = "${lw}x$lh" ] || [ "$size" = "${ww}x$wh" ] || e2e_fail "$picture is $size"
    mogrify -gravity South -crop "794x$wh+0+0" +repage "$picture" || e2e_fail "cannot crop $picture"
  done
  # Per pixel the largest difference of a channel, counted: "differing strong".
  read -r differing strong <<<"$(convert "$a" "$b" -compose difference -composite -depth 8 txt:- |
    awk -F'[()]' 'NR > 1 { split($2, c, ","); m = c[1]; if (c[2] > m) m = c[2]; if (c[3] > m) m = c[3]
                            if (m > 0) d++; if (m > 3) s++ }
                  END { print d + 0, s + 0 }')"
  e2e_log "$step: $differing of $total pixels differ, $strong by more than 3 levels"
  [ "$differing" -le $((total / 200)) ] || e2e_fail "$step: $differing pixels differ (at most $((total / 200)))"
  [ "$strong" -le $((total / 2000)) ] || e2e_fail "$step: $strong pixels differ by more than 3 levels (at most $((total / 2000)))"
done
e2e_log "pass"
