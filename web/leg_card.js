// SPDX-License-Identifier: MIT
// One race's card, for the horse table and the ticket alike, made when its
// leg is first shown: per horse its number, AGF field, scratched box, eküri
// chooser, the ticket's mark and what the budget's builder must do with it
// (banko, hariç), each named for a screen reader by the horse and what it
// is; "Tüm atlar"; the leg's substitute. What is done goes into
// the card it was given (the page keeps it and the core reads it), then to
// `changed`.
import { RACE } from "./core.js";
import { guardTyping } from "./entry_fields.js";

// An element with its properties (ARIA's and a role as attributes) and children.
export const element = (tag, props = {}, ...children) => {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(props)) {
    if (name === "role" || name.startsWith("aria-")) made.setAttribute(name, value);
    else made[name] = value;
  }
  made.append(...children);
  return made;
};

// The columns of horses a layout may show; each has its captions over it.
const MOST_COLUMNS = 3;

export class LegCard {
  // card: { substitute, horses: [{ agf, scratched, ekuri, marked, rule }] }, this race's
  // (rule 0 free, 1 banko, 2 hariç);
  // changed(mark, notice): after every change (mark: a mark changed; notice:
  // what a paste did, "" once a field is typed into); pasted(event, horse): a
  // paste into a horse's field, true when the page took it.
  constructor({ race, rules, core, separator, card, changed, pasted }) {
    Object.assign(this, { race, card, changed });
    const will = rules.willPays;
    const texts = will.texts;
    const id = (name, horse = "") => `${name}${race}${horse === "" ? "" : `_${horse}`}`;

    this.legend = element("legend", { className: "caption" });
    const key = () => element("div", { className: "horse-key", "aria-hidden": "true" },
      ...[texts.horse, texts.agf, texts.scratched, texts.ekuri, rules.ticket.markColumn, rules.budget.bankoColumn, rules.budget.excludedColumn]
        .map((text) => element("span", { textContent: text })));
    const grid = element("div", { className: "horse-fields" }, ...Array.from({ length: MOST_COLUMNS }, key));
    this.rows = [];
    this.fields = [];
    this.scratched = [];
    this.ekuris = [];
    this.marks = [];
    this.bankos = [];
    this.excluded = [];
    will.horseNames.forEach((names, i) => {
      const horse = i + 1;
      const field = element("input", { id: id("horse", horse), maxLength: rules.fields.race.maxLength, inputMode: "decimal", autocomplete: "off" });
      const label = element("label", { htmlFor: field.id }, String(horse),
        element("span", { className: "sr-only", textContent: names.agf.slice(String(horse).length) }));
      const box = (name, aria) => element("input", { type: "checkbox", id: id(name, horse), autocomplete: "off", "aria-label": aria });
      const scratched = box("scratched", names.scratched);
      const ekuri = element("select", { id: id("ekuri", horse), autocomplete: "off", "aria-label": names.ekuri },
        ...will.ekuriChoices.map((choice, e) => new Option(choice, String(e))));
      const mark = box("mark", names.mark);
      const ruleNames = rules.budget.horseNames[i];
      const banko = box("banko", ruleNames.banko);
      const excluded = box("excluded", ruleNames.excluded);
      const row = element("div", { className: "horse" }, label, field, scratched, ekuri, mark, banko, excluded);
      guardTyping(field, RACE, core, separator);
      field.addEventListener("input", () => {
        this.horse(i).agf = field.value;
        changed(false, "");
      });
      field.addEventListener("paste", (event) => {
        if (pasted(event, horse)) return;
        this.paste(event, horse, core);
      });
      scratched.addEventListener("change", () => {
        this.horse(i).scratched = scratched.checked;
        changed(false);
      });
      ekuri.addEventListener("change", () => {
        this.horse(i).ekuri = Number(ekuri.value);
        changed(false);
      });
      mark.addEventListener("change", () => {
        this.horse(i).marked = mark.checked;
        changed(true);
      });
      // A horse is a banko or left out, not both.
      for (const [control, rule] of [[banko, 1], [excluded, 2]]) {
        control.addEventListener("change", () => {
          this.horse(i).rule = control.checked ? rule : 0;
          this.sync();
          changed(false);
        });
      }
      this.rows.push(row);
      this.fields.push(field);
      this.scratched.push(scratched);
      this.ekuris.push(ekuri);
      this.marks.push(mark);
      this.bankos.push(banko);
      this.excluded.push(excluded);
      grid.append(row);
    });

    // Marks every horse with an AGF that runs, or clears every mark.
    this.all = element("input", { type: "checkbox", id: id("allHorses"), autocomplete: "off" });
    this.all.addEventListener("change", () => {
      const mark = this.all.checked;
      this.card.horses.forEach((h) => {
        h.marked = mark && h.agf.trim() !== "" && !h.scratched;
      });
      this.sync();
      changed(true);
    });
    const all = element("div", { className: "all-horses" }, this.all, element("label", { htmlFor: this.all.id, textContent: rules.ticket.allHorses }));

    const rule = element("p", { id: id("substituteRule"), className: "note", textContent: texts.substituteRule });
    this.substitute = element("select", { id: id("substitute"), autocomplete: "off" },
      new Option(will.defaultChoice, "0"), ...will.horseNames.map((_, i) => new Option(String(i + 1), String(i + 1))));
    this.substitute.setAttribute("aria-describedby", rule.id);
    this.substitute.addEventListener("change", () => {
      this.card.substitute = Number(this.substitute.value);
      changed(false);
    });
    const substitute = element("div", { className: "substitute" },
      element("label", { htmlFor: this.substitute.id, className: "caption", textContent: texts.substitute }), this.substitute, rule);

    this.group = element("fieldset", { className: "horses", id: id("leg") }, this.legend, grid, all, substitute);
    this.sync();
  }

