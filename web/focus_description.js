// SPDX-License-Identifier: MIT
// Tells a screen reader what a command did to the control that has the
// focus, as that control's description: Chromium gives Orca (43) no text
// insertion for text a script sets, and Orca reads out a changed description
// of the focused control. The text is cleared first and set after the next
// frame, so the same text again is a change too; it goes with the focus.

// Once the page has been drawn again: a screen reader has been told of what
// changed before.
export const afterNextFrame = (callback) => requestAnimationFrame(() => setTimeout(callback));

export class FocusDescription {
  // holder: the (visually hidden) element whose text is the description.
  constructor(holder, controls) {
    this.holder = holder;
    this.told = 0;  // the latest telling; an earlier one still waiting is dropped
    for (const control of controls) control.addEventListener("blur", () => this.clear(control));
  }

  tell(control, text) {
    this.clear(control);
    const told = this.told;
    afterNextFrame(() => {
      if (told !== this.told) return;
      this.holder.textContent = text;
      if (document.activeElement === control) control.setAttribute("aria-describedby", this.holder.id);
    });
  }

  // Told on the control that has the focus, and cleared when it leaves.
  tellFocused(text) {
    const control = document.activeElement;
    control.addEventListener("blur", () => this.clear(control), { once: true });
    this.tell(control, text);
  }

  clear(control) {
    this.told += 1;
    control.removeAttribute("aria-describedby");
    this.holder.textContent = "";
  }
}
