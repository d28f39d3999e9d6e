#!/usr/bin/env bash
# The out-of-tree host program (examples/consumer), copied out of the repository and built
# with the MinGW-w64 toolchain of a Windows build against that build's staged install only
# (find_package in the prefix): the framework archive, its headers and the CMake package are
# all a Windows host needs. The program must come out imports-clean, like the project's own.
# Usage: consumer_builds_windows.sh WINDOWS_BUILD_DIR
source "$(dirname "$0")/../../scripts/e2e-common.sh"

[ -f "$1/CMakeCache.txt" ] || e2e_fail "no Windows build in $1 (run make windows)"
build="$(cd "$1" && pwd)"
toolchain="$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$build/CMakeCache.txt")"
[ -f "$toolchain" ] || e2e_fail "$build names no toolchain file"
e2e_stage_install "$build"
for file in lib/libglgrove-framework.a include/glgrove/framework/framework.h \
  include/glgrove/framework/system_api.h lib/cmake/glgrove/glgroveConfig.cmake; do
  [ -f "$E2E_PREFIX/$file" ] || e2e_fail "the Windows install lacks $file"
done
[ ! -e "$E2E_PREFIX/include/glgrove/platform" ] || e2e_fail "the Windows install carries platform/ headers"

cp -r "$E2E_ROOT/examples/consumer" "$E2E_TMP/consumer"
e2e_cxx_cache_args
cmake -S "$E2E_TMP/consumer" -B "$E2E_TMP/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$E2E_PREFIX" "${E2E_CXX_CACHE_ARGS[@]}" >"$E2E_TMP/cmake.log" 2>&1 ||
  e2e_fail "configuring the consumer failed: $(tail -n 20 "$E2E_TMP/cmake.log")"
found="$(sed -n 's/^glgrove_DIR:PATH=//p' "$E2E_TMP/build/CMakeCache.txt")"
[ "$found" = "$E2E_PREFIX/lib/cmake/glgrove" ] || e2e_fail "the package was found in $found, not in the staged prefix"
cmake --build "$E2E_TMP/build" >"$E2E_TMP/build.log" 2>&1 ||
  e2e_fail "building the consumer failed: $(tail -n 20 "$E2E_TMP/build.log")"
bash "$(dirname "$0")/imports_only_system_dlls.sh" --console "$E2E_TMP/build/tree_window.exe" ||
  e2e_fail "the consumer's imports"
e2e_log "pass"
