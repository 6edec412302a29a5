// SPDX-License-Identifier: MIT
// "Hangi at ne verir", opened on demand below the form: the legs still to
// run, each with its race card (one tab per leg when there are several), and
// what they pay: with one leg a table of its horses (each row the core's
// "Hesapla" with that horse's winning share), with two a matrix of pairs, and
// under either, or alone with more, the ticket made of the cards' marks. Its
// parts are made when it is first opened, a card when its leg is first
// shown. The figures follow every change, so they are always current when
// anyone reaches them; they are not live regions, because a screen reader
// reading a whole table at each keystroke would drown the typing. A paste,
// which changes many fields at once, is announced, and so is the ticket's
// cost and chance when a mark changes.
import { BudgetView } from "./budget_view.js";
import { LegCard, element } from "./leg_card.js";
import { TicketView } from "./ticket_view.js";

const part = (id) => document.getElementById(id);

// Seen, not heard: a screen reader hears the text beside it instead.
const shown = (text) => element("span", { textContent: text, "aria-hidden": "true" });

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

export const emptyCard = (maxHorses) => ({
  substitute: 0, horses: Array.from({ length: maxHorses }, () => ({ agf: "", scratched: false, ekuri: 0, marked: false, rule: 0 })),
});

export class WillPays {
  // read() gives the form's state: { pool, races, amount, hippodrome, poolDivisor };
  // changed() is told after every change, so that what was typed is kept;
  // opened(open) when the tables open or close. scale: "real" or "rule", the
  // payouts' scale, and scaled(scale) when another is chosen; basis(pool):
  // what the estimate from real results rests on; link(): the page's link.
  constructor({ rules, core, separator, read, changed = () => {}, opened = () => {}, scale = "real", scaled = () => {}, basis = () => "",
    link = () => "" }) {
    Object.assign(this, { rules, core, separator, read, changed, toldOpen: opened, scale, scaled, basis, link });
    this.texts = rules.willPays.texts;
    this.cards = Array.from({ length: 6 }, () => emptyCard(rules.willPays.maxHorses));
    this.legCount = 1;
    this.chosen = [];  // chosen[k - 1]: the races last chosen to run when k run; none: the pool's last k
    this.tab = 0;  // the race whose card is on show when several legs run; 0: the first
    this.ticketState = { unitPrice: "", misli: "1" };
    this.budgetState = { budget: "", aim: 0 };
    this.legCards = new Map();  // race: its card's controls, once shown
    this.panelOf = new Map();  // race: the panel its card is shown in
    this.shown = null;  // the answers on show, so unchanged tables are not rebuilt
    this.toggle = part("willPaysToggle");
    this.body = part("willPaysBody");
    // Opened before the core came, it is made now.
    this.opened = this.toggle.getAttribute("aria-expanded") === "true";
    this.toggle.onclick = () => this.open(!this.opened);
    if (this.opened) this.build();
  }

  // Opens or closes the tables. Nothing above them moves, and the focus stays
  // on the button that opens them, the next Tab going into them.
  open(opened) {
    this.opened = opened;
    this.toggle.setAttribute("aria-expanded", String(opened));
    this.body.hidden = !opened;
    if (opened && !this.built) this.build();
    this.toldOpen(opened);
    this.refresh();
  }

  // What is kept of the cards and the ticket between visits.
  get state() {
    const ticket = this.ticketView ? this.ticketView.state : this.ticketState;
    const budget = this.budgetView ? this.budgetView.state : this.budgetState;
    return { legCount: this.legCount, chosen: this.chosen, tab: this.tab, cards: this.cards, ...ticket, ...budget };
  }

  set state({ legCount = 1, chosen = [], tab = 0, cards, unitPrice = "", misli = "1", budget = "", aim = 0 }) {
    // The tab kept is the one shown, whatever legs were shown before.
    Object.assign(this, { legCount, chosen: chosen.map((races) => races && [...races]), tab, shownOpen: undefined });
    this.cards = cards ? cards.map((card) => ({ substitute: card.substitute, horses: card.horses.map((h) => ({ ...h })) }))
      : Array.from({ length: 6 }, () => emptyCard(this.rules.willPays.maxHorses));
    this.ticketState = { unitPrice, misli };
    if (this.ticketView) this.ticketView.state = this.ticketState;
    this.budgetState = { budget, aim };
    if (this.budgetView) this.budgetView.state = this.budgetState;
    // Each card made so far shows its race's card anew.
    for (const [race, card] of this.legCards) {
      card.card = this.cards[race - 1];
      card.sync();
    }
  }

