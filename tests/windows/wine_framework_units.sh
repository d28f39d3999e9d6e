#!/usr/bin/env bash
# The framework's unit tests built for Windows (tests/windows/units), run under Wine in one
# Wine session: each test suite in a process of its own, as ctest gives every Linux test its
# own process, so no suite inherits GL state another left behind.
# Usage: wine_framework_units.sh FRAMEWORK_UNITS.exe
source "$(dirname "$0")/../../scripts/e2e-common.sh"
source "$E2E_ROOT/scripts/wine-common.sh"

units="${1:-}"
[ -f "$units" ] || e2e_fail "no unit test program at '$units' (run make windows)"
units="$(cd "$(dirname "$units")" && pwd)/$(basename "$units")"

# Where Wine 8 and 10 do not do what the documentation describes (see docs/windows.md, the section
# "Tests under Wine"), these cases are left out rather than bent to fit:
# - LoadImage gives a BMP file stored top row first (negative height) as an all-black bitmap;
#   the documentation allows such files, and the platform layer loads them.
# - LoadImage accepts a file whose pixel rows are cut short, where the platform layer
#   refuses it; the documentation does not say which is right, so neither is pinned here.
known_wine_differences="BitmapToRegion.SmallPicturesGiveTheirRuns:BmpTexture.RowsGoToGlInTheFilesOrder"
known_wine_differences+=":BmpTexture.FilesWithoutAnImageStillGetATextureName"

e2e_start_xvfb
wine_prepare_prefix
cd "$E2E_ROOT/tests"
suites="$(timeout 120 wine "$units" --gtest_list_tests --gtest_filter="-$known_wine_differences" 2>"$E2E_TMP/list.err" |
  tr -d '\r' | sed -n 's/^\([A-Za-z0-9_/]*\)\.$/\1/p')" ||
  e2e_fail "the unit test program does not start under Wine: $(tail -n 5 "$E2E_TMP/list.err")"
[ -n "$suites" ] || e2e_fail "the unit test program lists no tests: $(tail -n 5 "$E2E_TMP/list.err")"

failed=()
count=0
for suite in $suites; do
  count=$((count + 1))
  if ! timeout 200 wine "$units" --gtest_filter="$suite.*:-$known_wine_differences" --gtest_brief=1 \
      >"$E2E_TMP/suite.log" 2>&1; then
    tr -d '\r' <"$E2E_TMP/suite.log" >&2
    failed+=("$suite")
  fi
done
e2e_log "$count suites run under Wine"
[ ${#failed[@]} -eq 0 ] || e2e_fail "suites failing under Wine: ${failed[*]}"
e2e_log "pass"
