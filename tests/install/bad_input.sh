#!/usr/bin/env bash
# What the installed commands and `make install` do with what they cannot use: each case ends
# with a message that names the problem and exit code 1, and never starts a program without
# its files. Permissions are tested as another user (nobody) when run as root, for whom
# nothing is unreadable.
# Usage: bad_input.sh BUILD_DIR
source "$(dirname "$0")/../../scripts/e2e-common.sh"

build="$(cd "$1" && pwd)"
chmod 755 "$E2E_TMP"  # the other user must reach the staged prefix
e2e_stage_install "$build"
P="$E2E_PREFIX"
# Should a launcher start its program after all, the program must not wait for anyone: no
# display, and a time limit.
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1

# Put before a command, runs it as a user without rights to root's files (as this user when
# not root).
as_other_user=()
if [ "$(id -u)" -eq 0 ]; then as_other_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --); fi
# Makes $1 unreadable for as_other_user: root keeps reading it, so only others lose it.
take_rights() { if [ "$(id -u)" -eq 0 ]; then chmod "$2" "$1"; else chmod 000 "$1"; fi; }

# expect CASE PATTERN COMMAND...: the command must exit with 1 (EXPECT_CODE when set) and say
# PATTERN on stderr.
expect() {
  local what="$1" pattern="$2" code=0 want="${EXPECT_CODE:-1}"
  shift 2
  (cd "$E2E_TMP" && timeout 30 "$@") >"$E2E_TMP/out.txt" 2>"$E2E_TMP/err.txt" || code=$?
  [ "$code" = "$want" ] || e2e_fail "$what: exit code $code, expected $want (stderr: $(cat "$E2E_TMP/err.txt"))"
  grep -qF -- "$pattern" "$E2E_TMP/err.txt" || e2e_fail "$what: said \"$(cat "$E2E_TMP/err.txt")\", expected \"$pattern\""
  e2e_log "$what: $(head -n1 "$E2E_TMP/err.txt")"
}

data="$P/share/glgrove"
faces="$data/buttons"

# --- the demo's command
mv "$data" "$P/share/moved"
expect "data folder missing" "glgrove: the data folder $data is missing" "$P/bin/glgrove"
# Started through a link from elsewhere, it still looks beside its own installed place.
mkdir -p "$E2E_TMP/links" && ln -s "$P/bin/glgrove" "$E2E_TMP/links/trees"
expect "data folder missing, through a link" "the data folder $data is missing" "$E2E_TMP/links/trees"
mv "$P/share/moved" "$data"

mv "$data/pino.tga" "$E2E_TMP/pino.tga"
expect "texture missing" "cannot read $data/pino.tga" "$P/bin/glgrove"
mkdir "$data/pino.tga"
expect "texture is a folder" "cannot read $data/pino.tga" "$P/bin/glgrove"
rmdir "$data/pino.tga" && mv "$E2E_TMP/pino.tga" "$data/pino.tga"

take_rights "$data" 700
expect "data folder not enterable" "cannot enter the data folder $data" "${as_other_user[@]}" "$P/bin/glgrove"
chmod 755 "$data"
take_rights "$data/Floor05.bmp" 600
expect "texture unreadable" "cannot read $data/Floor05.bmp" "${as_other_user[@]}" "$P/bin/glgrove"
chmod 644 "$data/Floor05.bmp"

mv "$P/libexec/glgrove/demo" "$E2E_TMP/demo"
expect "program missing" "the program $P/libexec/glgrove/demo is missing" "$P/bin/glgrove"
mv "$E2E_TMP/demo" "$P/libexec/glgrove/demo"

# --- the image button example's command
rm "$faces/diamondP.BMP"
expect "button face missing" "glgrove-buttons: cannot read $faces/diamondP.BMP" "$P/bin/glgrove-buttons"
rm -r "$faces"
expect "faces folder missing" "glgrove-buttons: the data folder $faces is missing" "$P/bin/glgrove-buttons"

# --- make install into a prefix that cannot be written
install_prefix="$E2E_ROOT/scripts/install-prefix"
: >"$E2E_TMP/a-file"
expect "prefix below a file" "make install: cannot create the prefix $E2E_TMP/a-file/usr" \
  bash "$install_prefix" "$build" "$E2E_TMP/a-file/usr"
mkdir -p "$E2E_TMP/locked"
take_rights "$E2E_TMP/locked" 755
# The other user may not reach this checkout or its build (they may lie in root's home), so it
# runs a copy of the script with a build folder of its own; the prefix is refused before the
# build is looked at any further.
cp "$install_prefix" "$E2E_TMP/install-prefix"
mkdir -p "$E2E_TMP/other-build"
: >"$E2E_TMP/other-build/cmake_install.cmake"
chmod -R a+rX "$E2E_TMP/install-prefix" "$E2E_TMP/other-build"
expect "prefix not writable" "make install: cannot write to the prefix $E2E_TMP/locked" \
  "${as_other_user[@]}" bash "$E2E_TMP/install-prefix" "$E2E_TMP/other-build" "$E2E_TMP/locked"
[ -z "$(ls -A "$E2E_TMP/locked")" ] || e2e_fail "the refused install left files in the prefix"
expect "prefix empty" "make install: PREFIX is empty" bash "$install_prefix" "$build" ""
# make install itself, without building again (-o build): an empty PREFIX reaches the script as
# one empty argument and gets its message (make's own exit code for a failed recipe is 2).
make_install=(make -s -C "$E2E_ROOT" -o build install BUILD="$build")
EXPECT_CODE=2 expect "make install PREFIX=" "make install: PREFIX is empty" "${make_install[@]}" PREFIX=
expect "no build" "make install: no configured build in $E2E_TMP" bash "$install_prefix" "$E2E_TMP" "$E2E_TMP/p"
chmod 755 "$E2E_TMP/locked"

# A prefix that can be written is installed into, so the refusals above are not all it does;
# through make install, with spaces in the prefix, which stays one folder.
fine="$E2E_TMP/a prefix with spaces"
"${make_install[@]}" PREFIX="$fine" >"$E2E_TMP/fine.log" 2>&1 ||
  e2e_fail "make install PREFIX=\"$fine\" failed: $(tail -n 5 "$E2E_TMP/fine.log")"
[ -x "$fine/bin/glgrove" ] && [ -f "$fine/lib/pkgconfig/glgrove.pc" ] ||
  e2e_fail "the install into \"$fine\" is incomplete"
e2e_log "pass"
