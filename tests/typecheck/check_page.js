// Checks the map page's script against the official types of today's map
// library: every option object the page builds may name only options the
// library has today, or the 2010 ones listed in page_2010.ts.
// usage: node check_page.js PAGE TOOLS   (TOOLS: the folder npm ci installed the pinned packages into)
"use strict";
const fs = require("fs");
const path = require("path");

const [pagePath, tools] = process.argv.slice(2);
const typescript = path.join(tools, "node_modules", "typescript");
if (!fs.existsSync(typescript)) {
  console.error("The type checker is not installed in " + tools + ": the test page_type_tools installs it (npm ci).");
  process.exit(1);
}
const ts = require(typescript);

const html = fs.readFileSync(pagePath, "utf8");
const found = /(<script type="text\/javascript">\n)([\s\S]*?)<\/script>/.exec(html);
if (!found) {
  console.error(pagePath + ": the page's own script was not found");
  process.exit(1);
}
// Blank lines in front keep the page's own line numbers in the messages.
const script = "\n".repeat(html.slice(0, found.index + found[1].length).split("\n").length - 1) + found[2];
const scriptPath = path.join(tools, "map_page_script.js");

const options = {
  allowJs: true,
  checkJs: true,
  noEmit: true,
  target: ts.ScriptTarget.ES2017,
  lib: ["lib.es2017.d.ts", "lib.dom.d.ts"],
  typeRoots: [path.join(tools, "node_modules", "@types")],
  types: ["google.maps"],
  // The library's and the DOM's own files are taken as they are; the list of
  // 2010 names is a .ts file, so it is still checked.
  skipLibCheck: true,
};

// Each message with the page's line and column in front.
let program;
function errors(text) {
  fs.writeFileSync(scriptPath, text);
  // The previous program lends its unchanged files (the DOM's types are large).
  program = ts.createProgram([scriptPath, path.join(__dirname, "page_2010.ts")], options, undefined, program);
  return ts.getPreEmitDiagnostics(program).map((d) => {
    const message = ts.flattenDiagnosticMessageText(d.messageText, "\n");
    if (!d.file)
      return message;
    const at = d.file.getLineAndCharacterOfPosition(d.start);
    const where = d.file.fileName === scriptPath ? pagePath : d.file.fileName;
    return where + ":" + (at.line + 1) + ":" + (at.character + 1) + ": " + message;
  });
}

const shipped = errors(script);
if (shipped.length > 0) {
  console.error(shipped.join("\n"));
  console.error("The map page names options or constants that today's map library does not have.");
  process.exit(1);
}
// A check that passes whatever the page names is worth nothing: one misspelt
// name in each option object the page builds must be caught. If one is not,
// that object has lost its type.
const misspellings = [
  ["zoomControlOptions: { position: posNav }", "zoomControlOption: { position: posNav }", "zoomControlOption"],
  ["panControlOptions: { position: posNavSV }", "panControlOptions: { positon: posNavSV }", "positon"],
  ["      zoom: 8,", "      zom: 8,", "zom"],
  ["c.TOP_CENTER", "c.TOP_MIDDLE", "TOP_MIDDLE"],
];
let missed = 0;
for (const [name, misspelt, word] of misspellings) {
  if (script.split(name).length !== 2) {
    console.error(pagePath + ": \"" + name + "\" should be there once, to be misspelt as \"" + misspelt + "\"");
    ++missed;
  } else if (!errors(script.replace(name, misspelt)).some((e) => e.includes("'" + word + "'"))) {
    console.error("The check lets \"" + misspelt + "\" through: is its object still typed with /** @type */?");
    ++missed;
  }
}
if (missed > 0)
  process.exit(1);
console.log("The map page's options and constants are all in today's map library or in page_2010.ts.");
