// SPDX-License-Identifier: MIT
// The page's WebAssembly core against the native build: every call that
// web_cases writes must get the same answer, byte for byte.
// Usage: node compare_with_native.mjs CORE_MODULE WEB_CASES SEED COUNT SOURCE_DIR
import { spawn } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { createInterface } from "node:readline";
import { pathToFileURL } from "node:url";

const [modulePath, casesProgram, seed, count, sourceDir] = process.argv.slice(2);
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
  willPays: (args, cards) => {
    setCards(cards);
    return core.ccall("altili_will_pays", s, [n, n, s, s, s, s, s, s, s, s, n, s, n], args);
  },
  pairPays: (args, cards) => {
    setCards(cards);
    return core.ccall("altili_pair_pays", s, [n, n, n, s, s, s, s, s, s, s, s, n, s, n], args);
  },
  spreadPaste: (args) => core.ccall("altili_spread_paste", s, [s, n], args),
  spreadTable: (args) => core.ccall("altili_spread_table", s, [s, n, n], args),
  ticket: (args, cards) => {
    setCards(cards);
    return core.ccall("altili_ticket", s, [n, n, s, s, s, s, s, s, s, s, n, s, s, s, n], args);
  },
  learn: (args) => core.ccall("altili_learn", s, [s, s, n, n, n], args),
  readResultFile: ([hex, name]) => {
    const bytes = Uint8Array.from(hex.match(/../g) ?? [], (pair) => parseInt(pair, 16));
    return core.ccall("altili_read_result_file", s, ["array", n, s], [bytes, bytes.length, name]);
  },
  picture: (args) => core.ccall("altili_picture", s, [n, s], args),
  budget: (args, cards, rules) => {
    setCards(cards);
    setRules(rules);
    return core.ccall("altili_budget_ticket", s, [n, n, s, s, s, s, s, s, s, s, n, s, s, s, n, s, n], args);
  },
  written: (args, cards, rules) => {
    setCards(cards);
    setRules(rules);
    return core.ccall("altili_written_ticket", s, [n, n, s, s, s, s, s, s, s, s, n, s, s, s, n, n], args);
  },
};
// Every race's horses' banko or hariç, as the native side set them before its call.
function setRules(rules) {
  rules.forEach((leg, r) => leg.forEach((rule, i) => core.ccall("altili_set_horse_rule", null, [n, n, n], [r + 1, i + 1, rule])));
}
// Every race's card, as the native side set them before its call.
function setCards(cards) {
  cards.forEach(({ substitute, horses }, r) => {
    core.ccall("altili_set_card_substitute", null, [n, n], [r + 1, substitute]);
    horses.forEach(({ agf, scratched, ekuri, marked }, i) =>
      core.ccall("altili_set_card_horse", null, [n, n, s, n, n, n], [r + 1, i + 1, agf, scratched, ekuri, marked]));
  });
}

const writer = spawn(casesProgram, [seed, count, sourceDir], { stdio: ["ignore", "pipe", "inherit"] });
const tally = {};
let cases = 0, differences = 0, faults = 0;

