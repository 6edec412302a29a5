// SPDX-License-Identifier: MIT
// The real results the estimate learns from: the project's table, written
// into the page when it was built, and the official result files the user
// added, kept in the browser's storage apart from the form (so "Temizle"
// leaves them, and a reload or another tab of the page finds them) and
// learned from at once. What a file holds, and every figure, is the core's.
import { SavedForm } from "./saved_form.js";

const KEY = "altili-ne-verir.results";
const VERSION = 1;
// A day's file brings a few kilobytes; storage holds far more than a season of them.
const MOST_FILES = 1000;
const MOST_TEXT = 200000;

const isText = (value, most) => typeof value === "string" && value.length <= most;
const isFile = (file) => file !== null && typeof file === "object" && isText(file.summary, 2000) && isText(file.removed, 2000) &&
  isText(file.table, MOST_TEXT);

export class RealResults {
  // ownTable: the project's table (CSV); model: what the core learned from
  // it when the page was built, taken at start while nothing is added (the
  // table itself is read only once its pools are needed); notKept: the line
  // for storage refused; changed(): after a file is added or removed, here
  // or in another tab.
  constructor({ core, ownTable, model = "", notKept, storage = SavedForm.storage(), changed = () => {} }) {
    Object.assign(this, { core, ownTable, notKept, storage, changed });
    this.files = this.load();
    this.learned = this.files.length === 0 && model ? this.core.useModel(model) : null;
    if (!this.learned) this.learn();
    globalThis.addEventListener?.("storage", (event) => {
      if (event.key !== KEY) return;
      this.files = this.load();
      this.learn();
      this.changed();
    });
  }

  // The files kept; a damaged list, or one of another version, is passed over.
  load() {
    try {
      const kept = JSON.parse(this.storage?.getItem(KEY) ?? "null");
      if (kept?.version !== VERSION || !Array.isArray(kept.files) || kept.files.length > MOST_FILES) return [];
      return kept.files.filter(isFile);
    } catch {
      return [];
    }
  }

  // False when the browser refuses to keep them.
  save() {
    try {
      this.storage?.setItem(KEY, JSON.stringify({ version: VERSION, files: this.files }));
      return this.storage !== null;
    } catch {
      return false;
    }
  }

  learn() {
    this.learned = this.core.learn(this.ownTable, this.files.map((file) => file.table).join(""));
  }

  // The pools themselves, for the picture and for telling a file's new pools from known ones.
  withPools() {
    if (this.learned?.kept) this.learn();
  }

  // What the estimate for a pool rests on, or the line that says there is none.
  basis(pool) {
    return this.learned.fits[pool]?.basisText ?? this.learned.none;
  }

  // An official result file's bytes (a Uint8Array), named by where they came
  // from: its new pools are kept and learned from. Returns the lines that say
  // what it took and what was wrong with it.
  add(bytes, source) {
    this.withPools();
    const read = this.core.readResultFile(bytes, source);
    const lines = [read.summary, ...(read.isResultFile ? read.lines : [])].filter(Boolean);
    if (read.table) {
      this.files.push({ summary: read.summary, removed: read.removed, table: read.table });
      if (!this.save()) lines.push(this.notKept);
      this.learn();
      this.changed();
    }
    return lines;
  }

  // Returns the line that says what went.
  remove(index) {
    const [gone] = this.files.splice(index, 1);
    if (!gone) return "";
    this.save();
    this.learn();
    this.changed();
    return gone.removed;
  }
}