  // Every card and the ticket as new, one leg to run.
  clear() {
    this.state = {};
  }

  build() {
    this.built = true;
    const t = this.texts;
    const chooser = (id, caption) => {
      const select = element("select", { id, autocomplete: "off" });
      select.addEventListener("change", () => this.choose());
      return [element("div", {}, element("label", { htmlFor: id, id: `${id}Caption`, className: "caption", textContent: caption }), select), select];
    };
    // The scale of every payout below, named for what it is, with what it rests on.
    const real = this.rules.realResults;
    const scaleChoice = (value, caption) => {
      const radio = element("input", { type: "radio", name: "scale", id: `scale-${value}`, value, autocomplete: "off", checked: this.scale === value });
      radio.addEventListener("change", () => {
        if (!radio.checked) return;
        this.scale = value;
        this.scaled(value);
        this.refresh();
      });
      return element("span", { className: "scale-choice" }, radio, element("label", { htmlFor: radio.id, textContent: caption }));
    };
    this.scaleNote = element("p", { id: "scaleNote", className: "note" });
    const scale = element("fieldset", { className: "scale", id: "scale" }, element("legend", { className: "caption", textContent: real.scaleCaption }),
      scaleChoice("real", real.realScale), scaleChoice("rule", real.ruleScale));
    const [countPart, count] = chooser("legCount", t.legCount);
    const [legsPart, legs] = chooser("openLeg", t.openLeg);
    Object.assign(this, { count, select: legs });
    this.tabs = element("div", { className: "leg-tabs", role: "tablist", id: "legTabs", "aria-label": t.openLegs });
    this.tabs.addEventListener("keydown", (event) => this.tabKey(event));
    this.panels = element("div", { className: "leg-panels" });
    this.notice = element("p", { id: "pasteNotice", role: "status" });
    this.problems = element("div", { id: "cardProblems", role: "status" });
    this.message = element("p", { id: "willPaysMessage" });
    const column = (id, text) => element("th", { scope: "col", id, textContent: text });
    this.table = element("table", { id: "willPaysTable" }, element("caption", { id: "willPaysCaption" }),
      element("thead", {}, element("tr", {}, column("horseColumn", t.horse), column("agfColumn", t.agf), column("countColumn", t.winningCount),
        column("payoutColumn", t.payout))),
      element("tbody"),
      element("tfoot", {}, element("tr", {}, element("th", { scope: "row", id: "totalRow", textContent: t.total }), element("td", { id: "agfSum" }),
        element("td", { id: "countSum" }), element("td"))));
    this.rowNote = element("p", { id: "currentRowNote", className: "note", hidden: true }, shown("► "), element("span"));
    this.region = element("div", { className: "table-wrap", id: "willPaysRegion", role: "region", "aria-labelledby": "willPaysCaption",
      tabIndex: 0, hidden: true }, this.table, this.rowNote);
    this.pairTable = element("table", { id: "pairPaysTable" }, element("caption", { id: "pairPaysCaption" }), element("thead", {}, element("tr")),
      element("tbody"));
    this.pairRegion = element("div", { className: "table-wrap pair-wrap", id: "pairPaysRegion", role: "region",
      "aria-labelledby": "pairPaysCaption", tabIndex: 0, hidden: true }, this.pairTable);
    const note = (mark) => element("span", {}, shown(mark), element("span"));
    this.pairNotes = element("p", { id: "pairPaysNotes", className: "note", hidden: true }, note("► "), " ", note("▼ "));
    this.ticketView = new TicketView({ rules: this.rules, core: this.core, separator: this.separator, changed: () => this.refresh(true) });
    this.ticketView.state = this.ticketState;
    this.budgetView = new BudgetView({
      rules: this.rules, core: this.core, separator: this.separator, build: () => this.budgetAnswer(), written: (what) => this.writtenTicket(what),
      marksNow: () => this.marksNow(), setMarks: (marks) => this.setMarks(marks), link: () => this.link(), changed: () => this.changed(),
    });
    this.budgetView.state = this.budgetState;
    this.body.append(scale, this.scaleNote, element("div", { className: "open-leg" }, countPart, legsPart), this.tabs, this.panels, this.notice, this.problems,
      this.message, this.region, this.pairRegion, this.pairNotes, this.ticketView.section, this.budgetView.section,
      element("p", { id: "sharedWinnerHint", className: "note", textContent: t.sharedWinnerHint }));
  }

