// SPDX-License-Identifier: MIT
// "Bütçeye göre kupon", under the ticket: the budget and the aim, "Kuponu
// kur" (which sets the ticket's marks), "Geri al" (the marks as they were
// before), "Kuponu kopyala" (the ticket as bettors write it) and the link
// that carries the page's card and ticket; then what the builder found: its
// lines, its verdict, and the curve of the most chance at every budget with
// the same figures as a table. Every figure and text is the core's.
import { PRICE } from "./core.js";
import { guardTyping } from "./entry_fields.js";
import { FocusDescription } from "./focus_description.js";
import { element } from "./leg_card.js";
import { svg } from "./svg_element.js";

// Text to the clipboard: the asynchronous way where the browser offers it,
// else the selected text of a field and the old copy command.
export async function copyText(text, field) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    field.value = text;
    field.select();
    return document.execCommand?.("copy") ?? false;
  }
}

export class BudgetView {
  // build(): the core's answer for the budget and aim as they stand;
  // written(what): the ticket of the marks as they stand, written (what 0
  // copied, 1 restored); marksNow() and setMarks(marks): the ticket's marks
  // as [{ race, horses }]; link(): the page's link; changed(): the budget or
  // the aim changed.
  constructor({ rules, core, separator, build, written, marksNow, setMarks, link, changed }) {
    const texts = rules.budget;
    Object.assign(this, { texts, build, written, marksNow, setMarks, link });
    this.undoes = [];
    this.budget = element("input", { id: "budget", maxLength: rules.fields.price.maxLength, inputMode: "decimal", autocomplete: "off" });
    guardTyping(this.budget, PRICE, core, separator);
    this.budget.addEventListener("input", () => changed());
    const aim = (value, caption) => {
      const radio = element("input", { type: "radio", name: "aim", id: `aim${value}`, value: String(value), autocomplete: "off", checked: value === 0 });
      radio.addEventListener("change", () => changed());
      return element("span", { className: "scale-choice" }, radio, element("label", { htmlFor: radio.id, textContent: caption }));
    };
    this.aims = element("fieldset", { className: "scale", id: "aim" }, element("legend", { className: "caption", textContent: texts.aim }),
      aim(0, texts.mostChance), aim(1, texts.mostProfit));
    const button = (id, text, action) => {
      const made = element("button", { type: "button", id, textContent: text });
      made.addEventListener("click", () => action());
      return made;
    };
    this.buildButton = button("buildTicket", texts.build, () => this.buildTicket());
    this.undoButton = button("undoTicket", texts.undo, () => this.undo());
    this.undoButton.disabled = true;
    this.copyButton = button("copyTicket", texts.copy, () => this.copy());
    this.linkButton = button("copyLink", texts.copyLink, () => this.copyLink());
    // What was copied stays in view, to be copied by hand where the clipboard is refused.
    this.copied = element("textarea", { id: "copiedText", readOnly: true, rows: 4, hidden: true, "aria-label": texts.copy });
    this.linkField = element("input", { id: "shareLink", readOnly: true, autocomplete: "off", hidden: true, "aria-label": texts.linkCaption });

    this.status = element("p", { id: "budgetStatus", className: "sr-only", role: "status" });
    this.told = new FocusDescription(this.status, []);
    this.problems = element("div", { id: "budgetProblems", className: "problems" });
    this.verdict = element("p", { id: "budgetVerdict", hidden: true });
    this.svg = svg("svg", { "aria-hidden": "true", focusable: "false", class: "chart" });
    this.twin = element("table", { id: "budgetCurveTable" }, element("caption", { textContent: texts.curve }),
      element("thead", {}, element("tr", {}, ...[texts.combinationsColumn, texts.costColumn, texts.chanceColumn].map((text) =>
        element("th", { scope: "col", textContent: text })))),
      element("tbody"));
    this.curve = element("figure", { id: "budgetCurve", hidden: true }, element("figcaption", { textContent: texts.curve, "aria-hidden": "true" }),
      this.svg, element("div", { className: "table-wrap" }, this.twin));
    this.section = element("section", { id: "budgetTicket", className: "ticket", "aria-labelledby": "budgetTitle" },
      element("h3", { id: "budgetTitle", textContent: texts.title }),
      element("div", { className: "ticket-fields" }, element("div", {},
        element("label", { htmlFor: "budget", className: "caption", textContent: texts.budget }), this.budget,
        element("span", { textContent: "tl", "aria-hidden": "true" }))),
      this.aims,
      element("div", { className: "commands" }, this.buildButton, this.undoButton, this.copyButton, this.linkButton),
      this.status, this.problems, this.verdict, this.copied, this.linkField,
      element("p", { className: "note", textContent: texts.linkNote }), this.curve);
    this.width = 0;
    new ResizeObserver(() => {
      if (this.answer && this.curve.clientWidth !== this.width) this.draw(this.answer);
    }).observe(this.curve);
  }

