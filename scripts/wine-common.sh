# Running the Windows build under Wine in the end-to-end tests, sourced by
# scripts/e2e-common.sh when the program under test is a .exe. Each test gets a private
# WINEPREFIX in its temporary folder, never ~/.wine: a copy of the template prefix named by
# WINE_TEMPLATE when there is one (made once per test run by scripts/wine-template), else a
# fresh prefix, which takes Wine half a minute. Every Wine process of the prefix ends with the
# test.
#
# The copy is a real one, never hard links to the template's files: Wine writes some files of
# a prefix in place. When the prefix's .update-timestamp differs from the installed wine.inf
# (a reinstalled or updated Wine), the first program run updates the prefix, truncating and
# rewriting every program and library in system32 where it stands; through hard links that
# rewrites the template and every other test's prefix, under Wine programs that are running
# from them. Copying takes a second or two; making a prefix takes half a minute.

# Quiet: Wine's diagnostics would bury the test's own messages. No Mono or Gecko installer
# dialogs, and no menu entries written into the user's desktop.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Prints why Wine cannot run here, or nothing.
wine_missing() {
  command -v wine >/dev/null 2>&1 || { echo "wine is not installed (scripts/install-deps installs it)"; return; }
  command -v wineserver >/dev/null 2>&1 || echo "wineserver is not on PATH"
}

# Makes a new prefix in $1 with wineboot; fails the test with Wine's own words if it cannot.
wine_init_prefix() {
  local log="$E2E_TMP/wineboot.log" why
  why="$(wine_missing)"
  [ -z "$why" ] || e2e_fail "Wine cannot start: $why"
  # wineboot can return before the server has written the registry files: wait for the
  # server to end (it saves them then) before looking for them.
  if ! WINEPREFIX="$1" timeout 300 wineboot --init >"$log" 2>&1 ||
     ! WINEPREFIX="$1" timeout 120 wineserver -w >>"$log" 2>&1 || [ ! -s "$1/system.reg" ]; then
    WINEDEBUG=err+all WINEPREFIX="$1" timeout 60 wine cmd /c exit >>"$log" 2>&1 || true
    e2e_fail "Wine cannot start: wineboot made no prefix in $1: $(tail -n 15 "$log")"
  fi
}

# Gives this test its own prefix and exports WINEPREFIX.
wine_prepare_prefix() {
  local prefix="$E2E_TMP/wineprefix"
  if [ -n "${WINE_TEMPLATE:-}" ] && [ -s "$WINE_TEMPLATE/system.reg" ]; then
    cp -a "$WINE_TEMPLATE" "$prefix" || e2e_fail "cannot copy the template prefix $WINE_TEMPLATE"
  else
    e2e_log "no template prefix: making one for this test"
    wine_init_prefix "$prefix"
  fi
  export WINEPREFIX="$prefix"
}

# Ends every process of this test's prefix and waits until its server is gone.
wine_stop() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
    timeout 20 wineserver -w 2>/dev/null || true
  fi
}
trap 'wine_stop; e2e_cleanup' EXIT

E2E_WINE=1
# Wine draws the frame with the metrics of its version: 3-pixel borders with a 19-pixel caption
# in Wine 8 (client area 3 22 794 575), a 26-pixel one in Wine 10 (3 29 794 568). So the client
# area is checked for what any of them gives an 800 by 600 captioned window at (0, 0): the same
# border left, right and below, and a caption of 10 to 40 pixels above.
e2e_expect_windowed_client() {
  local x y w h
  read -r x y w h <<<"$1"
  [ $((x + w + x)) = 800 ] && [ $((y + h + x)) = 600 ] && [ "$x" -ge 1 ] && [ "$x" -le 8 ] &&
    [ $((y - x)) -ge 10 ] && [ $((y - x)) -le 40 ] ||
    e2e_fail "client area at $1 is not that of an 800 by 600 captioned window at the corner"
}
# Wine starts its services (wineserver, explorer, the service manager) with the program: a few
# seconds on a quiet machine, half a minute or more while other tests build or render.
E2E_WINDOW_SECONDS=120
