// Runs the Khronos glTF Validator on each file named on the command line and prints one line
// per file: "<file> errors=N warnings=N infos=N hints=N", then the messages of any error or
// warning. Exits 1 when a file has an error or a warning, 2 when one cannot be read.
'use strict';
const fs = require('fs');
const validator = require('gltf-validator');

async function check(file) {
  const bytes = new Uint8Array(fs.readFileSync(file));
  const report = await validator.validateBytes(bytes, {maxIssues: 0});
  const s = report.issues;
  console.log(`${file} errors=${s.numErrors} warnings=${s.numWarnings} infos=${s.numInfos} hints=${s.numHints}`);
  for (const m of s.messages) {
    if (m.severity <= 1) console.log(`  ${m.code} ${m.pointer || ''}: ${m.message}`);
  }
  return s.numErrors + s.numWarnings === 0;
}

(async () => {
  let clean = true;
  for (const file of process.argv.slice(2)) {
    try {
      clean = (await check(file)) && clean;
    } catch (e) {
      console.log(`${file} cannot be validated: ${e.message || e}`);
      process.exit(2);
    }
  }
  process.exit(clean ? 0 : 1);
})();
