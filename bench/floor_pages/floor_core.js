// SPDX-License-Identifier: MIT
// The plain page and the core: compiled while it downloads, instantiated
// through its glue, and one estimate, the six-leg example's. With
// data-separator="intl" it first learns the browser's decimal separator too.
import { loadCore } from "./core.js";
import { decimalSeparator } from "./separator.js";

// Begun here, or by the site's head script where a page has it.
const core = loadCore();
const page = document.documentElement.dataset;

document.getElementById("button").addEventListener("click", async () => {
  const separator = page.separator === "intl" ? decimalSeparator() : ".";
  const races = ["5.75", "5.42", "75.49", "30.95", "23.14", "10.23"].map((race) => race.replace(".", separator));
  const answer = (await core).calculate(0, races, document.getElementById("field").value, page.hippodrome, Number(page.poolDivisor),
    separator);
  document.getElementById("result").textContent = answer.payout ?? answer.report ?? answer.outcome;
});
