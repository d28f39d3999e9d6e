#!/usr/bin/env bash
# scripts/install-deps on a system without Debian's apt: it must stop with exit code 1, say
# that it installs with apt, and list what to install grouped by purpose, exactly as the README
# lists it.
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A PATH with every command of this machine except apt-get and dpkg-query.
mkdir "$work/bin"
for d in /bin /usr/bin /usr/local/bin; do
  [ -L "$d" ] || ln -sf "$d"/* "$work/bin/"
done
rm -f "$work/bin/apt-get" "$work/bin/dpkg-query"

status=0
PATH="$work/bin" "$BASH" "$src/scripts/install-deps" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "exit code $status, expected 1"
[ ! -s "$work/out" ] || fail "wrote to standard output: $(cat "$work/out")"
grep -q "this script installs with Debian's apt" "$work/err" || fail "no word of apt: $(cat "$work/err")"

# The groups in the message, each with its packages.
for group in build tests exporter packaging; do
  grep -q "^  $group: " "$work/err" || fail "no group \"$group\" in the message"
done
for p in build-essential libsdl2-dev libgtest-dev libtinygltf-dev dpkg-dev; do
  grep -qE "^    (.* )?$p( |\$)" "$work/err" || fail "package $p missing from the list"
done

# The README's list is the message's list, line for line.
grep -E '^  ' "$work/err" >"$work/list"
awk '/^### What install-deps installs/ { section = 1; next }
     section && /^```/ { if (inside) exit; inside = 1; next }
     inside' "$src/README.md" >"$work/readme"
[ -s "$work/readme" ] || fail "README.md has no list under \"### What install-deps installs\""
diff -u "$work/readme" "$work/list" >&2 || fail "README.md's list differs from install-deps' list (above)"
echo "install-deps without apt: exit 1 and the list of $(grep -c '^    ' "$work/list") lines, as in the README"
