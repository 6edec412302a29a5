// SPDX-License-Identifier: MIT
// The race and amount fields refuse a typed character that the core's rules
// refuse (wrong character, too long, out of range). Only typing is checked:
// pasting, dropping and deleting are not, as in the window.
export function guardTyping(input, kind, core, separator) {
  const allowed = (typed, start, end) => core.mayType(kind, input.value, start, end, typed, separator);

  input.addEventListener("beforeinput", (event) => {
    if (event.isComposing || event.inputType !== "insertText" || event.data === null) return;
    if (!allowed(event.data, input.selectionStart, input.selectionEnd)) event.preventDefault();
  });

  // Text from an input method (a phone's keyboard, a compose sequence) is
  // checked when it is committed; a refused commit leaves the field as it was.
  let before = null;
  input.addEventListener("compositionstart", () => {
    before = { value: input.value, start: input.selectionStart, end: input.selectionEnd };
  });
  input.addEventListener("compositionend", (event) => {
    if (before === null) return;
    const { value, start, end } = before;
    before = null;
    if (event.data && !core.mayType(kind, value, start, end, event.data, separator)) {
      input.value = value;
      input.setSelectionRange(start, end);
    }
  });
}
