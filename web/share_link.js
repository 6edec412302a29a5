// SPDX-License-Identifier: MIT
// The link that opens the page's card and ticket on any device: the state
// lives in the address after "#", compact (the cards of the races typed
// into, each horse to its last with something in it), with nothing sent
// anywhere. A link is outside input: it is read whole or not at all,
// through the same check as the state the page keeps.
import { VERSION, validState } from "./saved_form.js";

export const LINK_MARK = "#kupon=";
const LINK_VERSION = 1;
// Six legs of 24 horses, every field full, come to about 6000 characters.
const MOST_CHARACTERS = 12000;

const toBase64Url = (bytes) => btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join("")).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
const fromBase64Url = (text) => Uint8Array.from(atob(text.replace(/-/g, "+").replace(/_/g, "/")), (c) => c.charCodeAt(0));

const emptyHorse = (h) => h.agf === "" && !h.scratched && h.ekuri === 0 && !h.marked && h.rule === 0;

// The page's state (as it keeps it) as a link's address part.
export function linkOf(state) {
  const cards = [];
  state.cards.forEach((card, i) => {
    let last = card.horses.length;
    while (last > 0 && emptyHorse(card.horses[last - 1])) last -= 1;
    if (last === 0 && card.substitute === 0) return;
    cards.push([i + 1, card.substitute, card.horses.slice(0, last).map((h) => [h.agf, h.scratched ? 1 : 0, h.ekuri, h.marked ? 1 : 0, h.rule])]);
  });
  const compact = {
    v: LINK_VERSION, f: [state.pool, state.races, state.amount, state.hippodrome, state.poolDivisor], l: [state.legCount, state.chosen, state.tab],
    t: [state.unitPrice, state.misli, state.budget, state.aim], c: cards,
  };
  return LINK_MARK + toBase64Url(new TextEncoder().encode(JSON.stringify(compact)));
}

const isArray = (value, length) => Array.isArray(value) && (length === undefined || value.length === length);
const isFlag = (value) => value === 0 || value === 1;

// The state a link carries: { state } when it is whole and sound, { error }
// (the rules' text name of why not) when it is not, null when the address
// holds no link.
export function readLink(hash, maxHorses, maxEkuris) {
  if (!hash.startsWith(LINK_MARK)) return null;
  const payload = hash.slice(LINK_MARK.length);
  if (payload.length > MOST_CHARACTERS) return { error: "linkTooLong" };
  let compact;
  try {
    compact = JSON.parse(new TextDecoder("utf-8", { fatal: true }).decode(fromBase64Url(payload)));
  } catch {
    return { error: "linkUnreadable" };
  }
  if (compact === null || typeof compact !== "object" || Array.isArray(compact)) return { error: "linkUnreadable" };
  if (compact.v !== LINK_VERSION) return { error: "linkOtherVersion" };
  const { f, l, t, c } = compact;
  if (!isArray(f, 5) || !isArray(l, 3) || !isArray(t, 4) || !isArray(c) || c.length > 6) return { error: "linkInvalid" };
  const cards = Array.from({ length: 6 }, () => ({
    substitute: 0, horses: Array.from({ length: maxHorses }, () => ({ agf: "", scratched: false, ekuri: 0, marked: false, rule: 0 })),
  }));
  const seen = new Set();
  for (const card of c) {
    if (!isArray(card, 3) || !Number.isInteger(card[0]) || card[0] < 1 || card[0] > 6 || seen.has(card[0]) || !isArray(card[2]) ||
      card[2].length > maxHorses) return { error: "linkInvalid" };
    seen.add(card[0]);
    const into = cards[card[0] - 1];
    into.substitute = card[1];
    for (const [i, horse] of card[2].entries()) {
      if (!isArray(horse, 5) || !isFlag(horse[1]) || !isFlag(horse[3])) return { error: "linkInvalid" };
      into.horses[i] = { agf: horse[0], scratched: horse[1] === 1, ekuri: horse[2], marked: horse[3] === 1, rule: horse[4] };
    }
  }
  const state = {
    version: VERSION, pool: f[0], races: f[1], amount: f[2], hippodrome: f[3], poolDivisor: f[4], legCount: l[0], chosen: l[1], tab: l[2],
    cards, unitPrice: t[0], misli: t[1], budget: t[2], aim: t[3],
  };
  return validState(state, maxHorses, maxEkuris) ? { state } : { error: "linkInvalid" };
}
