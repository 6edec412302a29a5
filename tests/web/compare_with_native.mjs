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
let cases = 0, differences = 0;
for await (const line of createInterface({ input: writer.stdout })) {
  const { call, args, horses, answer } = JSON.parse(line);
  const got = calls[call](args, horses);
  const kind = call === "calculate" || call === "willPays" ? `${call} ${JSON.parse(answer).outcome}` : call;
  tally[kind] = (tally[kind] ?? 0) + 1;
  ++cases;
  if (got !== answer && ++differences <= 10) console.error(`${call}(${JSON.stringify(args)}):\n  native ${answer}\n  wasm   ${got}`);
}
const status = await new Promise((resolve) => writer.on("close", resolve));
console.log(`${cases} calls compared (${Object.entries(tally).map(([k, v]) => `${k}: ${v}`).join(", ")}), ${differences} differences`);
if (status !== 0 || cases !== Number(count) || differences !== 0) process.exit(1);
