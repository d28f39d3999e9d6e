#!/usr/bin/env bash
# check-deb-package makes the package as root; it must do so in a copy of the user's tree, so
# that no build folder or glTF Validator install of root's is left in the tree, and the copy
# must not carry the tree's own build output or history. A stand-in tree whose `make package`
# writes where the real one does shows both.
set -euo pipefail
src="$1"
source "$src/scripts/bare-root.sh"
source "$src/scripts/e2e-common.sh"   # E2E_TMP, removed at exit, and e2e_fail

tree="$E2E_TMP/tree"
mkdir -p "$tree/.git" "$tree/build/package" "$tree/build-windows-x86_64" "$tree/tests/gltf/node_modules/validator" "$tree/src"
echo "int main() {}" >"$tree/src/main.cpp"
echo stale >"$tree/build/package/old.deb"
echo history >"$tree/.git/HEAD"
echo installed >"$tree/tests/gltf/node_modules/validator/index.js"
printf 'package:\n\tmkdir -p build/package tests/gltf/node_modules/validator\n\tcp src/main.cpp build/package/glgrove_1.0_amd64.deb\n\ttouch tests/gltf/node_modules/validator/new.js\n' >"$tree/Makefile"
listing() { (cd "$tree" && find . -printf '%p %u %s\n' | sort); }
before="$(listing)"

deb="$(bare_root_package_in_copy "$tree" "$E2E_TMP/copy")" || e2e_fail "the package was not made"
[ "$deb" = "$E2E_TMP/copy/build/package/glgrove_1.0_amd64.deb" ] || e2e_fail "package path: $deb"
cmp -s "$deb" "$tree/src/main.cpp" || e2e_fail "the package was not made from the tree's files"
[ "$(listing)" = "$before" ] || e2e_fail "the user's tree changed: $(diff <(echo "$before") <(listing))"
for gone in .git build/package/old.deb build-windows-x86_64 tests/gltf/node_modules/validator/index.js; do
  [ ! -e "$E2E_TMP/copy/$gone" ] || e2e_fail "the copy carries $gone"
done
echo "package made in the copy: $deb; the tree unchanged"
