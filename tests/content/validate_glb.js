// Validates glTF binaries with the Khronos validator and prints one JSON report on stdout:
//   node validate_glb.js FILE.glb...
// {"FILE.glb": {"errors": n, "warnings": n, "messages": ["CODE pointer: message", ...]}, ...}
const fs = require('fs');
const validator = require('gltf-validator');

async function main() {
  const report = {};
  for (const file of process.argv.slice(2)) {
    const bytes = new Uint8Array(fs.readFileSync(file));
    const result = await validator.validateBytes(bytes, {
      uri: file,
      maxIssues: 50,
      externalResourceFunction: () => Promise.reject(new Error('templates carry no outside files')),
    });
    const issues = result.issues;
    report[file] = {
      errors: issues.numErrors,
      warnings: issues.numWarnings,
      messages: issues.messages.filter(m => m.severity <= 1).map(m => `${m.code} ${m.pointer || ''}: ${m.message}`),
    };
  }
  process.stdout.write(JSON.stringify(report));
}

main().catch(e => {
  process.stderr.write(String(e) + '\n');
  process.exit(1);
});