  // The ticket for the budget and aim as they stand, over the legs to run; none without a pool.
  budgetAnswer() {
    const { pool, races, amount, hippodrome, poolDivisor } = this.read();
    if (pool < 0) return null;
    const { budget, aim } = this.budgetView.state;
    return this.core.budgetTicket(pool, this.openRaces, this.cards, this.horseRules(), races, amount, hippodrome, poolDivisor,
      this.ticketView.price.value, this.ticketView.misli.value, budget, aim, this.separator, this.scale === "real" ? 1 : 0);
  }

  horseRules() {
    return this.cards.map((card) => card.horses.map((h) => h.rule ?? 0));
  }

  // The ticket of the marks as they stand, as bettors write it.
  writtenTicket(what) {
    const { pool, races, amount, hippodrome, poolDivisor } = this.read();
    if (pool < 0) return {};
    return this.core.writtenTicket(pool, this.openRaces, this.cards, this.horseRules(), races, amount, hippodrome, poolDivisor,
      this.ticketView.price.value, this.ticketView.misli.value, this.separator, this.scale === "real" ? 1 : 0, what);
  }

  // The marks of the legs to run, as [{ race, horses }].
  marksNow() {
    return this.openRaces.map((race) => ({
      race, horses: this.cards[race - 1].horses.flatMap((h, i) => (h.marked ? [i + 1] : [])),
    }));
  }

  // The marks set leg by leg, the ticket then shown once (and not told: its setter tells what it did).
  setMarks(marks) {
    for (const { race, horses } of marks) this.cards[race - 1].horses.forEach((h, i) => {
      h.marked = horses.includes(i + 1);
    });
    for (const card of this.legCards.values()) card.sync();
    this.refresh();
  }

  // The card of a race, made into controls when first shown.
  legCard(race) {
    if (!this.legCards.has(race)) {
      const card = new LegCard({
        race, rules: this.rules, core: this.core, separator: this.separator, card: this.cards[race - 1],
        changed: (mark, notice) => {
          if (notice !== undefined) this.notice.textContent = notice;
          this.refresh(mark);
        },
        pasted: (event, horse) => this.pasteTable(event, race, horse),
      });
      this.legCards.set(race, card);
    }
    return this.legCards.get(race);
  }

  // A table of AGFs pasted into a horse's field: its columns fill this leg
  // and the next legs to run.
  pasteTable(event, race, horse) {
    const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    const legs = this.openRaces.slice(this.openRaces.indexOf(race));
    const table = this.core.spreadTable(text, horse, legs.length);
    if (!table.table) return false;
    event.preventDefault();
    table.columns.forEach((texts, c) => texts.forEach((agf, i) => {
      this.cards[legs[c] - 1].horses[horse - 1 + i].agf = agf;
    }));
    for (const card of this.legCards.values()) card.sync();
    this.notice.textContent = table.notice;
    this.refresh();
    return true;
  }

  // The legs to run chosen anew, or how many.
  choose() {
    const k = Number(this.count.value);
    if (k === this.legCount && this.select.value) this.chosen[k - 1] = this.select.value.split(",").map(Number);
    this.legCount = k;
    this.refresh();
  }

  // The races still to run: the set last chosen for this many when it is the pool's, else its last ones.
  legsOf(pool) {
    const legs = this.rules.pools[pool].legs;
    const k = Math.min(this.legCount, legs.length);
    const chosen = this.chosen[k - 1];
    return chosen?.length === k && chosen.every((race) => legs.includes(race)) ? chosen : legs.slice(legs.length - k);
  }

