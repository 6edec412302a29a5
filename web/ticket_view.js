// SPDX-License-Identifier: MIT
// The ticket (kupon) below the race cards: its unit price and misli, what it
// costs, its chance as the market prices it, what it can return, and a
// chart of its chance over ranges of its return, with the same bars as a
// table a screen reader can walk. Every figure is the core's.
import { AMOUNT, PRICE } from "./core.js";
import { guardTyping } from "./entry_fields.js";
import { FocusDescription } from "./focus_description.js";
import { element } from "./leg_card.js";
import { svg } from "./svg_element.js";

// A line of the figures: its caption, its value, and what gives it.
const figure = (caption) => {
  const value = element("dd");
  const row = element("div", { className: "figure" }, element("dt", { textContent: caption }), value);
  return { row, value };
};

export class TicketView {
  // changed(): after the price or the misli changed.
  constructor({ rules, core, separator, changed }) {
    const texts = rules.ticket;
    this.texts = texts;
    this.price = element("input", { id: "unitPrice", maxLength: rules.fields.price.maxLength, inputMode: "decimal", autocomplete: "off" });
    this.misli = element("input", { id: "misli", maxLength: rules.fields.amount.maxLength, inputMode: "numeric", autocomplete: "off", value: "1" });
    guardTyping(this.price, PRICE, core, separator);
    guardTyping(this.misli, AMOUNT, core, separator);
    for (const field of [this.price, this.misli]) field.addEventListener("input", () => changed());
    const fields = element("div", { className: "ticket-fields" },
      element("div", {}, element("label", { htmlFor: "unitPrice", className: "caption", textContent: texts.unitPrice }), this.price,
        element("span", { textContent: "tl", "aria-hidden": "true" })),
      element("div", {}, element("label", { htmlFor: "misli", className: "caption", textContent: texts.misli }), this.misli));

    // Told to a screen reader when a mark changes: the cost and the chance,
    // as the status and the description of the mark that changed.
    this.status = element("p", { id: "ticketStatus", className: "sr-only", role: "status" });
    this.told = new FocusDescription(this.status, []);
    this.hint = element("p", { id: "ticketHint", className: "note", textContent: texts.hint });
    this.problems = element("div", { id: "ticketProblems", className: "problems" });
    this.lines = {
      combinations: figure(texts.combinations), cost: figure(texts.cost), chance: figure(`${texts.chance} (${texts.market})`),
      lowest: figure(texts.lowest), median: figure(texts.median), highest: figure(texts.highest), profit: figure(texts.profit),
    };
    this.figures = element("dl", { id: "ticketFigures" }, ...Object.values(this.lines).map((line) => line.row));
    this.apart = element("div", { id: "ticketApart", className: "note" });
    this.notes = element("ul", { id: "ticketNotes", className: "note" });

    // The chart: bars drawn here, the same figures in the table under them.
    this.svg = svg("svg", { "aria-hidden": "true", focusable: "false", class: "chart" });
    this.twin = element("table", { id: "ticketChartTable" },
      element("caption", { textContent: texts.chart }),
      element("thead", {}, element("tr", {}, element("th", { scope: "col", textContent: texts.range }),
        element("th", { scope: "col", textContent: texts.chanceColumn }))),
      element("tbody"));
    this.chart = element("figure", { id: "ticketChart" }, element("figcaption", { textContent: texts.chart, "aria-hidden": "true" }),
      this.svg, element("div", { className: "table-wrap" }, this.twin));
    this.section = element("section", { id: "ticket", className: "ticket", "aria-labelledby": "ticketTitle" },
      element("h3", { id: "ticketTitle", textContent: texts.title }), fields, this.status, this.hint, this.problems, this.figures,
      this.apart, this.chart, this.notes);
    this.shown = null;
    // Drawn again to the width it is given.
    this.width = 0;
    new ResizeObserver(() => {
      if (this.answer && this.chart.clientWidth !== this.width) this.draw(this.answer);
    }).observe(this.chart);
  }

  get state() {
    return { unitPrice: this.price.value, misli: this.misli.value };
  }

  set state({ unitPrice = "", misli = "1" }) {
    this.price.value = unitPrice;
    this.misli.value = misli;
  }