  get state() {
    return { budget: this.budget.value, aim: this.aims.querySelector("input:checked")?.value === "1" ? 1 : 0 };
  }

  set state({ budget = "", aim = 0 }) {
    this.budget.value = budget;
    for (const radio of this.aims.querySelectorAll("input")) radio.checked = radio.value === String(aim);
  }

  tell(text) {
    this.told.tellFocused(text);
  }

  buildTicket() {
    const answer = this.build();
    if (!answer) return;
    const problems = answer.problems ?? [];
    this.problems.replaceChildren(...problems.map((line) => element("p", { textContent: line })));
    const built = problems.length === 0 && answer.marks;
    this.verdict.hidden = !built;
    this.verdict.textContent = built ? answer.verdict : "";
    this.answer = built ? answer : null;
    this.curve.hidden = !built;
    if (!built) {
      this.tell(problems.join(" "));
      return;
    }
    this.undoes.push(this.marksNow());
    this.undoButton.disabled = false;
    this.setMarks(answer.marks);
    this.draw(answer);
    this.tell(`${answer.notice} ${answer.verdict}`);
  }

  undo() {
    const marks = this.undoes.pop();
    if (!marks) return;
    this.setMarks(marks);
    this.undoButton.disabled = this.undoes.length === 0;
    // The focus leaves a button that is no longer there to press.
    if (this.undoButton.disabled && document.activeElement === this.undoButton) this.buildButton.focus();
    this.tell(this.written(1).notice);
  }

  async copy() {
    const { text, notice } = this.written(0);
    if (text === undefined) return;
    this.copied.hidden = false;
    this.copied.value = text;
    await copyText(text, this.copied);
    this.tell(notice);
  }

  async copyLink() {
    const link = this.link();
    this.linkField.hidden = false;
    this.linkField.value = link;
    await copyText(link, this.linkField);
    this.tell(this.texts.linkCopied);
  }

  // The steps of the curve over the log axis of lira, the budget marked on it.
  draw(answer) {
    const width = Math.max(this.curve.clientWidth, 240);
    this.width = this.curve.clientWidth;
    const height = 176, top = 24, bottom = 20, left = 40, right = 24;
    const x = (at) => left + at * (width - left - right), y = (h) => height - bottom - h * (height - top - bottom);
    const parts = [];
    for (const tick of answer.yTicks) {
      parts.push(svg("line", { x1: left, x2: width - right, y1: y(tick.at), y2: y(tick.at), class: "grid" }));
      parts.push(svg("text", { x: left - 4, y: y(tick.at) + 4, class: "edge", "text-anchor": "end" }, tick.label));
    }
    // Lira labels where they fit whole, none over another (about 7 px a character).
    let free = 0;
    for (const tick of answer.xTicks) {
      parts.push(svg("line", { x1: x(tick.at), x2: x(tick.at), y1: top, y2: height - bottom, class: "grid" }));
      const labelWidth = tick.label.length * 7;
      const at = Math.min(Math.max(x(tick.at) - labelWidth / 2, 0), width - labelWidth);
      if (at < free) continue;
      parts.push(svg("text", { x: at, y: height - 4, class: "edge" }, tick.label));
      free = at + labelWidth + 10;
    }
    const points = answer.points;
    let path = `M${x(points[0][0])},${y(points[0][1])}`;
    for (let i = 1; i < points.length; ++i) path += `H${x(points[i][0])}V${y(points[i][1])}`;
    parts.push(svg("path", { d: path, class: "curve" }));
    const [at, h] = answer.budgetPoint;
    parts.push(svg("line", { x1: x(at), x2: x(at), y1: top, y2: height - bottom, class: "cost" }));
    parts.push(svg("circle", { cx: x(at), cy: y(h), r: 4, class: "budget-point" }));
    const end = x(at) > width / 2;
    parts.push(svg("text", { x: end ? x(at) - 4 : x(at) + 4, y: top - 8, class: "cost-label", "text-anchor": end ? "end" : "start" },
      answer.budgetLabel));
    this.svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
    this.svg.setAttribute("height", String(height));
    this.svg.replaceChildren(...parts);
    this.twin.caption.textContent = answer.curveName;
    this.twin.tBodies[0].replaceChildren(...answer.rows.map((row) =>
      element("tr", { className: row.chosen ? "current" : "" }, element("th", { scope: "row", textContent: row.combinations }),
        element("td", { textContent: row.cost }), element("td", { textContent: row.chance }))));
  }
}
