#!/usr/bin/env bash
# The Debian package as `make package` builds it (with this build's CPack configuration, into
# a temporary folder): its dependencies come from dpkg-shlibdeps plus the one font package the
# status bar loads by path; it holds the commands, their data and the library files under /usr,
# with a pkg-config file for /usr and archives that still link.
# Usage: debian_package.sh BUILD_DIR
source "$(dirname "$0")/../../scripts/e2e-common.sh"

build="$(cd "$1" && pwd)"
# The build's own configuration, with the package and its work files sent elsewhere.
cat >"$E2E_TMP/cpack.cmake" <<CONFIG
include("$build/CPackConfig.cmake")
set(CPACK_OUTPUT_FILE_PREFIX "$E2E_TMP/out")
set(CPACK_PACKAGE_DIRECTORY "$E2E_TMP/work")
CONFIG
(cd "$E2E_TMP" && cpack --config "$E2E_TMP/cpack.cmake") >"$E2E_TMP/cpack.log" 2>&1 ||
  e2e_fail "cpack failed: $(tail -n 20 "$E2E_TMP/cpack.log")"
deb="$(ls "$E2E_TMP"/out/glgrove_*_amd64.deb 2>/dev/null | head -n1)"
[ -f "$deb" ] || e2e_fail "no glgrove_<version>_amd64.deb made: $(tail -n 5 "$E2E_TMP/cpack.log")"

depends="$(dpkg-deb -f "$deb" Depends)"
e2e_log "Depends: $depends"
# The package names alone, one a line, without versions; alternatives count each.
names="$(sed 's/([^)]*)//g; s/|/,/g' <<<"$depends" | tr ',' '\n' | tr -d ' ')"
# Found by dpkg-shlibdeps in the programs (none of these is named in the build files).
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libpixman-1-0 libgl1 libglu1-mesa libstdc++6 libc6; do
  grep -qxF "$lib" <<<"$names" || e2e_fail "Depends lacks $lib: $depends"
done
grep -qxF fonts-dejavu-core <<<"$names" || e2e_fail "Depends lacks fonts-dejavu-core"

dpkg-deb -x "$deb" "$E2E_TMP/root"
R="$E2E_TMP/root"
for file in usr/bin/glgrove usr/bin/glgrove-buttons usr/libexec/glgrove/demo usr/libexec/glgrove/button_demo \
  usr/share/glgrove/pino.tga usr/share/glgrove/buttons/roundN.BMP usr/include/glgrove/framework/framework.h usr/include/glgrove/framework/system_api.h \
  usr/include/glgrove/platform/win32.h usr/lib/cmake/glgrove/glgroveConfig.cmake \
  usr/lib/cmake/glgrove/glgroveConfigVersion.cmake usr/share/applications/glgrove.desktop \
  usr/share/man/man1/glgrove.1 usr/share/icons/hicolor/48x48/apps/glgrove.png; do
  [ -e "$R/$file" ] || e2e_fail "the package lacks /$file"
done
# The tree workshop, where this build has it (cmake/tree_workshop.cmake).
if [ -x "$build/tools/workshop/workshop" ]; then
  for file in usr/bin/glgrove-workshop usr/libexec/glgrove/workshop usr/share/applications/glgrove-workshop.desktop \
    usr/share/man/man1/glgrove-workshop.1 usr/share/icons/hicolor/48x48/apps/glgrove-workshop.png; do
    [ -e "$R/$file" ] || e2e_fail "the package lacks /$file"
  done
fi
grep -qx 'prefix=/usr' "$R/usr/lib/pkgconfig/glgrove.pc" || e2e_fail "the package's pkg-config file is not for /usr"
kind="$(file "$R/usr/libexec/glgrove/demo")"
grep -q ", stripped" <<<"$kind" || e2e_fail "the demo is not stripped: $kind"
# The archives keep their symbols (only debugging sections are stripped): a host links against them.
symbols="$(nm --defined-only "$R/usr/lib/libglgrove-framework.a" 2>/dev/null)"
for symbol in CREATEOGLWINDOW TREEFRACTAL3D SETGLMSG; do
  grep -qE " T _Z[0-9]+${symbol}" <<<"$symbols" ||
    e2e_fail "the framework archive lost $symbol"
done
e2e_log "pass"
