// SPDX-License-Identifier: MIT
// The page's door to the C++ core (the form's rules and the estimate),
// compiled to WebAssembly: every rule and figure comes from there; this file
// only turns JavaScript values into the core's arguments and its JSON back.
import AltiliCore from "./altili_core.mjs";
import { compileCore } from "./core_compile.js";

export const RACE = 0;
export const AMOUNT = 1;

// Takes up the compile that the page's head began, if it did.
export async function loadCore(compiled = globalThis.altiliCompiledCore ?? compileCore()) {
  const wasm = await compiled;
  // The glue waits for receive() alone; a failed instantiation must not leave
  // the page waiting for ever.
  let failed;
  const failure = new Promise((resolve, reject) => {
    failed = reject;
  });
  const module = await Promise.race([failure, AltiliCore({
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm), failed);
      return {};
    },
  })]);
  const call = (name, result, types, args) => module.ccall(name, result, types, args);
  const json = (name, types, args) => JSON.parse(call(name, "string", types, args));
  // A leg's horses, 1 onwards, handed to the core one by one before the call that reads them.
  const setHorses = (setter, horses) => horses.forEach(({ agf, scratched, ekuri }, i) =>
    call(setter, null, ["number", "string", "number", "number"], [i + 1, agf, scratched ? 1 : 0, ekuri]));
  return {
    rules: (separator) => json("altili_rules", ["string"], [separator]),
    mayType: (kind, text, selectionStart, selectionEnd, typed, separator) =>
      call("altili_may_type", "number", ["number", "string", "number", "number", "string", "string"],
        [kind, text, selectionStart, selectionEnd, typed, separator]) === 1,
    complete: (typedPart) => json("altili_complete", ["string"], [typedPart]),
    resolveHippodrome: (name, poolDivisor) =>
      call("altili_resolve_hippodrome", "number", ["string", "number"], [name, poolDivisor]),
    calculate: (pool, races, amount, hippodrome, poolDivisor, separator) =>
      json("altili_calculate",
        ["number", "string", "string", "string", "string", "string", "string", "string", "string", "number", "string"],
        [pool, ...races, amount, hippodrome, poolDivisor, separator]),
    // horses: [{ agf, scratched, ekuri }] for horse 1, 2, ...; substitute 0: the default.
    willPays: (pool, openRace, substitute, races, amount, hippodrome, poolDivisor, separator, horses) => {
      setHorses("altili_set_horse", horses);
      return json("altili_will_pays",
        ["number", "number", "number", "string", "string", "string", "string", "string", "string", "string", "string", "number", "string"],
        [pool, openRace, substitute, ...races, amount, hippodrome, poolDivisor, separator]);
    },
    // Two legs still to run: first and second are cards as willPays takes them, { substitute, horses }.
    pairPays: (pool, firstRace, secondRace, first, second, races, amount, hippodrome, poolDivisor, separator) => {
      setHorses("altili_set_horse", first.horses);
      setHorses("altili_set_second_horse", second.horses);
      return json("altili_pair_pays",
        ["number", "number", "number", "number", "number", "string", "string", "string", "string", "string", "string", "string", "string",
          "number", "string"],
        [pool, firstRace, secondRace, first.substitute, second.substitute, ...races, amount, hippodrome, poolDivisor, separator]);
    },
    spreadPaste: (text, firstHorse) => json("altili_spread_paste", ["string", "number"], [text, firstHorse]),
  };
}

export { decimalSeparator } from "./separator.js";
