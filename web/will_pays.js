// SPDX-License-Identifier: MIT
// What each horse of the leg still to run would pay, or with two legs to run
// what each pair of winners would pay. Per horse of an open leg an AGF field,
// a scratched box and an eküri chooser, and the leg's substitute; below, a
// table with a row per running horse (each row the core's "Hesapla" with
// that horse's winning share), or a matrix of the first leg's horses by the
// second's. The tables follow every change, so they are always current when
// anyone reaches them; they are not live regions, because a screen reader
// reading a whole table at each keystroke would drown the typing. Only a
// paste, which changes many fields at once, is announced.
import { RACE } from "./core.js";
import { guardTyping } from "./entry_fields.js";

const part = (id) => document.getElementById(id);

// Seen, not heard: a screen reader hears the text beside it instead.
const shown = (text) => {
  const span = document.createElement("span");
  span.textContent = text;
  span.setAttribute("aria-hidden", "true");
  return span;
};

const element = (tag, props = {}, ...children) => {
  const made = Object.assign(document.createElement(tag), props);
  made.append(...children);
  return made;
};

// A table's row or column header: its horse's number (its share, its mark)
// seen, its name heard. The name is text of the header, not a label: Orca's
// browse mode reads a header's text and passes a label over.
const header = (scope, horse, name, { share, mark, className = "" } = {}) => {
  const th = element("th", { scope, className }, shown(String(horse)));
  if (share !== undefined) th.append(Object.assign(shown(share), { className: "share" }));
  if (mark) th.append(Object.assign(shown(mark), { className: "mark" }));
  th.append(element("span", { className: "sr-only", textContent: name }));
  return th;
};

// One open leg's race card: its horses' controls (ids horse3, scratched3,
// ekuri3; the second leg's horseB3 ...) and its substitute. The first leg's
// are drawn with the page, the second's come out of their template here.
class LegCard {
  constructor({ tag, core, separator, notice, refresh }) {
    Object.assign(this, { core, notice, refresh });
    this.group = part(tag ? "secondLeg" : "firstLeg");
    this.legend = this.group.querySelector("legend");
    const horses = part(`horseFields${tag}`);
    const template = horses.querySelector("template");
    template?.replaceWith(template.content);
    this.fields = [...horses.querySelectorAll("input[inputmode]")];
    this.scratched = [...horses.querySelectorAll("input[type=checkbox]")];
    this.ekuris = [...horses.querySelectorAll("select")];
    this.substitute = part(`substitute${tag}`);
    // Read-only or disabled until checked here.
    this.fields.forEach((field, index) => {
      guardTyping(field, RACE, core, separator);
      field.addEventListener("paste", (event) => this.paste(event, index + 1));
      field.addEventListener("input", () => {
        notice.textContent = "";
      });
      field.readOnly = false;
    });
    for (const control of [...this.scratched, ...this.ekuris, this.substitute]) {
      control.disabled = false;
      control.addEventListener("change", () => refresh());
    }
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

  // The group is named by its leg; a scratched horse's field reads as struck out.
  show(title, defaultChoice) {
    this.legend.textContent = title;
    this.fields.forEach((field, i) => field.parentElement.classList.toggle("scratched", this.scratched[i].checked));
    if (defaultChoice !== undefined) this.substitute.options[0].textContent = defaultChoice;
  }
}

export class WillPays {
  // read() gives the form's state: { pool, races, amount, hippodrome, poolDivisor };
  // changed() is told after every refresh, so that what was typed is kept.
  constructor({ rules, core, separator, read, changed = () => {} }) {
    Object.assign(this, { rules, core, separator, read, changed });
    this.texts = rules.willPays.texts;
    this.openRace = 0;  // the leg last chosen to be open, kept across pools; 0: the pool's last
    this.openRaces = [0, 0];  // the two legs last chosen; 0: the pool's last two
    this.shown = null;  // the answer on show, so an unchanged table is not rebuilt
    this.shownLegs = null;  // the pool and leg count the leg chooser lists

    this.count = part("legCount");
    this.select = part("openLeg");
    this.notice = part("pasteNotice");
    this.message = part("willPaysMessage");
    this.problems = part("cardProblems");
    this.region = part("willPaysRegion");
    this.body = part("willPaysTable").tBodies[0];
    this.pairRegion = part("pairPaysRegion");
    this.pairTable = part("pairPaysTable");
    this.pairNotes = part("pairPaysNotes");

    this.secondGroup = part("secondLeg");

    const refresh = () => this.refresh();
    this.first = this.makeLeg("");
    // The second leg is made when two legs are first open, or one comes back;
    // until then it is kept as a card.
    this.second = null;
    this.secondCard = this.emptyCard();
    this.count.disabled = false;
    this.count.addEventListener("change", refresh);
    // The chooser's input event reaches the page's own listener too, first:
    // whichever comes, the table reads the chooser.
    this.select.addEventListener("change", refresh);
  }

