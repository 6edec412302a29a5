// SPDX-License-Identifier: MIT
// What each horse of the leg still to run would pay: per horse an AGF field,
// a scratched box and an eküri chooser, the leg's substitute, and a table
// with a row per running horse, each row the core's "Hesapla" with that
// horse's winning share in the open leg. The table follows every change, so it is always
// current when anyone reaches it; it is not a live region, because a screen
// reader reading a whole table at each keystroke would drown the typing.
// Only a paste, which changes many fields at once, is announced.
import { RACE } from "./core.js";
import { guardTyping } from "./entry_fields.js";

const part = (id) => document.getElementById(id);

export class WillPays {
  // read() gives the form's state: { pool, races, amount, hippodrome, poolDivisor };
  // changed() is told after every refresh, so that what was typed is kept.
  constructor({ rules, core, separator, read, changed = () => {} }) {
    Object.assign(this, { rules, core, separator, read, changed });
    this.openRace = 0;  // the leg last chosen to be open, kept across pools; 0: the pool's last
    this.shown = null;  // the answer on show, so an unchanged table is not rebuilt
    this.shownPool = null;

    this.select = part("openLeg");
    this.notice = part("pasteNotice");
    this.message = part("willPaysMessage");
    this.problems = part("cardProblems");
    this.substitute = part("substitute");
    this.region = part("willPaysRegion");
    this.body = part("willPaysTable").tBodies[0];

    // The fields come drawn with the page, read-only until checked here.
    this.fields = [...part("horseFields").querySelectorAll("input[inputmode]")];
    this.fields.forEach((field, index) => {
      guardTyping(field, RACE, core, separator);
      field.addEventListener("paste", (event) => this.paste(event, index + 1));
      field.addEventListener("input", () => {
        this.notice.textContent = "";
      });
      field.readOnly = false;
    });
    const horses = part("horseFields");
    this.scratched = [...horses.querySelectorAll("input[type=checkbox]")];
    this.ekuris = [...horses.querySelectorAll("select")];
    for (const control of [...this.scratched, ...this.ekuris, this.substitute]) {
      control.disabled = false;
      control.addEventListener("change", () => this.refresh());
    }
    // The chooser's input event reaches the page's own listener too, first:
    // whichever comes, the table reads the chooser.
    this.select.addEventListener("change", () => this.refresh());
  }

  // A column or a line of numbers fills this horse's field and the next ones.
  paste(event, horse) {
    const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    const spread = this.core.spreadPaste(text, horse);
    if (!spread.spread) return;  // one number: pasted as usual
    event.preventDefault();
    spread.texts.forEach((agf, i) => {
      this.fields[horse - 1 + i].value = agf;
    });
    this.notice.textContent = spread.notice;
    this.refresh();
  }

  // The horses as the race card has them, for the core and for keeping.
  get card() {
    return {
      substitute: Number(this.substitute.value),
      horses: this.fields.map((field, i) => ({ agf: field.value, scratched: this.scratched[i].checked, ekuri: Number(this.ekuris[i].value) })),
    };
  }

  set card({ substitute, horses }) {
    horses.slice(0, this.fields.length).forEach(({ agf, scratched, ekuri }, i) => {
      this.fields[i].value = agf;
      this.scratched[i].checked = scratched;
      this.ekuris[i].value = String(ekuri);
    });
    this.substitute.value = String(substitute);
  }

  refresh() {
    const { pool, races, amount, hippodrome, poolDivisor } = this.read();
    if (this.select.options.length > 0) this.openRace = Number(this.select.value);
    const { substitute, horses } = this.card;
    const answer = this.core.willPays(pool, this.openRace, substitute, races, amount, hippodrome, poolDivisor, this.separator, horses);
    this.showLegs(pool, answer.openRace);
    // A scratched horse's field reads as struck out.
    horses.forEach((horse, i) => this.fields[i].parentElement.classList.toggle("scratched", horse.scratched));
    this.changed();
    const key = JSON.stringify(answer);
    if (key === this.shown) return;
    this.shown = key;

    if (answer.defaultChoice !== undefined) this.substitute.options[0].textContent = answer.defaultChoice;
    const problems = answer.problems ?? [];
    // Only a changed list is written, so a screen reader hears a line once.
    if (this.problems.dataset.lines !== JSON.stringify(problems)) {
      this.problems.dataset.lines = JSON.stringify(problems);
      this.problems.replaceChildren(...problems.map((line) => Object.assign(document.createElement("p"), { textContent: line })));
    }
    const rows = answer.outcome === "result" ? answer.rows : [];
    this.message.textContent =
      answer.outcome === "result" ? (rows.length || problems.length ? "" : this.rules.willPays.texts.noHorse) : answer.message;
    this.message.hidden = this.message.textContent === "";
    this.region.hidden = rows.length === 0;
    if (rows.length === 0) return;

    part("willPaysCaption").textContent = `${this.rules.willPays.texts.title}: ${this.rules.willPays.raceLabels[answer.openRace - 1]}`;
    this.body.replaceChildren(...rows.map((row) => this.rowOf(row, answer.spokenCurrentRowNote)));
    part("agfSum").textContent = answer.agfSum;
    part("countSum").textContent = answer.winningCountSum;
    const note = part("currentRowNote");
    note.hidden = !rows.some((row) => row.current);
    note.lastElementChild.textContent = answer.currentRowNote;
  }

  // spokenNote: why a row is marked, as a synthesizer should say it ("altıncı koşu", not "6.koşu").
  rowOf(row, spokenNote) {
    const tr = document.createElement("tr");
    const horse = document.createElement("th");
    horse.scope = "row";
    horse.textContent = String(row.horse);
    if (row.current) {
      tr.className = "current";
      const mark = document.createElement("span");
      mark.className = "mark";
      mark.textContent = " ►";
      horse.append(mark);
      // Heard as "3, altıncı koşu alanındaki AGF", not as the arrow's name.
      horse.setAttribute("aria-label", `${row.horse}, ${spokenNote}`);
    }
    const cell = (text, className) => {
      const td = document.createElement("td");
      td.textContent = text;
      if (className) td.className = className;
      return td;
    };
    // A share that is more than the horse's own AGF says why.
    const share = cell(row.share || row.agf);
    if (row.note) {
      share.className = "pooled";
      share.append(Object.assign(document.createElement("span"), { className: "share-note", textContent: ` (${row.note})` }));
    }
    tr.append(horse, share);
    if ("report" in row) {
      const report = cell(row.report, "report");
      report.colSpan = 2;
      tr.append(report);
    } else {
      tr.append(cell(row.winningCount, "value"), cell(row.payout, "value"));
    }
    return tr;
  }

  // The open leg's chooser lists the chosen pool's legs.
  showLegs(pool, openRace) {
    if (pool !== this.shownPool) {
      this.shownPool = pool;
      const legs = pool >= 0 ? this.rules.pools[pool].legs : [];
      this.select.replaceChildren(...legs.map((race) => new Option(this.rules.willPays.raceLabels[race - 1], String(race))));
      this.select.disabled = legs.length === 0;
    }
    if (pool >= 0) this.select.value = String(openRace);
  }
}
