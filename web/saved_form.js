// SPDX-License-Identifier: MIT
// What the bettor typed, kept in the browser's storage so that a reload (a
// phone discarding a background tab, a closed tab opened again) loses
// nothing. A state from another version of the page, or a damaged one, is
// ignored: the page then starts as new. The versions before this one are
// taken up: the first kept one or two open legs' cards, read into the cards
// of their races; the second had no budget, and no horse a banko or hariç.
// A link's state is outside input, checked as strictly (validState).
const KEY = "altili-ne-verir.form";
export const VERSION = 3;
// Whether the horse tables were open: how the bettor likes the page, kept
// apart from what was typed, so that "Temizle" leaves it.
const OPEN_KEY = "altili-ne-verir.tables";
// The scale the tables and the ticket show their payouts on, kept the same way.
const SCALE_KEY = "altili-ne-verir.scale";
const SCALES = ["real", "rule"];

const isText = (value) => typeof value === "string" && value.length <= 64;
const isWhole = (value, lo, hi) => Number.isInteger(value) && value >= lo && value <= hi;
const isObject = (value) => value !== null && typeof value === "object";
const isRaces = (races) => Array.isArray(races) && races.length <= 6 && races.every((race) => isWhole(race, 1, 6));

// A horse as the first version kept it, with the ticket's mark too (the
// second), and with the budget's banko or hariç (this one: rule 0, 1 or 2).
const isHorse = (h, maxEkuris, version) => isObject(h) && isText(h.agf) && typeof h.scratched === "boolean" && isWhole(h.ekuri, 0, maxEkuris) &&
  (version < 2 || typeof h.marked === "boolean") && (version < 3 || isWhole(h.rule, 0, 2));
const isCard = (card, maxHorses, maxEkuris, version = VERSION) => isObject(card) && isWhole(card.substitute, 0, maxHorses) &&
  Array.isArray(card.horses) && card.horses.length === maxHorses && card.horses.every((h) => isHorse(h, maxEkuris, version));

const isForm = (state) => isWhole(state.pool, -1, 3) && Array.isArray(state.races) && state.races.length === 6 && state.races.every(isText) &&
  isText(state.amount) && isText(state.hippodrome) && isWhole(state.poolDivisor, 0, 1000);

function valid(state, maxHorses, maxEkuris, version = VERSION) {
  return isObject(state) && state.version === version && isForm(state) && isWhole(state.legCount, 1, 6) && Array.isArray(state.chosen) && state.chosen.length <= 6 &&
    state.chosen.every((races) => races === null || isRaces(races)) && isWhole(state.tab, 0, 6) &&
    Array.isArray(state.cards) && state.cards.length === 6 && state.cards.every((card) => isCard(card, maxHorses, maxEkuris, version)) &&
    isText(state.unitPrice) && isText(state.misli) && (version < 3 || (isText(state.budget) && isWhole(state.aim, 0, 1)));
}

// A state of this version, every part checked.
export const validState = (state, maxHorses, maxEkuris) => valid(state, maxHorses, maxEkuris);

// The second version's state with no horse a banko or hariç, and no budget.
const fromSecond = (state) => ({
  ...state, version: VERSION, budget: "", aim: 0,
  cards: state.cards.map((card) => ({ substitute: card.substitute, horses: card.horses.map((h) => ({ ...h, rule: 0 })) })),
});

function validFirst(state, maxHorses, maxEkuris) {
  return isObject(state) && state.version === 1 && isForm(state) && isWhole(state.openRace, 0, 6) &&
    isCard(state, maxHorses, maxEkuris, 1) && (state.legCount === undefined || isWhole(state.legCount, 1, 2)) &&
    (state.openRaces === undefined || (Array.isArray(state.openRaces) && state.openRaces.length === 2 &&
      state.openRaces.every((race) => isWhole(race, 0, 6)))) &&
    (state.second === undefined || isCard(state.second, maxHorses, maxEkuris, 1));
}

export class SavedForm {
  // legsOf(pool): the races of a pool's legs.
  constructor({ maxHorses, maxEkuris, legsOf, storage = SavedForm.storage() }) {
    Object.assign(this, { maxHorses, maxEkuris, legsOf, storage });
  }

  // The browser's storage, or none where it is refused (a private mode, a policy).
  static storage() {
    try {
      return globalThis.localStorage ?? null;
    } catch {
      return null;
    }
  }

  load() {
    try {
      const state = JSON.parse(this.storage?.getItem(KEY) ?? "null");
      if (valid(state, this.maxHorses, this.maxEkuris)) return state;
      if (valid(state, this.maxHorses, this.maxEkuris, 2)) return fromSecond(state);
      return validFirst(state, this.maxHorses, this.maxEkuris) ? this.fromFirst(state) : null;
    } catch {
      return null;
    }
  }

  // The first version's cards on the races they were open for: the first on
  // the open leg (or the first of the two), the second on the other of the two.
  fromFirst(state) {
    const legs = state.pool >= 0 ? this.legsOf(state.pool) : [1, 2, 3, 4, 5, 6];
    const [a, b] = state.openRaces ?? [0, 0];
    const pair = legs.includes(a) && legs.includes(b) && a < b ? [a, b] : legs.slice(-2);
    const single = legs.includes(state.openRace) ? state.openRace : legs.at(-1);
    const two = state.legCount === 2;
    const empty = () => ({
      substitute: 0, horses: Array.from({ length: this.maxHorses }, () => ({ agf: "", scratched: false, ekuri: 0, marked: false, rule: 0 })),
    });
    const cards = Array.from({ length: 6 }, empty);
    const place = (race, card) => {
      cards[race - 1] = { substitute: card.substitute, horses: card.horses.map((h) => ({ ...h, marked: false, rule: 0 })) };
    };
    if (state.second && pair[1] !== (two ? pair[0] : single)) place(pair[1], state.second);
    place(two ? pair[0] : single, state);
    // The tables were on show then: where a card was typed into, they open.
    if (cards.some((card) => card.horses.some((h) => h.agf !== ""))) this.saveOpen(true);
    return {
      version: VERSION, pool: state.pool, races: state.races, amount: state.amount, hippodrome: state.hippodrome, poolDivisor: state.poolDivisor,
      legCount: two ? 2 : 1, chosen: [[single], pair], tab: 0, cards, unitPrice: "", misli: "1", budget: "", aim: 0,
    };
  }

  loadOpen() {
    try {
      return this.storage?.getItem(OPEN_KEY) === "true";
    } catch {
      return false;
    }
  }

  saveOpen(open) {
    try {
      this.storage?.setItem(OPEN_KEY, String(open));
    } catch {
      // Refused: the tables start closed next time.
    }
  }

  // "real" (the estimate from real results, the default) or "rule".
  loadScale() {
    try {
      const scale = this.storage?.getItem(SCALE_KEY);
      return SCALES.includes(scale) ? scale : SCALES[0];
    } catch {
      return SCALES[0];
    }
  }

  saveScale(scale) {
    try {
      this.storage?.setItem(SCALE_KEY, scale);
    } catch {
      // Refused: the default scale next time.
    }
  }

  save(state) {
    try {
      this.storage?.setItem(KEY, JSON.stringify({ version: VERSION, ...state }));
    } catch {
      // Full or refused: the page works on, as it did before anything was kept.
    }
  }

  forget() {
    try {
      this.storage?.removeItem(KEY);
    } catch {
      // Nothing kept.
    }
  }
}
