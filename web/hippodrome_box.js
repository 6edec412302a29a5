// SPDX-License-Identifier: MIT
// The hippodrome box: an editable combo box whose list holds the hippodromes.
// Each typed character is completed from the list by the core's rule (first
// name in list order, Turkish case ignored, the typed part kept as typed),
// and every change the user makes to its text is reported through onChange.
import { FocusDescription } from "./focus_description.js";

export class HippodromeBox {
  constructor({ input, button, list, said, names, core, onChange }) {
    Object.assign(this, { input, button, list, names, core, onChange });
    this.said = new FocusDescription(said, [input]);  // the completed name, told whole
    this.current = 0;       // the list item the box shows or last showed
    this.fromItem = 0;      // the item the text came from; -1 once edited by hand
    this.active = -1;       // the highlighted row while the list is open
    this.composing = null;  // the text and selection when an input method began

    // The options and the first name come drawn with the page.
    [...list.children].forEach((option, index) => {
      option.addEventListener("mousedown", (event) => event.preventDefault());  // focus stays in the box
      option.addEventListener("click", () => this.pick(index));
    });

    input.addEventListener("beforeinput", (event) => this.beforeInput(event));
    input.addEventListener("input", (event) => {
      if (event.isComposing || this.composing) return;
      this.editedByHand();
    });
    input.addEventListener("compositionstart", () => {
      this.composing = { value: input.value, start: input.selectionStart };
    });
    input.addEventListener("compositionend", (event) => this.compositionEnd(event));
    input.addEventListener("keydown", (event) => this.keyDown(event));
    input.addEventListener("blur", () => this.close());
    button.addEventListener("mousedown", (event) => event.preventDefault());
    button.addEventListener("click", () => {
      if (this.isOpen()) this.close();
      else this.open();
      input.focus();
    });
  }

  get text() {
    return this.input.value;
  }

  // Completes from the text before the selection plus the typed character;
  // true when a name was found.
  complete(prefix) {
    const completion = this.core.complete(prefix);
    if (!completion) return false;
    this.input.value = completion.text;
    this.input.setSelectionRange(completion.restStart, completion.text.length);
    this.said.tell(this.input, completion.text);
    const different = completion.item !== this.fromItem;
    this.current = this.fromItem = completion.item;
    if (different) this.onChange();
    return true;
  }

  beforeInput(event) {
    if (event.isComposing || event.inputType !== "insertText" || !event.data || event.data.length !== 1) return;
    const prefix = this.input.value.slice(0, this.input.selectionStart);
    if (this.complete(prefix + event.data)) event.preventDefault();
  }

  compositionEnd(event) {
    const before = this.composing;
    this.composing = null;
    if (before && event.data && event.data.length === 1 && this.complete(before.value.slice(0, before.start) + event.data)) return;
    this.editedByHand();
  }

  // A name kept from the last visit: a listed one as if picked, any other as typed.
  restore(text) {
    this.input.value = text;
    const item = this.names.indexOf(text);
    if (item < 0) return this.editedByHand();
    this.current = this.fromItem = item;
    return this.onChange();
  }

  editedByHand() {
    this.fromItem = -1;
    this.onChange();
  }

  pick(index) {
    this.current = this.fromItem = index;
    this.input.value = this.names[index];
    this.close();
    this.input.select();
    this.onChange();
  }

  keyDown(event) {
    const open = this.isOpen();
    const key = event.key;
    if ((key === "ArrowDown" && event.altKey) || key === "F4") {
      event.preventDefault();
      if (open) this.close();
      else this.open();
    } else if (open && (key === "ArrowDown" || key === "ArrowUp" || key === "PageDown" || key === "PageUp" || key === "Home" || key === "End")) {
      event.preventDefault();
      const last = this.names.length - 1;
      const step = { ArrowDown: 1, ArrowUp: -1, PageDown: 8, PageUp: -8 }[key];
      this.highlight(key === "Home" ? 0 : key === "End" ? last : Math.min(last, Math.max(0, this.active + step)));
    } else if (open && (key === "Enter" || (key === "ArrowUp" && event.altKey))) {
      event.preventDefault();
      this.pick(this.active);
    } else if (open && key === "Escape") {
      event.preventDefault();
      this.close();
    } else if (!open && (key === "ArrowDown" || key === "ArrowUp") && !event.altKey) {
      // A closed box steps through its list, as a desktop combo box does.
      event.preventDefault();
      const next = Math.min(this.names.length - 1, Math.max(0, this.current + (key === "ArrowDown" ? 1 : -1)));
      if (next !== this.current || this.fromItem !== next) this.pick(next);
    }
  }

  isOpen() {
    return !this.list.hidden;
  }

  open() {
    this.list.hidden = false;
    this.input.setAttribute("aria-expanded", "true");
    this.highlight(this.current);
  }

  close() {
    if (!this.isOpen()) return;
    this.list.hidden = true;
    this.input.setAttribute("aria-expanded", "false");
    this.input.removeAttribute("aria-activedescendant");
    this.active = -1;
  }

  highlight(index) {
    this.active = index;
    [...this.list.children].forEach((option, i) => option.setAttribute("aria-selected", String(i === index)));
    const option = this.list.children[index];
    this.input.setAttribute("aria-activedescendant", option.id);
    option.scrollIntoView({ block: "nearest" });
  }
}