  refresh(announce = false) {
    if (!this.built) {
      this.changed();
      return;
    }
    const { pool, races, amount, hippodrome, poolDivisor } = this.read();
    const open = pool >= 0 ? this.legsOf(pool) : [];
    this.openRaces = open;
    this.showChoosers(pool, open);
    this.showCards(pool, open);
    this.changed();  // once the tab on show is settled
    const { cards, core, separator } = this;
    const scale = this.scale === "real" ? 1 : 0;
    this.scaleNote.textContent = pool < 0 ? "" : scale ? this.basis(pool) : this.rules.realResults.ruleScaleNote;
    this.scaleNote.hidden = pool < 0;
    const ticket = pool >= 0 ? core.ticket(pool, open, cards, races, amount, hippodrome, poolDivisor,
      this.ticketView.price.value, this.ticketView.misli.value, separator, scale) : { outcome: "none", message: this.texts.noPool };
    // The cards made so far named by their legs, each substitute's default naming its horse.
    for (const leg of ticket.legs ?? []) this.legCards.get(leg.race)?.show(this.rules.willPays.legGroupTitles[leg.race - 1], leg.defaultChoice);
    const marked = open.some((race) => cards[race - 1].horses.some((h) => h.marked));
    this.ticketView.section.hidden = pool < 0;
    this.ticketView.show(ticket, marked, announce);
    this.showTabBadges(open);

    const two = open.length === 2;
    const answer = pool < 0 ? ticket
      : open.length === 1 ? core.willPays(pool, open[0], cards, races, amount, hippodrome, poolDivisor, separator, scale)
        : two ? core.pairPays(pool, open, cards, races, amount, hippodrome, poolDivisor, separator, scale) : null;
    const key = JSON.stringify([open.length, answer]);
    if (key === this.shown) return;
    this.shown = key;
    const problems = answer ? answer.problems ?? [] : [];
    // Only a changed list is written, so a screen reader hears a line once.
    if (this.problems.dataset.lines !== JSON.stringify(problems)) {
      this.problems.dataset.lines = JSON.stringify(problems);
      this.problems.replaceChildren(...problems.map((line) => element("p", { textContent: line })));
    }
    const rows = answer?.outcome === "result" ? answer.rows : [];
    this.message.textContent = !answer ? "" : answer.outcome === "result" ? (rows.length || problems.length ? "" : this.texts.noHorse) : answer.message;
    this.message.hidden = this.message.textContent === "";
    this.region.hidden = open.length !== 1 || rows.length === 0;
    this.pairRegion.hidden = !two || rows.length === 0 || answer.columns.length === 0;
    this.pairNotes.hidden = this.pairRegion.hidden;
    if (rows.length === 0) return;
    if (two) this.showPairs(answer);
    else this.showRows(answer);
  }

  // How many legs run (1 to the pool's legs), and which: the chooser lists
  // every set of that many of the pool's legs.
  showChoosers(pool, open) {
    const legs = pool >= 0 ? this.rules.pools[pool].legs.length : 0;
    const k = open.length;
    if (this.shownChoosers !== `${pool}/${k}`) {
      this.shownChoosers = `${pool}/${k}`;
      this.count.replaceChildren(...Array.from({ length: legs }, (_, i) => new Option(String(i + 1), String(i + 1))));
      const sets = pool >= 0 ? this.rules.pools[pool].legSets[k - 1] : [];
      this.select.replaceChildren(...sets.map((set) => {
        const option = new Option(set.label, set.races.join(","));
        option.setAttribute("aria-label", set.spoken);
        return option;
      }));
      part("openLegCaption").textContent = k > 1 ? this.texts.openLegs : this.texts.openLeg;
    }
    this.count.disabled = this.select.disabled = pool < 0;
    if (pool >= 0) {
      this.count.value = String(k);
      this.select.value = open.join(",");
    }
  }

