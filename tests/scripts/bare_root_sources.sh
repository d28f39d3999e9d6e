#!/usr/bin/env bash
# The bare root's apt sources: only Debian's own archives of this machine (release, updates,
# security), each written for the root's suite; never a third-party source, whose keys the root
# lacks. A fake apt configuration holds one source of each kind, in both file formats.
set -euo pipefail
src="$1"
source "$src/scripts/bare-root.sh"
source "$src/scripts/e2e-common.sh"   # E2E_TMP, removed at exit, and e2e_fail

# Writes this machine's apt configuration for release HOST into $E2E_TMP/apt.
fake_apt() {
  local host="$1"
  rm -rf "$E2E_TMP/apt" && mkdir -p "$E2E_TMP/apt/sources.list.d"
  cat >"$E2E_TMP/apt/sources.list" <<LIST
# deb http://commented.example/debian $host main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example/debian $host main contrib
deb-src http://mirror.example/debian $host main
deb http://vendor.example/apt cloud-sdk-$host main
LIST
  cat >"$E2E_TMP/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: http://mirror.example/debian
Suites: $host $host-updates
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
# the security archive
URIs: http://security.example/debian-security
Suites: $host-security
Components: main
SOURCES
  cat >"$E2E_TMP/apt/sources.list.d/nodesource.sources" <<SOURCES
Types: deb
URIs: https://node.example/node_20.x
Suites: nodistro
Components: main
Signed-By: /usr/share/keyrings/nodesource.gpg
SOURCES
  # A vendor that names its suite after Debian's release, signed by its own key.
  echo "deb [signed-by=/etc/apt/keyrings/vendor.asc] https://vendor.example/debian $host stable" \
    >"$E2E_TMP/apt/sources.list.d/vendor.list"
  printf 'Types: deb\nURIs: https://other.example/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/other.gpg\n' \
    "$host" >"$E2E_TMP/apt/sources.list.d/other.sources"
}

# host release, root's release
cases=("bookworm trixie" "trixie bookworm" "bookworm bookworm")
for case in "${cases[@]}"; do
  read -r host suite <<<"$case"
  fake_apt "$host"
  root="$E2E_TMP/root-$suite"
  mkdir -p "$root/etc/apt" "$root/usr/share/keyrings"
  : >"$root/usr/share/keyrings/debian-archive-keyring.gpg"
  echo "deb http://debootstrap.example/debian $suite main" >"$root/etc/apt/sources.list"
  export BARE_ROOT_APT_DIR="$E2E_TMP/apt" BARE_ROOT_HOST_SUITE="$host" BARE_ROOT_SUITE="$suite"

  [ "$(bare_root_mirror)" = "http://mirror.example/debian" ] || e2e_fail "$case: mirror is [$(bare_root_mirror)]"
  bare_root_write_sources "$root" || e2e_fail "$case: writing the sources failed"
  [ ! -e "$root/etc/apt/sources.list" ] || e2e_fail "$case: debootstrap's sources.list is still there"
  [ "$(ls "$root/etc/apt/sources.list.d")" = "debian.sources" ] || e2e_fail "$case: other files: $(ls "$root/etc/apt/sources.list.d")"
  key=/usr/share/keyrings/debian-archive-keyring.gpg
  diff -u - "$root/etc/apt/sources.list.d/debian.sources" >&2 <<EXPECTED || e2e_fail "$case: sources differ (above)"
Types: deb
URIs: http://mirror.example/debian
Suites: $suite
Components: main contrib
Signed-By: $key

Types: deb
URIs: http://mirror.example/debian
Suites: $suite
Components: main non-free-firmware
Signed-By: $key

Types: deb
URIs: http://mirror.example/debian
Suites: $suite-updates
Components: main non-free-firmware
Signed-By: $key

Types: deb
URIs: http://security.example/debian-security
Suites: $suite-security
Components: main
Signed-By: $key

EXPECTED
done

# No Debian source at all: a clear message and a failure, not an empty root.
fake_apt bookworm
rm "$E2E_TMP/apt/sources.list" "$E2E_TMP/apt/sources.list.d/debian.sources"
BARE_ROOT_HOST_SUITE=bookworm
if bare_root_write_sources "$E2E_TMP/root-trixie" 2>"$E2E_TMP/err"; then e2e_fail "no Debian source, yet the sources were written"; fi
grep -q "no apt source of this machine names Debian's bookworm archive" "$E2E_TMP/err" || e2e_fail "message: $(cat "$E2E_TMP/err")"
[ -z "$(bare_root_mirror)" ] || e2e_fail "a mirror without a Debian source: $(bare_root_mirror)"
echo "bare root sources: Debian's own archives only, written for the root's suite, in ${#cases[@]} cases"
