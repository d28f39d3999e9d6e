#!/usr/bin/env bash
# Exports the demo's eight trees and its scene as .glb with the given treeexport program and
# runs the Khronos glTF Validator (installed by scripts/install-deps into tests/gltf) on them:
# every file must have 0 errors and 0 warnings.
set -euo pipefail
exporter=$1
checks="$(cd "$(dirname "$0")/../../gltf" && pwd)"
if [ ! -f "$checks/node_modules/gltf-validator/package.json" ]; then
  echo "the glTF Validator is not installed: run scripts/install-deps" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in 0 1 2; do "$exporter" --static "$i" --out "$out/static$i.glb" >/dev/null; done
for i in 0 1 2 3 4; do "$exporter" --fractal "$i" --out "$out/fractal$i.glb" >/dev/null; done
"$exporter" --scene --static 2 --fractal 4 --out "$out/scene.glb" >/dev/null
files=("$out"/*.glb)
[ ${#files[@]} -eq 9 ] || { echo "expected 9 files, got ${#files[@]}" >&2; exit 1; }
node "$checks/validate.js" "${files[@]}"
