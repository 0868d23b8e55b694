// Checks the map's code ("Copiar código del mapa") for a few panels against
// the official types of today's map library: no error, and no option,
// constant or call the types mark @deprecated. The compiler alone says nothing
// of deprecation, so the declarations' JSDoc is read for every name the
// script uses.
// usage: node check_code.js SAMPLES TOOLS   (SAMPLES: the program that writes
// the code for the panels; TOOLS: the folder npm ci installed the pinned packages into)
"use strict";
const childProcess = require("child_process");
const fs = require("fs");
const path = require("path");
const { typeScript, scriptChecker, scriptOf } = require("./library_types");

const [samples, tools] = process.argv.slice(2);
const ts = typeScript(tools);
const checker = scriptChecker(ts, tools, "map_code_script.js", []);

const folder = fs.mkdtempSync(path.join(tools, "map_code-"));
childProcess.execFileSync(samples, [folder], { stdio: "inherit" });
const pages = fs.readdirSync(folder).sort().map((name) => path.join(folder, name));
if (pages.length === 0) {
  console.error(samples + " wrote no page");
  process.exit(1);
}

const isDeprecated = (tags) => tags.some((tag) => tag.name === "deprecated");

// The names in the last script checked that the types mark deprecated, each
// with its line and column in front.
function deprecatedUses(shownAs) {
  const types = checker.program().getTypeChecker();
  const script = checker.script();
  const found = [];
  const report = (node, name) => {
    const at = script.getLineAndCharacterOfPosition(node.getStart(script));
    found.push(shownAs + ":" + (at.line + 1) + ":" + (at.character + 1) + ": '" + name + "' is deprecated");
  };
  const visit = (node) => {
    let symbol;
    if (ts.isPropertyAssignment(node)) {
      // An option is the property of the type its object is written for.
      const type = types.getContextualType(node.parent);
      if (type)
        symbol = types.getPropertyOfType(types.getNonNullableType(type), node.name.getText(script));
    } else if (ts.isIdentifier(node) && !ts.isPropertyAssignment(node.parent)) {
      symbol = types.getSymbolAtLocation(node);
    }
    if (symbol && isDeprecated(symbol.getJsDocTags(types)))
      report(node, node.name ? node.name.getText(script) : node.getText(script));
    if (ts.isNewExpression(node) || ts.isCallExpression(node)) {
      const signature = types.getResolvedSignature(node);
      if (signature && isDeprecated(signature.getJsDocTags()))
        report(node, node.expression.getText(script));
    }
    ts.forEachChild(node, visit);
  };
  visit(script);
  return found;
}

// Every complaint about the script of page as given, or with one text replaced.
function complaints(page, replaced = ["", ""]) {
  const html = fs.readFileSync(page, "utf8");
  const found = /(<script>\n)([\s\S]*?)<\/script>/.exec(html);
  if (!found)
    return [page + ": the page's script was not found"];
  const script = scriptOf(html, found);
  if (replaced[0] && script.split(replaced[0]).length !== 2)
    return [page + ": \"" + replaced[0] + "\" should be there once, to be replaced by \"" + replaced[1] + "\""];
  return [...checker.errors(script.replace(...replaced), page), ...deprecatedUses(page)];
}

let failed = false;
for (const page of pages) {
  const found = complaints(page);
  if (found.length > 0) {
    console.error(found.join("\n"));
    failed = true;
  }
}
if (failed) {
  console.error("The map's code names what today's map library does not have, or marks deprecated.");
  process.exit(1);
}

// A check that passes whatever the code names is worth nothing: a misspelt
// option in each object, a constant gone, a deprecated option of the map that
// the panorama still has must each be caught.
const presets = pages.find((page) => path.basename(page) === "presets.html");
const plants = [
  [["zoom: 17,", "zom: 17,"], "'zom'"],
  [["addressControlOptions: { position:", "addressControlOptions: { positon:"], "'positon'"],
  [["ControlPosition.TOP_RIGHT,", "ControlPosition.TOP,"], "'TOP'"],
  [["gestureHandling: \"auto\",", "draggable: true,"], "'draggable' is deprecated"],
  [["cameraControl: true,", "panControl: true,"], "'panControl' is deprecated"],
];
let missed = 0;
for (const [replaced, word] of plants) {
  if (!presets || !complaints(presets, replaced).some((complaint) => complaint.includes(word))) {
    console.error("The check lets \"" + replaced[1] + "\" through in presets.html");
    ++missed;
  }
}
if (missed > 0)
  process.exit(1);
fs.rmSync(folder, { recursive: true });
console.log("The map's code for " + pages.length + " panels names only what today's map library has, none of it deprecated.");
