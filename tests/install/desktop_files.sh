#!/usr/bin/env bash
# The installed desktop files: the desktop entry passes desktop-file-validate and starts a
# command that the install provides, with an icon installed at every size under that name;
# each command has a man page that groff formats without a warning.
# Usage: desktop_files.sh BUILD_DIR
source "$(dirname "$0")/../../scripts/e2e-common.sh"

e2e_stage_install "$1"
P="$E2E_PREFIX"
for entry in "$P"/share/applications/*.desktop; do
  desktop-file-validate "$entry" >"$E2E_TMP/validate.txt" 2>&1 || e2e_fail "$(cat "$E2E_TMP/validate.txt")"
  exec_cmd="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  [ -x "$P/bin/$exec_cmd" ] || e2e_fail "$entry starts $exec_cmd, which is not installed in $P/bin"
  for size in 16 32 48 64 128 256; do
    file="$P/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ "$(identify -format '%wx%h' "$file" 2>/dev/null)" = "${size}x${size}" ] || e2e_fail "no ${size}x${size} icon at $file"
  done
done
for command in "$P"/bin/*; do
  page="$P/share/man/man1/$(basename "$command").1"
  [ -f "$page" ] || e2e_fail "no man page for $(basename "$command")"
  warnings="$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)"
  [ -z "$warnings" ] || e2e_fail "groff warns about $page: $warnings"
done
e2e_log "pass"
