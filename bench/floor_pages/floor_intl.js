// SPDX-License-Identifier: MIT
// The plain page and the browser's first number format: the decimal separator
// the page learns before it reads a typed number.
import { decimalSeparator } from "./separator.js";

document.getElementById("button").addEventListener("click", () => {
  const separator = decimalSeparator();
  document.getElementById("result").textContent = `${Math.round(Number(document.getElementById("field").value) / 940)} tl${separator.trim()}`;
});