  // One leg's card on its own; with several, a tab for each leg and its card under it.
  showCards(pool, open) {
    const several = open.length > 1;
    // Other legs to run show the first one's card; the tab kept from the last visit stays.
    if (!open.includes(this.tab) || (this.shownOpen !== undefined && this.shownOpen !== open.join(","))) this.tab = open[0] ?? 0;
    const labels = this.rules.willPays;
    if (this.shownOpen !== open.join(",")) {
      this.shownOpen = open.join(",");
      this.tabs.hidden = !several;
      this.tabs.replaceChildren(...(several ? open : []).map((race) => {
        const tab = element("button", { type: "button", id: `legTab${race}`, role: "tab", "aria-controls": `legPanel${race}` },
          shown(labels.raceLabels[race - 1]), element("span", { className: "sr-only", textContent: labels.spokenRaceLabels[race - 1] }),
          element("span", { className: "badge", "aria-hidden": "true" }));
        tab.addEventListener("click", () => this.selectTab(race, false));
        return tab;
      }));
    }
    for (const tab of this.tabs.children) {
      const selected = tab.id === `legTab${this.tab}`;
      tab.setAttribute("aria-selected", String(selected));
      tab.tabIndex = selected ? 0 : -1;
    }
    // A panel for each leg to run, the one of the tab chosen shown; a card is made when its leg is first shown.
    const panels = (pool >= 0 ? open : []).map((race) => {
      if (!this.panelOf.has(race)) this.panelOf.set(race, element("div", { id: `legPanel${race}`, className: "leg-panel" }));
      const panel = this.panelOf.get(race);
      panel.hidden = race !== this.tab;
      if (race === this.tab && !panel.firstChild) panel.append(this.legCard(race).group);
      if (several) {
        panel.setAttribute("role", "tabpanel");
        panel.setAttribute("aria-labelledby", `legTab${race}`);
      } else {
        panel.removeAttribute("role");
        panel.removeAttribute("aria-labelledby");
      }
      return panel;
    });
    if (panels.some((panel, i) => this.panels.children[i] !== panel) || this.panels.children.length !== panels.length)
      this.panels.replaceChildren(...panels);
  }

  // Each tab shows how many of its leg's horses the ticket marks.
  showTabBadges(open) {
    for (const race of open) {
      const badge = part(`legTab${race}`)?.querySelector(".badge");
      const marked = this.cards[race - 1].horses.filter((h) => h.marked).length;
      if (badge) badge.textContent = marked ? String(marked) : "";
    }
  }

  selectTab(race, focus) {
    this.tab = race;
    this.refresh();
    if (focus) part(`legTab${race}`)?.focus();
  }

  // Arrows, Home and End move along the tabs, each showing its leg at once.
  tabKey(event) {
    const races = this.openRaces;
    const at = races.indexOf(this.tab);
    const to = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: races.length - 1 }[event.key];
    if (to === undefined) return;
    event.preventDefault();
    this.selectTab(races[(to + races.length) % races.length], true);
  }

  showRows(answer) {
    const { rows } = answer;
    part("willPaysCaption").textContent = `${this.texts.title}: ${this.rules.willPays.raceLabels[answer.openRace - 1]}, ${this.scaleWords(answer)}`;
    this.table.tBodies[0].replaceChildren(...rows.map((row) => this.rowOf(row, answer.spokenCurrentRowNote)));
    part("agfSum").textContent = answer.agfSum;
    // The rule's counts add up to its whole; the estimate's implied counts are no such sum.
    part("countSum").textContent = answer.realResults ? "" : answer.winningCountSum;
    this.rowNote.hidden = !rows.some((row) => row.current);
    // Seen as "6.koşu alanındaki AGF", heard as "altıncı koşu alanındaki AGF".
    this.rowNote.lastElementChild.replaceChildren(shown(answer.currentRowNote),
      element("span", { className: "sr-only", textContent: answer.spokenCurrentRowNote }));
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
    } else if (row.today) {
      // Seen as "≈ 37100 tl", heard with its range.
      tr.append(cell(row.today.winningCount ?? "", "value"),
        element("td", { className: "value" }, shown(row.today.payout), element("span", { className: "sr-only", textContent: row.today.name })));
    } else {
      tr.append(cell(row.winningCount, "value"), cell(row.payout, "value"));
    }
    return tr;
  }

  // The scale a table's payouts are on, said once in its caption.
  scaleWords(answer) {
    const real = this.rules.realResults;
    return answer.realResults ? real.realScale : real.ruleScale;
  }

  // The matrix: the first leg's horses down the side, the second's across.
  // A header is heard by its leg and number (and why it is marked); a cell
  // shows the payout and is heard with the winning count as well.
  showPairs(answer) {
    const labels = this.rules.willPays.raceLabels;
    part("pairPaysCaption").textContent = `${this.texts.pairTitle}: ${answer.legs}, ${this.scaleWords(answer)}`;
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
      const { payout, name } = cell.today ?? cell;
      if (td.firstChild.textContent !== payout) td.firstChild.textContent = payout;
      if (td.lastChild.textContent !== name) td.lastChild.textContent = name;
    }
    if (marked) td.classList.add("current");
    return td;
  }
}
