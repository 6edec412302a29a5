// SPDX-License-Identifier: MIT
// The decimal separator of the browser's language, as the window takes the
// user's locale's.
export function decimalSeparator(language = navigator.language) {
  try {
    const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === "decimal");
    return part ? part.value : ".";
  } catch {
    return ".";
  }
}
