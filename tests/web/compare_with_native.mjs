// SPDX-License-Identifier: MIT
// The page's WebAssembly core against the native build: every call that
// web_cases writes must get the same answer, byte for byte.
// Usage: node compare_with_native.mjs CORE_MODULE WEB_CASES SEED COUNT
import { spawn } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { createInterface } from "node:readline";
import { pathToFileURL } from "node:url";

const [modulePath, casesProgram, seed, count] = process.argv.slice(2);
if (!existsSync(casesProgram)) {
  console.error(`no native case writer at ${casesProgram}: build the native preset first`);
  process.exit(1);
}
const { default: AltiliCore } = await import(pathToFileURL(modulePath).href);
const core = await AltiliCore({ wasmBinary: readFileSync(modulePath.replace(/\.mjs$/, ".wasm")) });
const s = "string", n = "number";
const calls = {
  calculate: (args) => core.ccall("altili_calculate", s, [n, s, s, s, s, s, s, s, s, n, s], args),
  mayType: (args) => core.ccall("altili_may_type", n, [n, s, n, n, s, s], args),
  complete: (args) => core.ccall("altili_complete", s, [s], args),
  rules: (args) => core.ccall("altili_rules", s, [s], args),
  willPays: (args, horses) => {
    horses.forEach((agf, i) => core.ccall("altili_set_horse_agf", null, [n, s], [i + 1, agf]));
    return core.ccall("altili_will_pays", s, [n, n, s, s, s, s, s, s, s, s, n, s], args);
  },
  spreadPaste: (args) => core.ccall("altili_spread_paste", s, [s, n], args),
};

const writer = spawn(casesProgram, [seed, count], { stdio: ["ignore", "pipe", "inherit"] });
const tally = {};
let cases = 0, differences = 0, faults = 0;

// What an answer must say by the rules, whatever the core computed.
const NOT_A_NUMBER = /^'(.*)' is not a valid floating point value\.$/s;
function selfCheck(call, args, horses, text) {
  let answer;
  try {
    answer = JSON.parse(text);
  } catch (error) {
    return `not JSON: ${error.message}`;
  }
  const quoted = (report, texts) => {
    const match = NOT_A_NUMBER.exec(report);
    return !match || texts.includes(match[1]) ? null : `the report quotes '${match[1]}', which was not given`;
  };
  if (call === "calculate" && answer.outcome === "error") return quoted(answer.report, args.slice(1, 8));
  if (call === "willPays" && answer.outcome === "result") {
    for (const row of answer.rows) {
      if (row.agf !== horses[row.horse - 1]) return `row ${row.horse} shows '${row.agf}'`;
      const wrong = "report" in row && quoted(row.report, [...args.slice(2, 9), row.agf]);
      if (wrong) return wrong;
    }
  }
  if (call === "complete" && answer !== null) {
    // The typed part stays as typed and the rest, selected, starts right after it.
    if (answer.text.slice(0, answer.restStart) !== args[0]) return `the typed part is not '${args[0]}'`;
  }
  if (call === "spreadPaste") {
    const pieces = args[0].split(/[\s\u00a0\u202f]+/u).filter((p) => p !== "");
    if (answer.spread && pieces.slice(0, answer.texts.length).some((p, i) => !p.startsWith(answer.texts[i])))
      return "a horse's text is not its piece";
  }
  return null;
}
for await (const line of createInterface({ input: writer.stdout })) {
  const { call, args, horses, answer } = JSON.parse(line);
  const got = calls[call](args, horses);
  const outcome = (text) => {
    try {
      return JSON.parse(text).outcome;
    } catch {
      return "(no JSON)";
    }
  };
  const kind = call === "calculate" || call === "willPays" ? `${call} ${outcome(got)}` : call;
  tally[kind] = (tally[kind] ?? 0) + 1;
  ++cases;
  if (got !== answer && ++differences <= 10) console.error(`${call}(${JSON.stringify(args)}):\n  native ${answer}\n  wasm   ${got}`);
  // Both sides run the same bindings, so a fault there would match itself:
  // each answer is also checked on its own.
  const wrong = call === "mayType" ? null : selfCheck(call, args, horses, got);
  if (wrong && ++faults <= 10) console.error(`${call}(${JSON.stringify(args)}): ${wrong}\n  answer ${got}`);
}
const status = await new Promise((resolve) => writer.on("close", resolve));
console.log(`${cases} calls compared (${Object.entries(tally).map(([k, v]) => `${k}: ${v}`).join(", ")}), ${differences} differences, ` +
  `${faults} answers against the rules`);
if (status !== 0 || cases !== Number(count) || differences !== 0 || faults !== 0) process.exit(1);
