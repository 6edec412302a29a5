// SPDX-License-Identifier: MIT
// The page's own part of the form: its document, events and focus. What a
// pool does to the fields, the examples, the typing rules, the hippodrome
// list and the Calculate command come from the core.
import { AMOUNT, RACE, decimalSeparator, loadCore } from "./core.js";
import { guardTyping } from "./entry_fields.js";
import { HippodromeBox } from "./hippodrome_box.js";
import { WillPays } from "./will_pays.js";

const byId = (id) => document.getElementById(id);

function showDialog(dialog, textElement, text) {
  const returnTo = document.activeElement;
  textElement.textContent = text;
  dialog.addEventListener("close", () => returnTo?.focus?.(), { once: true });
  dialog.showModal();
  dialog.querySelector("button").focus();
}

async function start() {
  // The browser compiles the core in the background meanwhile; its first
  // use of the language's number rules costs about as much.
  const loading = loadCore();
  const separator = decimalSeparator();
  const core = await loading;
  const rules = core.rules(separator);

  const raceFields = ["edit2", "edit3", "edit4", "edit5", "edit6", "edit7"].map(byId);
  const amountField = byId("edit1");
  const example = byId("rnek1");
  const clear = byId("emizle1");
  const calculate = byId("Button1");
  const rows = { count: byId("countRow"), payout: byId("payoutRow") };
  const payoutCaption = byId("Label10");
  let poolDivisor = rules.initialPoolDivisor;

  for (const field of raceFields) {
    field.maxLength = rules.fields.race.maxLength;
    field.inputMode = "decimal";
    guardTyping(field, RACE, core, separator);
  }
  amountField.maxLength = rules.fields.amount.maxLength;
  amountField.inputMode = "numeric";
  guardTyping(amountField, AMOUNT, core, separator);
  for (const field of [...raceFields, amountField]) field.autocomplete = "off";
  for (const field of raceFields) field.setAttribute("aria-describedby", "Label1");

  // The table of every horse reads the form as "Hesapla" would, when asked
  // (the box and the pools below exist by then), and follows every change.
  const willPays = new WillPays({
    rules, core, separator,
    read: () => ({
      pool: chosenPool(), races: raceFields.map((f) => f.value), amount: amountField.value, hippodrome: box.text, poolDivisor,
    }),
  });
  document.addEventListener("input", () => willPays.refresh());

  const box = new HippodromeBox({
    input: byId("ComboBox1"),
    button: byId("ComboBox1Button"),
    list: byId("ComboBox1List"),
    names: rules.hippodromes,
    core,
    onChange: () => {
      poolDivisor = core.resolveHippodrome(box.text, poolDivisor);
      willPays.refresh();
    },
  });

  // The pools, as one radio group in table order.
  const poolGroup = byId("pools");
  const selectors = rules.pools.map((pool, index) => {
    const label = document.createElement("label");
    const radio = document.createElement("input");
    radio.type = "radio";
    radio.name = "pool";
    radio.id = `RadioButton${index + 1}`;
    radio.value = String(index);
    label.append(radio, ` ${pool.caption}`);
    poolGroup.append(label);
    radio.addEventListener("change", () => {
      if (radio.checked) selectPool(index);
    });
    return radio;
  });
  const chosenPool = () => selectors.findIndex((radio) => radio.checked);

  function hideResults() {
    rows.count.hidden = true;
    rows.payout.hidden = true;
  }

  function selectPool(index) {
    const pool = rules.pools[index];
    calculate.disabled = false;
    if (!pool.keepsAmount) amountField.value = rules.fields.amount.zeroText;
    raceFields.forEach((field, i) => {
      const leg = pool.legs.includes(i + 1);
      if (!leg) field.value = rules.fields.race.zeroText;
      field.disabled = !leg;
    });
    amountField.disabled = false;
    example.disabled = false;
    hideResults();
    willPays.refresh();
  }

  example.addEventListener("click", () => {
    clear.disabled = false;
    const index = chosenPool();
    if (index < 0) return;
    const row = rules.pools[index].example;
    raceFields.forEach((field, i) => {
      field.value = row.races[i];
    });
    amountField.value = row.amount;
    if (row.payoutCaption) payoutCaption.textContent = row.payoutCaption;
    willPays.refresh();
  });

  clear.addEventListener("click", () => {
    amountField.value = rules.fields.amount.zeroText;
    for (const field of raceFields) field.value = rules.fields.race.zeroText;
    willPays.refresh();
  });

  byId("Form1").addEventListener("submit", (event) => {
    event.preventDefault();
    const index = chosenPool();
    const answer = core.calculate(index, raceFields.map((f) => f.value), amountField.value, box.text, poolDivisor, separator);
    poolDivisor = answer.poolDivisor;
    willPays.refresh();
    if (answer.outcome === "missing") {
      showDialog(byId("messageDialog"), byId("messageText"), answer.message);
    } else if (answer.outcome === "error") {
      showDialog(byId("errorDialog"), byId("errorText"), answer.report);
    } else if (answer.outcome === "result") {
      const count = byId("Label14"), payout = byId("Label12");
      const same = !rows.count.hidden && count.textContent === answer.winningCount && payout.textContent === answer.payout &&
        payoutCaption.textContent === rules.texts.payout;
      count.textContent = answer.winningCount;
      payout.textContent = answer.payout;
      payoutCaption.textContent = rules.texts.payout;
      const show = () => {
        rows.count.hidden = false;
        rows.payout.hidden = false;
      };
      if (same) {
        // The same figures again: taken away for a moment, so that a screen
        // reader hears that the press was answered.
        hideResults();
        setTimeout(show, 150);
      } else {
        show();
      }
    }
  });

  willPays.refresh();
  document.documentElement.dataset.ready = "true";
}

start().catch((error) => {
  document.documentElement.dataset.ready = "failed";
  throw error;
});

// Offline once opened over http(s); a page opened from a file has nothing to cache.
if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
  navigator.serviceWorker.register("sw.js").catch(() => {});
}
