// SPDX-License-Identifier: MIT
// What the bettor typed, kept in the browser's storage so that a reload (a
// phone discarding a background tab, a closed tab opened again) loses
// nothing. A state from another version of the page, or a damaged one, is
// ignored: the page then starts as new.
const KEY = "altili-ne-verir.form";
const VERSION = 1;  // a state without two legs' fields reads as one leg to run

const isText = (value) => typeof value === "string" && value.length <= 64;
const isWhole = (value, lo, hi) => Number.isInteger(value) && value >= lo && value <= hi;

const isCard = (card, maxHorses, maxEkuris) => card !== null && typeof card === "object" &&
  isWhole(card.substitute, 0, maxHorses) && Array.isArray(card.horses) && card.horses.length === maxHorses &&
  card.horses.every((h) => h !== null && typeof h === "object" && isText(h.agf) && typeof h.scratched === "boolean" &&
    isWhole(h.ekuri, 0, maxEkuris));

function valid(state, maxHorses, maxEkuris) {
  return state !== null && typeof state === "object" && state.version === VERSION &&
    isWhole(state.pool, -1, 3) && Array.isArray(state.races) && state.races.length === 6 && state.races.every(isText) &&
    isText(state.amount) && isText(state.hippodrome) && isWhole(state.poolDivisor, 0, 1000) &&
    isWhole(state.openRace, 0, 6) && isCard(state, maxHorses, maxEkuris) &&
    (state.legCount === undefined || isWhole(state.legCount, 1, 2)) &&
    (state.openRaces === undefined || (Array.isArray(state.openRaces) && state.openRaces.length === 2 &&
      state.openRaces.every((race) => isWhole(race, 0, 6)))) &&
    (state.second === undefined || isCard(state.second, maxHorses, maxEkuris));
}

export class SavedForm {
  constructor({ maxHorses, maxEkuris, storage = SavedForm.storage() }) {
    Object.assign(this, { maxHorses, maxEkuris, storage });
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
      return valid(state, this.maxHorses, this.maxEkuris) ? state : null;
    } catch {
      return null;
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
