#!/usr/bin/env bash
# scripts/install-deps on a system without Debian's apt: it must stop with exit code 1, say
# that it installs with apt, and list what to install grouped by purpose, exactly as
# docs/dependencies.md lists it.
set -euo pipefail
src="$1"
source "$src/scripts/e2e-common.sh"   # E2E_TMP, removed at exit, and e2e_fail

# A PATH with every command of this machine except apt-get and dpkg-query.
mkdir "$E2E_TMP/bin"
for d in /bin /usr/bin /usr/local/bin; do
  [ -L "$d" ] || ln -sf "$d"/* "$E2E_TMP/bin/"
done
rm -f "$E2E_TMP/bin/apt-get" "$E2E_TMP/bin/dpkg-query"

status=0
PATH="$E2E_TMP/bin" "$BASH" "$src/scripts/install-deps" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
[ "$status" -eq 1 ] || e2e_fail "exit code $status, expected 1"
[ ! -s "$E2E_TMP/out" ] || e2e_fail "wrote to standard output: $(cat "$E2E_TMP/out")"
grep -q "this script installs with Debian's apt" "$E2E_TMP/err" || e2e_fail "no word of apt: $(cat "$E2E_TMP/err")"

# The groups in the message, each with its packages.
for group in build tests exporter packaging; do
  grep -q "^  $group: " "$E2E_TMP/err" || e2e_fail "no group \"$group\" in the message"
done
for p in build-essential ccache libsdl2-dev libgtest-dev libtinygltf-dev dpkg-dev; do
  grep -qE "^    (.* )?$p( |\$)" "$E2E_TMP/err" || e2e_fail "package $p missing from the list"
done

# The documented list is the message's list, line for line.
grep -E '^  ' "$E2E_TMP/err" >"$E2E_TMP/list"
awk '/^## What install-deps installs/ { section = 1; next }
     section && /^```/ { if (inside) exit; inside = 1; next }
     inside' "$src/docs/dependencies.md" >"$E2E_TMP/documented"
[ -s "$E2E_TMP/documented" ] || e2e_fail "docs/dependencies.md has no list under \"## What install-deps installs\""
diff -u "$E2E_TMP/documented" "$E2E_TMP/list" >&2 || e2e_fail "docs/dependencies.md's list differs from install-deps' list (above)"
echo "install-deps without apt: exit 1 and the list of $(grep -c '^    ' "$E2E_TMP/list") lines, as in docs/dependencies.md"