// The rule of the horse table read plainly, for a card whose AGF texts are
// all plain digits with at most one separator (undefined for any other):
// each running horse's winning share, exactly, as the text "Hesapla" is
// given: its own text alone, or a sum written without trailing zeros.
function sharesByTheRule(horses, substitute, sep) {
  const plain = new RegExp(`^\\d+(${sep.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}\\d+)?$`);
  if (horses.some((h) => h.agf !== "" && !plain.test(h.agf))) return undefined;
  const SCALE = 10;  // more decimals than any generated text has
  const value = (text) => {
    const [whole, fraction = ""] = text.split(sep);
    return BigInt(whole + fraction.padEnd(SCALE, "0"));
  };
  const has = (h) => h.agf !== "" && value(h.agf) !== 0n;
  const ekuri = (h) => (h.ekuri >= 1 && h.ekuri <= 4 ? h.ekuri : 0);
  let best = 0;
  horses.forEach((h, i) => {
    if (!h.scratched && has(h) && (best === 0 || value(h.agf) > value(horses[best - 1].agf))) best = i + 1;
  });
  const named = substitute >= 1 && substitute <= horses.length && has(horses[substitute - 1]) && !horses[substitute - 1].scratched;
  const sub = substitute === 0 ? best : named ? substitute : -1;
  const shares = new Map();
  horses.forEach((w, i) => {
    if (w.scratched || !has(w)) return;
    const mate = (h, j) => j === i || (ekuri(w) !== 0 && ekuri(h) === ekuri(w));
    const group = horses.map((h, j) => [h, j]).filter(([h, j]) => mate(h, j) && has(h));
    const terms = group.map(([h]) => h.agf);
    if (group.some(([, j]) => j + 1 === sub)) horses.forEach((h, j) => !mate(h, j) && h.scratched && has(h) && terms.push(h.agf));
    if (terms.length === 1) return shares.set(i + 1, terms[0]);
    const digits = terms.reduce((sum, t) => sum + value(t), 0n).toString().padStart(SCALE + 1, "0");
    const fraction = digits.slice(-SCALE).replace(/0+$/, "");
    shares.set(i + 1, digits.slice(0, -SCALE) + (fraction ? sep + fraction : ""));
  });
  return shares;
}

