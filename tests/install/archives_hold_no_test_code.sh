#!/usr/bin/env bash
# The installed archives hold the product only. Every symbol they define is listed, and none
# may be a test seam: nothing in the seams' namespaces (platform::seams, platform::sdl::test)
# and nothing that the test-support library defines. That library must itself define the
# seams, so the check cannot pass by reading no names at all.
# Usage: archives_hold_no_test_code.sh BUILD_DIR
source "$(dirname "$0")/../../scripts/e2e-common.sh"

build="$(cd "$1" && pwd)"
e2e_stage_install "$build"

# defined_symbols ARCHIVE [TYPES]: the demangled names the archive defines, one a line, of the
# given nm symbol types (a bracket expression; every type by default).
defined_symbols() {
  nm -C --defined-only "$1" | sed -n "s/^[0-9a-f]* ${2:-[A-Za-z]} //p" | sort -u
}

support="$(find "$build" -maxdepth 1 -name 'libplatform_test_support.a')"
[ -n "$support" ] || e2e_fail "no test-support archive in $build (build the tests first)"
# Strong global definitions only: inline functions and templates (weak, W and V) are found in
# both kinds of archive without being test code.
defined_symbols "$support" '[TDBR]' >"$E2E_TMP/support.txt"
for seam in 'platform::seams::setMessageBoxAnswer(' 'platform::seams::setGlobalMemoryLimit(' \
  'platform::seams::setBmpPixelLimit(' 'platform::sdl::test::'; do
  grep -qF -- "$seam" "$E2E_TMP/support.txt" || e2e_fail "the test-support archive lacks $seam"
done

archives=("$E2E_PREFIX"/lib/*.a)
[ "${#archives[@]}" -ge 2 ] && [ -f "${archives[0]}" ] || e2e_fail "no archives installed in $E2E_PREFIX/lib"
for archive in "${archives[@]}"; do
  defined_symbols "$archive" >"$E2E_TMP/installed.txt"
  count="$(wc -l <"$E2E_TMP/installed.txt")"
  [ "$count" -gt 100 ] || e2e_fail "$archive defines only $count symbols"
  seams="$(grep -E '(^|[^A-Za-z0-9_])(seams|test)::' "$E2E_TMP/installed.txt" || true)"
  [ -z "$seams" ] || e2e_fail "$(basename "$archive") holds test seams:"$'\n'"$seams"
  shared="$(comm -12 "$E2E_TMP/installed.txt" "$E2E_TMP/support.txt")"
  [ -z "$shared" ] || e2e_fail "$(basename "$archive") defines what the test-support library defines:"$'\n'"$shared"
  e2e_log "$(basename "$archive"): $count symbols, none of them test code"
done
e2e_log "pass"
