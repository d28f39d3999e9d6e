#!/usr/bin/env bash
# A machine without the tree exporter's libraries (tinygltf, assimp) still configures and builds
# the demo: the exporter, its tests and its benchmark are left out with one message naming
# what is missing. Asked for outright (TREE_EXPORTER=ON), the exporter fails the configuration
# instead. The libraries are hidden from find_package with CMAKE_DISABLE_FIND_PACKAGE_<name>,
# which makes it answer as if they were not installed.
# Usage: without_exporter_libraries.sh SOURCE_DIR BUILD_DIR
# The builds go in BUILD_DIR/without-exporter-libraries/, removed before and after. There they
# stand as far from the sources in every clone, so the compiler cache, which hashes paths
# relative to the sources, serves them from an earlier run of another clone; from a temporary
# folder elsewhere the relative paths, and so every object, would differ from clone to clone.
source "$(dirname "$0")/../../scripts/e2e-common.sh"

src="$(cd "$1" && pwd)"
builds="$(cd "$2" && pwd)/without-exporter-libraries"
message="Tree exporter: left out"
rm -rf "$builds"
mkdir -p "$builds"
trap 'rm -rf "$builds"; e2e_cleanup' EXIT

# configure NAME HIDDEN TREE_EXPORTER: configures a build of its own in $builds/NAME with the
# packages HIDDEN (space-separated) made unfindable; its output is in $E2E_TMP/NAME.log.
configure() {
  local hide=() package
  for package in $2; do hide+=("-DCMAKE_DISABLE_FIND_PACKAGE_$package=ON"); done
  cmake -S "$src" -B "$builds/$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
    -DTREE_EXPORTER="$3" "${hide[@]}" >"$E2E_TMP/$1.log" 2>&1
}

# Each case: build name, hidden packages, what the one message names, what it must not name.
while read -r name hidden names absent; do
  configure "$name" "${hidden//,/ }" AUTO || e2e_fail "$name: configuring failed: $(tail -n 20 "$E2E_TMP/$name.log")"
  said="$(grep -F -- "$message" "$E2E_TMP/$name.log" || true)"
  [ "$(grep -c . <<<"$said")" = 1 ] || e2e_fail "$name: expected one \"$message\" line, got: $said"
  for package in ${names//,/ }; do
    grep -qF "$package" <<<"$said" || e2e_fail "$name: the message does not name $package: $said"
  done
  [ "$absent" = - ] || ! grep -qF "$absent" <<<"$said" || e2e_fail "$name: the message names $absent: $said"
  targets="$(ninja -C "$builds/$name" -t targets all)"
  left="$(grep -E '(^|/)(treeexport|libtrees\.a|test_tools_trees|test_tools_treeexport|bench_tree_export):' <<<"$targets" || true)"
  [ -z "$left" ] || e2e_fail "$name: the exporter is still built: $left"
  e2e_log "$name: $said"
done <<'CASES'
no-tinygltf-no-assimp TinyGLTF,assimp tinygltf,assimp -
no-assimp assimp assimp tinygltf
CASES

# The demo builds without them.
cmake --build "$builds/no-tinygltf-no-assimp" --target demo -j 2 >"$E2E_TMP/build.log" 2>&1 ||
  e2e_fail "building the demo failed: $(tail -n 20 "$E2E_TMP/build.log")"
[ -x "$builds/no-tinygltf-no-assimp/demo" ] || e2e_fail "the build made no demo"

# Required outright, the missing library stops the configuration with CMake's own message.
! configure required TinyGLTF ON || e2e_fail "TREE_EXPORTER=ON configured without tinygltf"
grep -q "TinyGLTF" "$E2E_TMP/required.log" ||
  e2e_fail "TREE_EXPORTER=ON without tinygltf did not name it: $(tail -n 20 "$E2E_TMP/required.log")"
e2e_log "pass"
