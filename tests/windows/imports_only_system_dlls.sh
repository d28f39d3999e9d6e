#!/usr/bin/env bash
# The Windows programs are GUI programs (no console window) or, with --console, console
# programs, and import only DLLs that Windows itself ships: the C and C++ runtimes and
# winpthread are linked in, so nothing of MinGW's has to sit beside them.
# Usage: imports_only_system_dlls.sh [--console] PROGRAM.exe...
set -euo pipefail

subsystem="Windows GUI"
if [ "${1:-}" = --console ]; then subsystem="Windows CUI"; shift; fi
[ $# -gt 0 ] || { echo "usage: $0 [--console] PROGRAM.exe..." >&2; exit 2; }
# Windows' own: the kernel, the window manager, GDI, common controls, OpenGL with GLU, and
# the C runtime every Windows version carries.
allowed="kernel32.dll user32.dll gdi32.dll comctl32.dll opengl32.dll glu32.dll msvcrt.dll"

status=0
for program in "$@"; do
  [ -f "$program" ] || { echo "FAIL: no $program (run make windows)" >&2; status=1; continue; }
  headers="$(objdump -p "$program")" || { echo "FAIL: objdump cannot read $program" >&2; status=1; continue; }
  grep -q "^Subsystem.*($subsystem)" <<<"$headers" ||
    { echo "FAIL: $program is not a $subsystem program: $(grep '^Subsystem' <<<"$headers")" >&2; status=1; }
  dlls="$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)"
  [ -n "$dlls" ] || { echo "FAIL: no imports read from $program" >&2; status=1; continue; }
  for dll in $dlls; do
    grep -qwF -- "$dll" <<<"$allowed" || { echo "FAIL: $program imports $dll" >&2; status=1; }
  done
  echo "$program imports: $(tr '\n' ' ' <<<"$dlls")"
done
exit $status
