// Checks the map page's script against the official types of today's map
// library: every option object the page builds may name only options the
// library has today, or the 2010 ones listed in page_2010.ts.
// usage: node check_page.js PAGE TOOLS   (TOOLS: the folder npm ci installed the pinned packages into)
"use strict";
const fs = require("fs");
const path = require("path");
const { typeScript, scriptChecker, scriptOf } = require("./library_types");

const [pagePath, tools] = process.argv.slice(2);
const ts = typeScript(tools);

const html = fs.readFileSync(pagePath, "utf8");
const found = /(<script type="text\/javascript">\n)([\s\S]*?)<\/script>/.exec(html);
if (!found) {
  console.error(pagePath + ": the page's own script was not found");
  process.exit(1);
}
const script = scriptOf(html, found);
// The list of 2010 names is a .ts file, so it is checked too.
const checker = scriptChecker(ts, tools, "map_page_script.js", [path.join(__dirname, "page_2010.ts")]);
const errors = (text) => checker.errors(text, pagePath);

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
