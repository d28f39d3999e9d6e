#!/usr/bin/env bash
# Exports the demo's eight trees and its scene as .glb with the given treeexport program, and
# the eight trees again with their levels of detail (--lods), and runs the Khronos glTF
# Validator (installed by scripts/install-deps into tests/gltf) on them: every file must have
# 0 errors and 0 warnings, and every --lods file must declare MSFT_lod in extensionsUsed.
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
for i in 0 1 2; do "$exporter" --lods --static "$i" --out "$out/lods-static$i.glb" >/dev/null; done
for i in 0 1 2 3 4; do "$exporter" --lods --fractal "$i" --out "$out/lods-fractal$i.glb" >/dev/null; done
files=("$out"/*.glb)
[ ${#files[@]} -eq 17 ] || { echo "expected 17 files, got ${#files[@]}" >&2; exit 1; }
for file in "$out"/lods-*.glb; do
  node -e '
    const b = require("fs").readFileSync(process.argv[1]);
    const json = JSON.parse(b.toString("utf8", 20, 20 + b.readUInt32LE(12)));
    if (!(json.extensionsUsed || []).includes("MSFT_lod")) { console.log(process.argv[1] + ": MSFT_lod not in extensionsUsed"); process.exit(1); }
  ' "$file"
done
node "$checks/validate.js" "${files[@]}"
