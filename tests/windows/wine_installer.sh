#!/usr/bin/env bash
# The Windows packages of one architecture: the zip holds exactly the two programs, the demo's
# textures, the example's button faces and README.txt in one folder; the installer, run
# silently (/S) in a private Wine prefix, puts the same files under Program Files with a
# Start-menu entry per program; the demo started as its shortcut says (target, working folder)
# finds its textures and ends with Escape; the silent uninstall leaves no file behind.
#
# NSIS's uninstaller runs from a copy of itself in the temporary folder, which it hands to the
# system for removal at the next start (PendingFileRenameOperations), as on Windows; the test
# restarts the prefix with wineboot for that. Wine's start-up then removes the copy but not its
# folder, which it is told to remove before the copy: an empty ~nsu*.tmp folder in the user's
# Temp (users/NAME/Temp in Wine 8, users/NAME/AppData/Local/Temp in Wine 10) is the one thing
# allowed to stay.
#
# Usage: wine_installer.sh INSTALLER.exe PACKAGE.zip
source "$(dirname "$0")/../../scripts/e2e-common.sh"
source "$(dirname "$0")/../../scripts/wine-common.sh"

[ $# -eq 2 ] || e2e_fail "usage: wine_installer.sh INSTALLER.exe PACKAGE.zip"
for f in "$1" "$2"; do [ -f "$f" ] || e2e_fail "no $f (run make windows-package)"; done
installer="$(realpath "$1")" zip="$(realpath "$2")"
command -v lnkinfo >/dev/null || e2e_fail "no lnkinfo (liblnk-utils; scripts/install-deps installs it)"

package_files="README.txt demo.exe corteccia01.bmp Floor05.bmp pino.tga button_demo.exe
  roundN.BMP roundH.BMP roundP.BMP diamondN.BMP diamondH.BMP diamondP.BMP"

# The zip: one folder named as the zip, holding exactly the package's files.
top="$(basename "$zip" .zip)"
listing="$(cmake -E tar tf "$zip" | sort)" || e2e_fail "cannot list $zip"
expected="$(for f in $package_files; do echo "$top/$f"; done | sort)"
[ "$listing" = "$expected" ] || e2e_fail "$zip holds other files: $(diff <(echo "$expected") <(echo "$listing") | grep '^[<>]' | tr '\n' ' ')"
mkdir "$E2E_TMP/zip"
(cd "$E2E_TMP/zip" && cmake -E tar xf "$zip") || e2e_fail "cannot unpack $zip"

e2e_start_xvfb
wine_prepare_prefix
# Every file and folder of the prefix's drive C.
drive_files() { (cd "$WINEPREFIX/drive_c" && find . | sort); }
drive_files >"$E2E_TMP/before.txt"

timeout 300 wine "$installer" /S ||
  e2e_fail "the silent install failed"
timeout 60 wineserver -w || true

# The installed files are the zip's, byte for byte, and the uninstaller.
installed="$WINEPREFIX/drive_c/Program Files/glgrove"
[ -d "$installed" ] || e2e_fail "nothing installed under C:\\Program Files\\glgrove"
have="$(cd "$installed" && ls | sort)"
want="$( (echo Uninstall.exe; for f in $package_files; do echo "$f"; done) | sort)"
[ "$have" = "$want" ] || e2e_fail "installed: $(echo $have), expected: $(echo $want)"
for f in $package_files; do
  cmp -s "$installed/$f" "$E2E_TMP/zip/$top/$f" || e2e_fail "installed $f differs from the zip's"
done

# One Start-menu entry per program (and the uninstaller's), each starting its program in the
# install folder.
menu="$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/*' -name '*.lnk' -newer "$E2E_TMP/before.txt")"
[ "$(echo "$menu" | sed 's|.*/||' | sort | tr '\n' ' ')" = "Fractal trees.lnk Image buttons.lnk Uninstall.lnk " ] ||
  e2e_fail "Start-menu entries: $(echo "$menu" | sed 's|.*/Programs/||' | tr '\n' ' ')"
# Prints field $2 ("Local path", "Working directory", "Command line arguments") of shortcut $1.
# Newer lnkinfo (Debian 13's) escapes each backslash of a path as two; one is kept.
lnk_field() {
  lnkinfo "$1" | sed -n "s/^[[:space:]]*$2[[:space:]]*: //p" | head -n1 | sed 's/\\\\/\\/g'
}
declare -A expected_args=([Fractal trees.lnk]="" [Image buttons.lnk]="--faces .")
declare -A expected_target=([Fractal trees.lnk]=demo.exe [Image buttons.lnk]=button_demo.exe)
for name in "Fractal trees.lnk" "Image buttons.lnk"; do
  lnk="$(grep -F "/$name" <<<"$menu")"
  target="$(lnk_field "$lnk" "Local path")"
  folder="$(lnk_field "$lnk" "Working directory")"
  args="$(lnk_field "$lnk" "Command line arguments")"
  e2e_log "$name: $target in $folder, arguments \"$args\""
  [ "$target" = "C:\\Program Files\\glgrove\\${expected_target[$name]}" ] || e2e_fail "$name starts $target"
  [ "$folder" = "C:\\Program Files\\glgrove" ] || e2e_fail "$name starts in \"$folder\""
  [ "$args" = "${expected_args[$name]}" ] || e2e_fail "$name passes \"$args\""
done

# The demo, started as its shortcut says: it finds its textures in its working folder, so its
# picture shows the textured floor and trees. Measured: about 12,500 colours with the textures,
# 200 when it is started in a folder without them.
lnk="$(grep -F "/Fractal trees.lnk" <<<"$menu")"
E2E_DEMO_DIR="$(winepath -u "$(lnk_field "$lnk" "Working directory")")"
demo="$(winepath -u "$(lnk_field "$lnk" "Local path")")"
e2e_start_demo_answering "$demo" no
for _ in $(seq 1 $((E2E_WINDOW_SECONDS * 2))); do
  sleep 0.5
  import -window "$E2E_WINDOW" "$E2E_TMP/installed.png" 2>/dev/null || e2e_fail "cannot capture the demo"
  colours="$(identify -format '%k' "$E2E_TMP/installed.png")"
  [ "$colours" -ge 2000 ] && break
done
e2e_log "the installed demo's picture holds $colours colours"
[ "$colours" -ge 2000 ] || e2e_fail "the installed demo shows no textured picture ($colours colours)"
[ -z "$(e2e_find_windows ERROR)" ] || e2e_fail "the installed demo shows an error box"
e2e_key "$E2E_WINDOW" Escape
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the installed demo exited with code $E2E_EXIT_CODE"
timeout 60 wineserver -w || true

# The silent uninstall, then a restart of the prefix for the uninstaller's own copy.
timeout 300 wine "C:\\Program Files\\glgrove\\Uninstall.exe" /S || e2e_fail "the silent uninstall failed"
timeout 120 wineserver -w || true
timeout 120 wineboot --restart || e2e_fail "wineboot --restart failed"
timeout 120 wineserver -w || true
drive_files >"$E2E_TMP/after.txt"
left="$(comm -13 "$E2E_TMP/before.txt" "$E2E_TMP/after.txt")"
while read -r path; do
  [ -n "$path" ] || continue
  if [[ "$path" =~ ^\./users/[^/]+/(AppData/Local/)?Temp/~nsu[0-9]*\.tmp$ ]] && [ -z "$(ls -A "$WINEPREFIX/drive_c/$path")" ]; then
    continue
  fi
  e2e_fail "left after the uninstall: $path"
done <<<"$left"
gone="$(comm -23 "$E2E_TMP/before.txt" "$E2E_TMP/after.txt")"
[ -z "$gone" ] || e2e_fail "gone after the uninstall: $(echo $gone)"
e2e_log "pass"
