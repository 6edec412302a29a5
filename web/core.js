// SPDX-License-Identifier: MIT
// The page's door to the C++ core (the form's rules and the estimate),
// compiled to WebAssembly: every rule and figure comes from there; this file
// only turns JavaScript values into the core's arguments and its JSON back.
import AltiliCore from "./altili_core.mjs";
import { compileCore } from "./core_compile.js";

export const RACE = 0;
export const AMOUNT = 1;
export const PRICE = 2;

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
  const N = "number", S = "string";
  // Each race's card, handed to the core horse by horse before the call that reads it.
  const setCards = (races, cards) => races.forEach((race) => {
    const { substitute, horses } = cards[race - 1];
    call("altili_set_card_substitute", null, [N, N], [race, substitute]);
    horses.forEach(({ agf, scratched, ekuri, marked }, i) =>
      call("altili_set_card_horse", null, [N, N, S, N, N, N], [race, i + 1, agf, scratched ? 1 : 0, ekuri, marked ? 1 : 0]));
  });
  // Each horse's banko (1) or hariç (2), handed over like the cards.
  const setRules = (races, rules) => races.forEach((race) =>
    rules[race - 1].forEach((rule, i) => call("altili_set_horse_rule", null, [N, N, N], [race, i + 1, rule])));
  // The races asked for as bits, race r as bit r - 1.
  const maskOf = (open) => open.reduce((bits, race) => bits | (1 << (race - 1)), 0);
  const form = [S, S, S, S, S, S, S, S, N, S];  // races 1..6, amount, hippodrome, poolDivisor, separator
  return {
    rules: (separator) => json("altili_rules", [S], [separator]),
    mayType: (kind, text, selectionStart, selectionEnd, typed, separator) =>
      call("altili_may_type", N, [N, S, N, N, S, S], [kind, text, selectionStart, selectionEnd, typed, separator]) === 1,
    complete: (typedPart) => json("altili_complete", [S], [typedPart]),
    resolveHippodrome: (name, poolDivisor) => call("altili_resolve_hippodrome", N, [S, N], [name, poolDivisor]),
    calculate: (pool, races, amount, hippodrome, poolDivisor, separator) =>
      json("altili_calculate", [N, ...form], [pool, ...races, amount, hippodrome, poolDivisor, separator]),
    // cards: race 1..6's { substitute, horses: [{ agf, scratched, ekuri, marked }] }; substitute 0: the default.
    // scale 1: the payouts on the scale of real results as well.
    willPays: (pool, openRace, cards, races, amount, hippodrome, poolDivisor, separator, scale = 0) => {
      setCards([openRace], cards);
      return json("altili_will_pays", [N, N, ...form, N], [pool, openRace, ...races, amount, hippodrome, poolDivisor, separator, scale]);
    },
    pairPays: (pool, [firstRace, secondRace], cards, races, amount, hippodrome, poolDivisor, separator, scale = 0) => {
      setCards([firstRace, secondRace], cards);
      return json("altili_pair_pays", [N, N, N, ...form, N],
        [pool, firstRace, secondRace, ...races, amount, hippodrome, poolDivisor, separator, scale]);
    },
    // open: the races still to run; the unit price and misli as typed.
    ticket: (pool, open, cards, races, amount, hippodrome, poolDivisor, unitPrice, misli, separator, scale = 0) => {
      setCards(open, cards);
      return json("altili_ticket", [N, N, S, S, S, S, S, S, S, S, N, S, S, S, N],
        [pool, maskOf(open), ...races, amount, hippodrome, poolDivisor, unitPrice, misli, separator, scale]);
    },
    // The ticket for a budget: rules[race - 1][horse - 1] 0 free, 1 banko, 2 hariç; aim 1: a hit that pays its cost.
    budgetTicket: (pool, open, cards, rules, races, amount, hippodrome, poolDivisor, unitPrice, misli, budget, aim, separator, scale = 0) => {
      setCards(open, cards);
      setRules(open, rules);
      return json("altili_budget_ticket", [N, N, S, S, S, S, S, S, S, S, N, S, S, S, N, S, N],
        [pool, maskOf(open), ...races, amount, hippodrome, poolDivisor, unitPrice, misli, budget, aim, separator, scale]);
    },
    // The ticket of the cards' marks as bettors write it (text) and its line (notice): what 0 copied, 1 restored.
    writtenTicket: (pool, open, cards, rules, races, amount, hippodrome, poolDivisor, unitPrice, misli, separator, scale, what) => {
      setCards(open, cards);
      setRules(open, rules);
      return json("altili_written_ticket", [N, N, S, S, S, S, S, S, S, S, N, S, S, S, N, N],
        [pool, maskOf(open), ...races, amount, hippodrome, poolDivisor, unitPrice, misli, separator, scale, what]);
    },
    // The real pools learned from, for today: the project's table and the added ones, as CSV.
    // A model learned beforehand, taken in place of learning (null: not taken).
    useModel: (text, date = new Date()) =>
      json("altili_use_model", [S, N, N, N], [text, date.getFullYear(), date.getMonth() + 1, date.getDate()]),
    learn: (table, added, date = new Date()) =>
      json("altili_learn", [S, S, N, N, N], [table, added, date.getFullYear(), date.getMonth() + 1, date.getDate()]),
    // An official result file's bytes (a Uint8Array).
    readResultFile: (bytes, name) => json("altili_read_result_file", ["array", N, S], [bytes, bytes.length, name]),
    picture: (pool, separator) => json("altili_picture", [N, S], [pool, separator]),
    spreadPaste: (text, firstHorse) => json("altili_spread_paste", [S, N], [text, firstHorse]),
    spreadTable: (text, firstHorse, legs) => json("altili_spread_table", [S, N, N], [text, firstHorse, legs]),
  };
}

export { decimalSeparator } from "./separator.js";
