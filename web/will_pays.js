// SPDX-License-Identifier: MIT
// What each horse of the leg still to run would pay: one AGF field per horse
// and a table with a row per horse, each row the core's "Hesapla" with that
// horse in the open leg. The table follows every change, so it is always
// current when anyone reaches it; it is not a live region, because a screen
// reader reading a whole table at each keystroke would drown the typing.
// Only a paste, which changes many fields at once, is announced.
import { RACE } from "./core.js";
import { guardTyping } from "./entry_fields.js";

const part = (id) => document.getElementById(id);

export class WillPays {
  // read() gives the form's state: { pool, races, amount, hippodrome, poolDivisor }.
  constructor({ rules, core, separator, read }) {
    Object.assign(this, { rules, core, separator, read });
    this.openRace = 0;  // the leg last chosen to be open, kept across pools; 0: the pool's last
    this.shown = null;  // the answer on show, so an unchanged table is not rebuilt
    this.shownPool = null;

    this.select = part("openLeg");
    this.notice = part("pasteNotice");
    this.message = part("willPaysMessage");
    this.region = part("willPaysRegion");
    this.body = part("willPaysTable").tBodies[0];

    // The fields come drawn with the page, read-only until checked here.
    this.fields = [...part("horseFields").querySelectorAll("input")];
    this.fields.forEach((field, index) => {
      guardTyping(field, RACE, core, separator);
      field.addEventListener("paste", (event) => this.paste(event, index + 1));
      field.addEventListener("input", () => {
        this.notice.textContent = "";
      });
      field.readOnly = false;
    });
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

  refresh() {
    const { pool, races, amount, hippodrome, poolDivisor } = this.read();
    if (this.select.options.length > 0) this.openRace = Number(this.select.value);
    const answer = this.core.willPays(pool, this.openRace, races, amount, hippodrome, poolDivisor, this.separator,
      this.fields.map((field) => field.value));
    this.showLegs(pool, answer.openRace);
    const key = JSON.stringify(answer);
    if (key === this.shown) return;
    this.shown = key;

    const rows = answer.outcome === "result" ? answer.rows : [];
    this.message.textContent = answer.outcome === "result" ? (rows.length ? "" : this.rules.willPays.texts.noHorse) : answer.message;
    this.message.hidden = this.message.textContent === "";
    this.region.hidden = rows.length === 0;
    if (rows.length === 0) return;

    part("willPaysCaption").textContent = `${this.rules.willPays.texts.title}: ${this.rules.willPays.raceLabels[answer.openRace - 1]}`;
    this.body.replaceChildren(...rows.map((row) => this.rowOf(row, answer.currentRowNote)));
    part("agfSum").textContent = answer.agfSum;
    part("countSum").textContent = answer.winningCountSum;
    const note = part("currentRowNote");
    note.hidden = !rows.some((row) => row.current);
    note.lastElementChild.textContent = answer.currentRowNote;
  }

  rowOf(row, currentRowNote) {
    const tr = document.createElement("tr");
    const horse = document.createElement("th");
    horse.scope = "row";
    horse.textContent = String(row.horse);
    if (row.current) {
      tr.className = "current";
      const mark = document.createElement("span");
      mark.className = "mark";
      mark.setAttribute("aria-hidden", "true");
      mark.textContent = " ►";
      const said = document.createElement("span");
      said.className = "sr-only";
      said.textContent = `, ${currentRowNote}`;
      horse.append(mark, said);
    }
    const cell = (text, className) => {
      const td = document.createElement("td");
      td.textContent = text;
      if (className) td.className = className;
      return td;
    };
    tr.append(horse, cell(row.agf));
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