  get twoLegs() {
    return this.count.value === "2";
  }

  // What is kept of the horse table between visits.
  get state() {
    return { legCount: Number(this.count.value), openRace: this.openRace, openRaces: this.openRaces, ...this.first.card, second: this.secondLeg(false) };
  }

  set state({ legCount = 1, openRace = 0, openRaces = [0, 0], substitute, horses, second }) {
    this.count.value = String(legCount);
    Object.assign(this, { openRace, openRaces: [...openRaces] });
    this.first.card = { substitute, horses };
    if (!second) return;
    if (this.second) this.second.card = second;
    else this.secondCard = second;
  }

  makeLeg(tag) {
    return new LegCard({ tag, core: this.core, separator: this.separator, notice: this.notice, refresh: () => this.refresh() });
  }

  // The second leg's card; made into controls when they are to be seen.
  secondLeg(shown) {
    if (shown && !this.second) {
      this.second = this.makeLeg("B");
      this.second.card = this.secondCard;
    }
    return this.second ? this.second.card : this.secondCard;
  }

  emptyCard() {
    return { substitute: 0, horses: this.first.fields.map(() => ({ agf: "", scratched: false, ekuri: 0 })) };
  }

  // Every horse of both legs as new, one leg to run.
  clear() {
    const empty = this.emptyCard();
    this.state = { legCount: 1, openRace: this.openRace, openRaces: this.openRaces, ...empty, second: empty };
  }

  refresh() {
    const { pool, races, amount, hippodrome, poolDivisor } = this.read();
    const two = this.twoLegs;
    this.readLegChooser(two);
    const first = this.first.card;
    const second = this.secondLeg(two);
    const answer = two
      ? this.core.pairPays(pool, ...this.openRaces, first, second, races, amount, hippodrome, poolDivisor, this.separator)
      : this.core.willPays(pool, this.openRace, first.substitute, races, amount, hippodrome, poolDivisor, this.separator, first.horses);
    const opened = two ? [answer.firstRace, answer.secondRace] : [answer.openRace];
    this.showLegs(pool, two, opened);
    this.secondGroup.hidden = !two;
    const title = (race) => (pool >= 0 ? this.rules.willPays.legGroupTitles[race - 1] : this.texts.horseAgfs);
    this.first.show(title(opened[0]), two ? answer.firstDefaultChoice : answer.defaultChoice);
    this.second?.show(two ? title(opened[1]) : this.texts.horseAgfs, answer.secondDefaultChoice);
    this.changed();
    const key = JSON.stringify([two, answer]);
    if (key === this.shown) return;
    this.shown = key;

    const problems = answer.problems ?? [];
    // Only a changed list is written, so a screen reader hears a line once.
    if (this.problems.dataset.lines !== JSON.stringify(problems)) {
      this.problems.dataset.lines = JSON.stringify(problems);
      this.problems.replaceChildren(...problems.map((line) => element("p", { textContent: line })));
    }
    const rows = answer.outcome === "result" ? answer.rows : [];
    this.message.textContent = answer.outcome === "result" ? (rows.length || problems.length ? "" : this.texts.noHorse) : answer.message;
    this.message.hidden = this.message.textContent === "";
    this.region.hidden = two || rows.length === 0;
    this.pairRegion.hidden = !two || rows.length === 0 || answer.columns.length === 0;
    this.pairNotes.hidden = this.pairRegion.hidden;
    if (rows.length === 0) return;
    if (two) this.showPairs(answer);
    else this.showRows(answer);
  }

  showRows(answer) {
    const { rows } = answer;
    part("willPaysCaption").textContent = `${this.texts.title}: ${this.rules.willPays.raceLabels[answer.openRace - 1]}`;
    this.body.replaceChildren(...rows.map((row) => this.rowOf(row, answer.spokenCurrentRowNote)));
    part("agfSum").textContent = answer.agfSum;
    part("countSum").textContent = answer.winningCountSum;
    const note = part("currentRowNote");
    note.hidden = !rows.some((row) => row.current);
    note.lastElementChild.textContent = answer.currentRowNote;
  }