// What an answer must say by the rules, whatever the core computed.
const NOT_A_NUMBER = /^'(.*)' is not a valid floating point value\.$/s;
function selfCheck(call, args, text, cards) {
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
  if (call === "calculate" && answer.outcome === "result" && answer.today && !(answer.today.low <= answer.today.kurus && answer.today.kurus <= answer.today.high))
    return `the range ${answer.today.low}-${answer.today.high} leaves out ${answer.today.kurus}`;
  if (call === "readResultFile") {
    // Each new pool is a row of the table to keep, under its header; no result file, no pools.
    const rows = answer.table === "" ? 0 : answer.table.trimEnd().split("\n").length - 1;
    if (rows < answer.pools.length || (answer.pools.length === 0) !== (answer.table === "")) return `${rows} rows for ${answer.pools.length} pools`;
    if (!answer.isResultFile && (answer.pools.length > 0 || answer.lines.length === 0)) return "no result file, and not said so";
  }
  if (call === "willPays" && answer.outcome === "result") {
    const { horses, substitute } = cards[answer.openRace - 1];
    const texts = [...args.slice(2, 9), ...horses.map((h) => h.agf), ...answer.rows.map((row) => row.share)];
    for (const row of answer.rows) {
      if (row.agf !== horses[row.horse - 1].agf) return `row ${row.horse} shows '${row.agf}'`;
      const wrong = "report" in row && quoted(row.report, texts);
      if (wrong) return wrong;
    }
    // Both sums whole: the counts of the rows with figures add up to the total.
    const counts = answer.rows.filter((row) => "winningCount" in row).map((row) => BigInt(row.winningCount.split(" ")[0]));
    if (`${counts.reduce((a, b) => a + b, 0n)} adet` !== answer.winningCountSum) return `the count sum is ${answer.winningCountSum}`;
    const shares = answer.problems.length === 0 ? sharesByTheRule(horses, substitute, args.at(-2)) : undefined;
    if (shares) {
      const rows = new Map(answer.rows.map((row) => [row.horse, row.share]));
      if (rows.size !== shares.size) return `${rows.size} rows where the rule gives ${shares.size}`;
      for (const [horse, share] of shares) {
        if (rows.get(horse) !== share && !(rows.get(horse) === "" && "report" in answer.rows.find((row) => row.horse === horse)))
          return `horse ${horse}'s share is '${rows.get(horse)}', the rule gives '${share}'`;
      }
      // The marked rows: those whose share reads what the open leg's field reads.
      const race = args[2 + answer.openRace - 1];
      const sep = args.at(-2);
      const plain = new RegExp(`^\\d+(${sep === "." ? "\\." : sep}\\d+)?$`);
      if (plain.test(race)) {
        const read = (text) => Number(text.replace(sep, "."));
        const wrong = answer.rows.find((row) => plain.test(row.share) && row.current !== (read(row.share) !== 0 && read(row.share) === read(race)));
        if (wrong) return `row ${wrong.horse} is ${wrong.current ? "" : "not "}marked`;
      }
      // The AGF sum of every horse, scratched ones too, in the general format.
      // (Past 10^15 the general format writes an exponent, which this reading leaves alone.)
      const sum = horses.reduce((total, h) => total + (h.agf === "" ? 0 : Number(h.agf.replace(args.at(-2), "."))), 0);
      const shown = String(Number(sum.toPrecision(15))).replace(".", args.at(-2));
      if (sum < 1e15 && answer.agfSum !== shown) return `the AGF sum is ${answer.agfSum}, the card's is ${shown}`;
    }
  }
  if (call === "willPays" && answer.outcome === "result" && answer.problems.length > 0 && answer.rows.length > 0)
    return "rows beside the card's problems";
  if (call === "pairPays" && answer.outcome === "result") {
    // One cell for each pair of running horses, none beside a problem; each
    // leg's shares as the rule gives them.
    if (answer.problems.length > 0 && answer.cells.length > 0) return "cells beside the card's problems";
    if (answer.problems.length === 0 &&
        (answer.cells.length !== answer.rows.length || answer.cells.some((row) => row.length !== answer.columns.length)))
      return "the cells are not rows by columns";
    const sep = args.at(-2);
    const [first, second] = [cards[answer.firstRace - 1], cards[answer.secondRace - 1]];
    for (const [leg, { horses: card, substitute }] of [[answer.rows, first], [answer.columns, second]]) {
      const shares = answer.problems.length === 0 ? sharesByTheRule(card, substitute, sep) : undefined;
      if (shares && (leg.length !== shares.size || leg.some((h) => shares.get(h.horse) !== h.share && h.share !== "")))
        return `a leg's shares are ${JSON.stringify(leg)}, the rule gives ${JSON.stringify([...shares])}`;
    }
    const texts = [...args.slice(3, 10), ...first.horses.map((h) => h.agf), ...second.horses.map((h) => h.agf)];
    for (const cell of answer.cells.flat()) {
      const wrong = "report" in cell && quoted(cell.report, texts);
      if (wrong) return wrong;
    }
  }
  if (call === "ticket" && answer.outcome !== undefined && answer.races !== undefined) {
    // The legs rise, each with the card asked for in its place, and the
    // combinations are the product of their marks.
    if (answer.races.some((race, i) => i > 0 && race <= answer.races[i - 1])) return `the legs ${answer.races} do not rise`;
    const product = answer.races.reduce((total, race) => total * BigInt(cards[race - 1].horses.filter((h) => h.marked).length), 1n);
    if (answer.combinations !== String(product)) return `${answer.combinations} combinations where the marks make ${product}`;
    if (answer.problems.length > 0 && answer.outcome !== "none") return "figures beside the ticket's problems";
    if (answer.outcome === "result" && answer.lowest) {
      const [low, mid, high] = [answer.lowest, answer.median, answer.highest].map((o) => BigInt(o.returnKurus));
      if (!(low <= mid && mid <= high)) return `returns ${low}, ${mid}, ${high} kuruş out of order`;
      // On the rule's scale a return is whole lira; on the real results' an estimate with its range around it.
      for (const o of [answer.lowest, answer.median, answer.highest]) {
        if (!answer.realResults && o.return !== `${BigInt(o.returnKurus) / 100n} tl`) return `the return ${o.return} is not ${o.returnKurus} kuruş`;
        if (answer.realResults && !(o.today.low <= o.today.kurus && o.today.kurus <= o.today.high)) return `the range around ${o.today.kurus}`;
      }
      // The chart's ranges meet end to end and hold the lowest and the highest.
      if (answer.bins.some((bin, i) => i > 0 && bin.fromTenths !== answer.bins[i - 1].toTenths)) return "the chart's ranges do not meet";
      if (BigInt(answer.bins[0].fromTenths) * 10n > low || BigInt(answer.bins.at(-1).toTenths) * 10n <= high)
        return "the chart's ranges leave out a return";
      // The bars and the reports apart add up to the chance to hit.
      const sum = answer.bins.reduce((t, bin) => t + bin.value, 0) + answer.apart.reduce((t, a) => t + a.value, 0);
      if (Math.abs(sum - answer.chance.value) > 1e-9 * Math.max(1, answer.chance.value)) return `the bars add up to ${sum}, the chance is ${answer.chance.value}`;
    }
  }
  if (call === "complete" && answer !== null) {
    // The typed part stays as typed and the rest, selected, starts right after it.
    if (answer.text.slice(0, answer.restStart) !== args[0]) return `the typed part is not '${args[0]}'`;
  }
  if (call === "spreadTable" && answer.table) {
    // Each leg's column holds its cells' texts from the first line with a digit, in order.
    const lines = args[0].replace(/\r?\n$/, "").split("\n").map((line) => line.replace(/\r$/, "").split("\t"));
    const first = lines.findIndex((cells) => cells.some((cell) => /^[0-9,.+-]*[0-9][0-9,.+-]*$/.test(cell.trim())));
    const room = Math.min(Math.max(25 - args[1], 0), 24);
    for (const [c, column] of answer.columns.entries()) {
      if (c >= args[2] || column.length > room) return `column ${c} reaches past the legs or the horses`;
      const wrong = column.findIndex((text, row) => !(lines[first + row]?.[c] ?? "").trim().startsWith(text));
      if (wrong >= 0) return `column ${c}'s horse ${wrong} holds '${column[wrong]}'`;
    }
  }
  if (call === "spreadPaste") {
    const pieces = args[0].split(/[\s\u00a0\u202f]+/u).filter((p) => p !== "");
    if (answer.spread && pieces.slice(0, answer.texts.length).some((p, i) => !p.startsWith(answer.texts[i])))
      return "a horse's text is not its piece";
    // As many pieces as there are horses from the first on are taken, the rest counted whole, and the notice says both.
    const room = Math.min(Math.max(25 - args[1], 0), 24);
    const taken = answer.spread ? Math.min(pieces.length, room) : 0;
    if (answer.spread && (answer.texts.length !== taken || answer.dropped !== pieces.length - taken))
      return `${answer.texts.length} taken and ${answer.dropped} dropped of ${pieces.length} pieces from horse ${args[1]}`;
    const notice = `${answer.texts.length} atın AGF'si yazıldı.` +
      (answer.dropped ? ` ${answer.dropped} değer 24 ata sığmadı, alınmadı.` : "");
    if (answer.notice !== notice) return `the notice says '${answer.notice}'`;
  }
  return null;
}
for await (const line of createInterface({ input: writer.stdout })) {
  const { call, args, cards, rules, answer } = JSON.parse(line);
  const got = calls[call](args, cards, rules);
  const outcome = (text) => {
    try {
      return JSON.parse(text).outcome;
    } catch {
      return "(no JSON)";
    }
  };
  const kind = ["calculate", "willPays", "pairPays", "ticket"].includes(call) ? `${call} ${outcome(got)}` : call;
  tally[kind] = (tally[kind] ?? 0) + 1;
  ++cases;
  if (got !== answer && ++differences <= 10) console.error(`${call}(${JSON.stringify(args)}):\n  native ${answer}\n  wasm   ${got}`);
  // Both sides run the same bindings, so a fault there would match itself:
  // each answer is also checked on its own.
  const wrong = call === "mayType" ? null : selfCheck(call, args, got, cards);
  if (wrong && ++faults <= 10) console.error(`${call}(${JSON.stringify(args)}): ${wrong}\n  answer ${got}`);
}
const status = await new Promise((resolve) => writer.on("close", resolve));
console.log(`${cases} calls compared (${Object.entries(tally).map(([k, v]) => `${k}: ${v}`).join(", ")}), ${differences} differences, ` +
  `${faults} answers against the rules`);
if (status !== 0 || cases !== Number(count) || differences !== 0 || faults !== 0) process.exit(1);
