// What the type checks share: the pinned compiler, and a program that checks
// a script against the official types of today's map library.
"use strict";
const fs = require("fs");
const path = require("path");

// The TypeScript compiler npm ci installed into tools; without it the check
// ends, saying how to get it.
function typeScript(tools) {
  const typescript = path.join(tools, "node_modules", "typescript");
  if (!fs.existsSync(typescript)) {
    console.error("The type checker is not installed in " + tools + ": the test page_type_tools installs it (npm ci).");
    process.exit(1);
  }
  return require(typescript);
}

// Checks scripts, one at a time, written to scriptPath in tools, together with
// the .ts files named in more (still checked, unlike the library's and the
// DOM's own files).
function scriptChecker(ts, tools, scriptName, more) {
  const scriptPath = path.join(tools, scriptName);
  const options = {
    allowJs: true,
    checkJs: true,
    noEmit: true,
    target: ts.ScriptTarget.ES2017,
    lib: ["lib.es2017.d.ts", "lib.dom.d.ts"],
    typeRoots: [path.join(tools, "node_modules", "@types")],
    types: ["google.maps"],
    skipLibCheck: true,
  };
  let program;
  return {
    // The program that checked the last script, and its file.
    program: () => program,
    script: () => program.getSourceFile(scriptPath),
    // Each message about text with its line and column in front, the script's
    // own under the name shownAs.
    errors(text, shownAs) {
      fs.writeFileSync(scriptPath, text);
      // The previous program lends its unchanged files (the DOM's types are large).
      program = ts.createProgram([scriptPath, ...more], options, undefined, program);
      return ts.getPreEmitDiagnostics(program).map((d) => {
        const message = ts.flattenDiagnosticMessageText(d.messageText, "\n");
        if (!d.file)
          return message;
        const at = d.file.getLineAndCharacterOfPosition(d.start);
        const where = d.file.fileName === scriptPath ? shownAs : d.file.fileName;
        return where + ":" + (at.line + 1) + ":" + (at.character + 1) + ": " + message;
      });
    },
  };
}

// The script found in a page by a pattern (its opening tag in the first group,
// its text in the second), with blank lines in front that keep the page's own
// line numbers in the messages.
function scriptOf(page, found) {
  return "\n".repeat(page.slice(0, found.index + found[1].length).split("\n").length - 1) + found[2];
}

module.exports = { typeScript, scriptChecker, scriptOf };