  // answer: the core's ticket; marked: whether any horse is marked; announce:
  // a mark changed, so the cost and chance are told.
  show(answer, marked, announce) {
    const key = JSON.stringify([answer, marked]);
    if (announce && answer.announcement) this.tell(answer.announcement);
    if (key === this.shown) return;
    this.shown = key;
    const result = answer.outcome === "result";
    this.hint.hidden = marked;
    const problems = marked ? answer.problems ?? [] : [];
    this.problems.replaceChildren(...problems.map((line) => element("p", { textContent: line })));
    this.figures.hidden = !marked || answer.outcome === undefined || answer.combinations === undefined;
    const { lines } = this;
    const set = (line, text, detail) => {
      line.row.hidden = text === undefined;
      line.value.replaceChildren(text ?? "", ...(detail ? [element("span", { className: "detail", textContent: detail })] : []));
    };
    set(lines.combinations, answer.combinations);
    set(lines.cost, answer.costText);
    set(lines.chance, answer.chance && `${answer.chance.percent} (${answer.chance.oneIn})`);
    // Each return with the horses that give it.
    for (const name of ["lowest", "median", "highest"]) set(lines[name], result ? answer[name]?.return : undefined, answer[name]?.label);
    set(lines.profit, result && answer.profit ? answer.profit.percent : undefined, answer.profit && `(${answer.profit.ofHits})`);
    this.apart.replaceChildren(...(result ? answer.apart : []).map((apart) =>
      element("p", { textContent: `${apart.outcomes} × ${apart.report} (${apart.percent})` })));
    this.notes.replaceChildren(...(marked ? answer.notes ?? [] : []).map((note) => element("li", { textContent: note })));
    this.answer = result && answer.bins.length > 0 ? answer : null;
    this.chart.hidden = !this.answer;
    if (this.answer) this.draw(this.answer);
  }

  tell(text) {
    this.told.tellFocused(text);
  }

  // Bars of equal width, one per range: the ranges are even steps of a log
  // scale. The cost is marked where it falls among them.
  draw(answer) {
    const width = Math.max(this.chart.clientWidth, 240);
    this.width = this.chart.clientWidth;
    // The tallest bar's chance on the first line, the cost's mark on the second, then the bars and their edges.
    const height = 176, top = 34, bottom = 22;
    const bins = answer.bins;
    const step = width / bins.length;
    const most = Math.max(...bins.map((bin) => bin.value)) || 1;
    this.svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
    this.svg.setAttribute("height", String(height));
    const parts = [svg("line", { x1: 0, x2: width, y1: height - bottom, y2: height - bottom, class: "axis" })];
    // Edge labels where they fit whole, none over another or past the edge
    // (about 7 px a character in the chart's font).
    let free = 0;
    bins.forEach((bin, i) => {
      const h = ((height - top - bottom) * bin.value) / most;
      parts.push(svg("rect", { x: i * step + 1, y: height - bottom - h, width: Math.max(step - 2, 1), height: h, class: "bar" }));
      const labelWidth = bin.from.length * 7;
      const x = Math.min(i * step, width - labelWidth);
      if (x < free || x < 0) return;
      parts.push(svg("text", { x, y: height - 6, class: "edge" }, bin.from));
      free = x + labelWidth + 10;
    });
    parts.push(svg("text", { x: 2, y: 12, class: "edge" }, bins.reduce((a, b) => (b.value > a.value ? b : a)).percent));
    const mark = answer.costMark;
    if (mark) {
      // Off the scale, no line: the label at that edge says where it is and what it is.
      const x = mark.at * step;
      if (mark.side === 0) parts.push(svg("line", { x1: x, x2: x, y1: top - 4, y2: height - bottom, class: "cost" }));
      const label = mark.side < 0 ? `◀ ${mark.label}` : mark.side > 0 ? `${mark.label} ▶` : mark.label;
      const end = mark.side > 0 || (mark.side === 0 && x > width / 2);
      parts.push(svg("text", { x: mark.side < 0 ? 2 : mark.side > 0 ? width - 2 : Math.min(Math.max(x, 4), width - 4), y: top - 8,
        class: "cost-label", "text-anchor": end ? "end" : "start" }, label));
    }
    this.svg.replaceChildren(...parts);
    this.twin.tBodies[0].replaceChildren(...bins.map((bin) =>
      element("tr", {}, element("th", { scope: "row", textContent: bin.range }), element("td", { textContent: bin.percent }))));
  }
}
