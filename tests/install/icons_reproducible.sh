#!/usr/bin/env bash
# The installed icons are what tools/icons/make-icons makes: run again into a fresh folder,
# it gives the committed files byte for byte, at every size the install rules name.
# Usage: icons_reproducible.sh BUILD_DIR
source "$(dirname "$0")/../../scripts/e2e-common.sh"

build="$(cd "$1" && pwd)"
bash "$E2E_ROOT/tools/icons/make-icons" "$build" "$E2E_TMP/icons" >"$E2E_TMP/icons.log" 2>&1 ||
  e2e_fail "make-icons failed: $(cat "$E2E_TMP/icons.log")"
for name in glgrove glgrove-workshop; do
  for size in 16 32 48 64 128 256; do
    committed="$E2E_ROOT/packaging/icons/${size}x${size}/$name.png"
    [ "$(identify -format '%wx%h' "$committed")" = "${size}x${size}" ] || e2e_fail "$committed is not ${size}x${size}"
    cmp -s "$committed" "$E2E_TMP/icons/${size}x${size}/$name.png" ||
      e2e_fail "make-icons no longer makes $committed (run tools/icons/make-icons and commit)"
  done
done
e2e_log "pass"