  // spokenNote: why a row is marked, as a synthesizer should say it ("altıncı koşu", not "6.koşu").
  rowOf(row, spokenNote) {
    const tr = element("tr", { className: row.current ? "current" : "" });
    // Heard as "3, altıncı koşu alanındaki AGF", not as the arrow's name.
    const horse = header("row", row.horse, row.current ? `${row.horse}, ${spokenNote}` : String(row.horse), { mark: row.current && " ►" });
    const cell = (text, className = "") => element("td", { textContent: text, className });
    // A share that is more than the horse's own AGF says why.
    const share = cell(row.share || row.agf);
    if (row.note) {
      share.className = "pooled";
      share.append(element("span", { className: "share-note", textContent: ` (${row.note})` }));
    }
    tr.append(horse, share);
    if ("report" in row) {
      tr.append(Object.assign(cell(row.report, "report"), { colSpan: 2 }));
    } else {
      tr.append(cell(row.winningCount, "value"), cell(row.payout, "value"));
    }
    return tr;
  }

  // The matrix: the first leg's horses down the side, the second's across.
  // A header is heard by its leg and number (and why it is marked); a cell
  // shows the payout and is heard with the winning count as well.
  showPairs(answer) {
    const labels = this.rules.willPays.raceLabels;
    part("pairPaysCaption").textContent = `${this.texts.pairTitle}: ${answer.legs}`;
    const pairHeader = (horse, scope, mark) =>
      header(scope, horse.horse, horse.name, { share: horse.share, mark: horse.current && mark, className: horse.current ? "current" : "" });
    const corner = element("td", { className: "corner" }, `${labels[answer.firstRace - 1]} ↓`, element("br"), `${labels[answer.secondRace - 1]} →`);
    this.pairTable.tHead.rows[0].replaceChildren(corner, ...answer.columns.map((column) => pairHeader(column, "col", " ▼")));
    const marked = answer.columns.map((column) => column.current);
    // The cells are written over where the matrix keeps its shape, not made
    // anew: a change typed with 24 horses in each leg rewrites 576 of them.
    const body = this.pairTable.tBodies[0];
    while (body.rows.length > answer.rows.length) body.lastElementChild.remove();
    answer.rows.forEach((row, i) => {
      const tr = body.rows[i] ?? body.appendChild(element("tr"));
      tr.className = row.current ? "current" : "";
      const cells = [pairHeader(row, "row", " ►"), ...answer.cells[i].map((cell, j) => this.cellOf(cell, tr.cells[j + 1], marked[j]))];
      cells.forEach((cell, k) => {
        if (tr.cells[k] !== cell) (tr.cells[k] ? tr.cells[k].replaceWith(cell) : tr.append(cell));
      });
      while (tr.cells.length > cells.length) tr.lastElementChild.remove();
    });
    const [rowNote, columnNote] = this.pairNotes.children;
    rowNote.hidden = !answer.rows.some((row) => row.current);
    rowNote.lastElementChild.textContent = answer.rowNote;
    columnNote.hidden = !marked.some(Boolean);
    columnNote.lastElementChild.textContent = answer.columnNote;
    this.pairNotes.hidden = rowNote.hidden && columnNote.hidden;
  }

  // A cell of the matrix: its payout shown, and heard with the winning count;
  // or the report of why it has no figures. An earlier cell of the same kind
  // is written over.
  cellOf(cell, earlier, marked) {
    let td = earlier;
    if ("report" in cell) {
      if (!td?.classList.contains("report")) td = element("td");
      td.textContent = cell.report;
      td.className = "report";
    } else {
      if (!td?.classList.contains("value")) td = element("td", {}, shown(""), element("span", { className: "sr-only" }));
      td.className = "value";
      if (td.firstChild.textContent !== cell.payout) td.firstChild.textContent = cell.payout;
      if (td.lastChild.textContent !== cell.name) td.lastChild.textContent = cell.name;
    }
    if (marked) td.classList.add("current");
    return td;
  }

  // The leg last chosen, before the chooser is drawn anew.
  readLegChooser(two) {
    if (this.select.options.length === 0 || this.shownLegs?.two !== two) return;
    if (two) this.openRaces = this.select.value.split(",").map(Number);
    else this.openRace = Number(this.select.value);
  }

  // The chooser lists the chosen pool's legs, or with two legs its pairs of legs.
  showLegs(pool, two, opened) {
    if (this.shownLegs?.pool !== pool || this.shownLegs?.two !== two) {
      this.shownLegs = { pool, two };
      const chosen = pool >= 0 ? this.rules.pools[pool] : null;
      const options = !chosen ? []
        : two ? chosen.legPairs.map((pair) => new Option(pair.label, `${pair.first},${pair.second}`))
          : chosen.legs.map((race) => new Option(this.rules.willPays.raceLabels[race - 1], String(race)));
      this.select.replaceChildren(...options);
      this.select.disabled = options.length === 0;
      part("openLegCaption").textContent = two ? this.texts.openLegs : this.texts.openLeg;
    }
    if (pool >= 0) this.select.value = opened.join(",");
  }
}
