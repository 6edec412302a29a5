// SPDX-License-Identifier: MIT
// The decimal separator of the browser's language, as the window takes the
// user's locale's. Turkish, this page's own language, writes a comma in every
// region: it is known here, without the browser's first number format, which
// costs a phone as much as the rest of the page's start.
const KNOWN = { tr: "," };

export function decimalSeparator(language = navigator.language) {
  const known = KNOWN[String(language).toLowerCase().split("-")[0]];
  if (known) return known;
  try {
    const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === "decimal");
    return part ? part.value : ".";
  } catch {
    return ".";
  }
}
