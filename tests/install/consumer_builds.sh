#!/usr/bin/env bash
# The out-of-tree host program (examples/consumer), copied out of the repository and built
# against a staged install only: once through the CMake package (find_package), once through
# the pkg-config file (its Makefile). Each build runs headless for a few frames and must have
# drawn the tree. The package's version file and its one imported target are checked too.
# Usage: consumer_builds.sh BUILD_DIR
source "$(dirname "$0")/../../scripts/e2e-common.sh"

build="$(cd "$1" && pwd)"
e2e_stage_install "$build"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || e2e_fail "no project version in $build/CMakeCache.txt"
cp -r "$E2E_ROOT/examples/consumer" "$E2E_TMP/consumer"
src="$E2E_TMP/consumer"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1

# Runs a built consumer ($1) for 5 frames; the tree must cover a good part of the window.
run_consumer() {
  local out covered
  out="$(timeout 60 "$1" --frames 5 2>&1)" || e2e_fail "$1 --frames 5 failed: $out"
  covered="$(sed -n 's/^tree_window: 5 frames, the tree covers \([0-9]*\) pixels$/\1/p' <<<"$out")"
  [ -n "$covered" ] || e2e_fail "$1 said: $out"
  [ "$covered" -gt 10000 ] || e2e_fail "$1 drew only $covered pixels of tree"
  e2e_log "$1: the tree covers $covered pixels"
}

# --- the CMake package
e2e_cxx_cache_args
cmake -S "$src" -B "$E2E_TMP/by-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$E2E_PREFIX" "${E2E_CXX_CACHE_ARGS[@]}" \
  >"$E2E_TMP/cmake.log" 2>&1 || e2e_fail "configuring the consumer failed: $(tail -n 20 "$E2E_TMP/cmake.log")"
found="$(sed -n 's/^glgrove_DIR:PATH=//p' "$E2E_TMP/by-cmake/CMakeCache.txt")"
[ "$found" = "$E2E_PREFIX/lib/cmake/glgrove" ] || e2e_fail "the package was found in $found, not in the staged prefix"
cmake --build "$E2E_TMP/by-cmake" >"$E2E_TMP/cmake-build.log" 2>&1 ||
  e2e_fail "building the consumer with CMake failed: $(tail -n 20 "$E2E_TMP/cmake-build.log")"
run_consumer "$E2E_TMP/by-cmake/tree_window"

# --- the version file and the one target, in a project of their own
mkdir -p "$E2E_TMP/probe"
cat >"$E2E_TMP/probe/CMakeLists.txt" <<'PROBE'
cmake_minimum_required(VERSION 3.21)
project(probe CXX)
find_package(glgrove 999 CONFIG QUIET)
if(glgrove_FOUND)
  message(FATAL_ERROR "version 999 was accepted")
endif()
find_package(glgrove ${WANT} CONFIG REQUIRED)
get_property(targets DIRECTORY PROPERTY IMPORTED_TARGETS)
list(FILTER targets INCLUDE REGEX "^glgrove::")
if(NOT targets STREQUAL "glgrove::glgrove")
  message(FATAL_ERROR "the package gave the targets '${targets}'")
endif()
get_target_property(libs glgrove::glgrove INTERFACE_LINK_LIBRARIES)
message(STATUS "probe: version ${glgrove_VERSION}; links ${libs}")
PROBE
cmake -S "$E2E_TMP/probe" -B "$E2E_TMP/probe-build" -DWANT="$version" -DCMAKE_PREFIX_PATH="$E2E_PREFIX" \
  >"$E2E_TMP/probe.log" 2>&1 || e2e_fail "the package probe failed: $(tail -n 20 "$E2E_TMP/probe.log")"
links="$(grep '^-- probe:' "$E2E_TMP/probe.log")"
for lib in libglgrove-framework.a libglgrove-platform.a sdl2 SDL2_ttf fontconfig pixman OpenGL::GL OpenGL::GLU; do
  grep -q -- "$lib" <<<"$links" || e2e_fail "the target does not link $lib: $links"
done
grep -q "version $version;" <<<"$links" || e2e_fail "the package does not tell version $version: $links"

# --- pkg-config only (no CMake)
export PKG_CONFIG_PATH="$E2E_PREFIX/lib/pkgconfig"
[ "$(pkg-config --modversion glgrove)" = "$version" ] || e2e_fail "pkg-config gives version $(pkg-config --modversion glgrove)"
grep -q -- "-I$E2E_PREFIX/include/glgrove" <<<"$(pkg-config --cflags glgrove)" ||
  e2e_fail "pkg-config --cflags names no include folder in the prefix: $(pkg-config --cflags glgrove)"
make -C "$src" OUT="$E2E_TMP/by-pkg-config" >"$E2E_TMP/make.log" 2>&1 ||
  e2e_fail "building the consumer with pkg-config failed: $(tail -n 20 "$E2E_TMP/make.log")"
run_consumer "$E2E_TMP/by-pkg-config"

# Bad arguments give the usage and exit code 2.
for bad in "--frames 0" "--frames x" "--speed 3" "--frames"; do
  code=0
  # shellcheck disable=SC2086
  timeout 60 "$E2E_TMP/by-pkg-config" $bad >/dev/null 2>&1 || code=$?
  [ "$code" = 2 ] || e2e_fail "tree_window $bad gave exit code $code, expected 2"
done
e2e_log "pass"