  horse(i) {
    return this.card.horses[i];
  }

  // A column or a line of numbers fills this horse's field and the next ones.
  paste(event, horse, core) {
    const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    const spread = core.spreadPaste(text, horse);
    if (!spread.spread) return;  // one number: pasted as usual
    event.preventDefault();
    spread.texts.forEach((agf, i) => {
      this.horse(horse - 1 + i).agf = agf;
    });
    this.sync();
    this.changed(false, spread.notice);
  }

  // The controls as the card has them. Only what differs is written: a
  // chooser set to its own choice again is still a change that a screen
  // reader announces, 24 of them at once for a card just made.
  sync() {
    const set = (control, property, value) => {
      if (control[property] !== value) control[property] = value;
    };
    this.card.horses.forEach(({ agf, scratched, ekuri, marked, rule }, i) => {
      set(this.fields[i], "value", agf);
      set(this.scratched[i], "checked", scratched);
      set(this.ekuris[i], "value", String(ekuri));
      set(this.marks[i], "checked", marked);
      set(this.bankos[i], "checked", rule === 1);
      set(this.excluded[i], "checked", rule === 2);
      this.rows[i].classList.toggle("scratched", scratched);
    });
    set(this.substitute, "value", String(this.card.substitute));
    // "Tüm atlar" is checked when every running horse with an AGF is marked, mixed when some are.
    const running = this.card.horses.filter((h) => h.agf.trim() !== "" && !h.scratched);
    const marked = running.filter((h) => h.marked).length;
    set(this.all, "checked", running.length > 0 && marked === running.length);
    set(this.all, "indeterminate", marked > 0 && marked < running.length);
  }

  // The group is named by its leg, as it is heard; the substitute's default names its horse.
  show(title, defaultChoice) {
    this.legend.textContent = title;
    if (defaultChoice !== undefined && this.substitute.options[0].textContent !== defaultChoice) this.substitute.options[0].textContent = defaultChoice;
    this.sync();
  }
}
