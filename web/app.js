// SPDX-License-Identifier: MIT
// The page's own part of the form: its document, events and focus. What a
// pool does to the fields, the examples, the typing rules, the hippodrome
// list and the Calculate command come from the core.
import { AMOUNT, RACE, decimalSeparator, loadCore } from "./core.js";
import { guardTyping } from "./entry_fields.js";
import { FocusDescription, afterNextFrame } from "./focus_description.js";
import { HippodromeBox } from "./hippodrome_box.js";
import { RealResults } from "./real_results.js";
import { RealResultsView } from "./real_results_view.js";
import { SavedForm } from "./saved_form.js";
import { linkOf, readLink } from "./share_link.js";
import { WillPays } from "./will_pays.js";

const byId = (id) => document.getElementById(id);

// What the menu's commands did, told to a screen reader only.
const TOLD = { example: "Örnek değerler yazıldı.", cleared: "Alanlar temizlendi." };

// A message over the page, which keeps the keyboard in it until it closes.
// Not opened with showModal(): making the page inert makes Chromium replace
// objects of the page, the focused one among them, and Orca (43) then takes
// the next focus for a mere change of context and says nothing of it. For the
// same reason the focus comes back before the dialog is taken away.
function showDialog(dialog, textElement, text) {
  const returnTo = document.activeElement;
  const button = dialog.querySelector("button");
  textElement.textContent = text;
  dialog.show();
  button.focus();
  const finish = (event) => {
    if (event.type === "keydown") {
      if (event.key === "Tab") event.preventDefault();  // its one button keeps the focus
      if (event.key !== "Escape") return;
    }
    event.preventDefault();
    dialog.removeEventListener("submit", finish);
    dialog.removeEventListener("keydown", finish);
    dialog.removeEventListener("focusout", keep);
    returnTo?.focus?.();
    afterNextFrame(() => dialog.close());
  };
  // A click on the page behind does not take the focus out of it.
  const keep = (event) => {
    if (!dialog.contains(event.relatedTarget)) afterNextFrame(() => dialog.open && button.focus());
  };
  dialog.addEventListener("submit", finish);
  dialog.addEventListener("keydown", finish);
  dialog.addEventListener("focusout", keep);
}

async function start() {
  // The horse tables may be opened before the core arrives: they are made then.
  for (const [toggleId, bodyId] of [["willPaysToggle", "willPaysBody"], ["realResultsToggle", "realResultsBody"]]) {
    const toggle = byId(toggleId);
    toggle.onclick = () => {
      const opened = toggle.getAttribute("aria-expanded") !== "true";
      toggle.setAttribute("aria-expanded", String(opened));
      byId(bodyId).hidden = !opened;
    };
  }
  // The browser compiles the core in the background meanwhile; its first
  // use of the language's number rules costs about as much.
  const loading = loadCore();
  const separator = decimalSeparator();
  const core = await loading;
  // The core's rules for the page's own language were written into the page
  // when it was built; with another separator they are asked for.
  const written = byId("coreRules");
  const rules = written?.dataset.separator === separator ? JSON.parse(written.textContent) : core.rules(separator);

  const raceFields = ["edit2", "edit3", "edit4", "edit5", "edit6", "edit7"].map(byId);
  const amountField = byId("edit1");
  const example = byId("rnek1");
  const clear = byId("emizle1");
  const calculate = byId("Button1");
  // Looked up each time: every result puts a new table in place.
  const payoutCaption = () => byId("Label10");
  let poolDivisor = rules.initialPoolDivisor;
  let calculated = null;  // what "Hesapla" last computed from, while its results are on show

  for (const field of raceFields) {
    field.maxLength = rules.fields.race.maxLength;
    field.inputMode = "decimal";
    guardTyping(field, RACE, core, separator);
  }
  amountField.maxLength = rules.fields.amount.maxLength;
  amountField.inputMode = "numeric";
  guardTyping(amountField, AMOUNT, core, separator);
  for (const field of [...raceFields, amountField]) field.autocomplete = "off";

  // The table of every horse reads the form as "Hesapla" would, when asked
  // (the box and the pools below exist by then), and follows every change.
  const read = () => ({
    pool: chosenPool(), races: raceFields.map((f) => f.value), amount: amountField.value, hippodrome: box.text, poolDivisor,
  });
  // Every change ends in the table's refresh, and is kept from there.
  const saved = new SavedForm({
    maxHorses: rules.willPays.maxHorses, maxEkuris: rules.willPays.ekuriChoices.length - 1, legsOf: (pool) => rules.pools[pool].legs,
  });
  let restoring = false;
  const keep = () => {
    if (!restoring) saved.save({ ...read(), ...willPays.state });
  };
  // Open at once when they were open last time.
  if (saved.loadOpen()) {
    byId("willPaysToggle").setAttribute("aria-expanded", "true");
    byId("willPaysBody").hidden = false;
  }
  // The estimate from real results learns from the project's table and the files the user added.
  const real = rules.realResults;
  const results = new RealResults({ core, ownTable: byId("realPools")?.textContent ?? "", model: byId("learnedModel")?.textContent ?? "",
    notKept: real.notKept,
    changed: () => resultsChanged() });
  const willPays = new WillPays({ rules, core, separator, read, changed: keep, opened: (open) => saved.saveOpen(open),
    scale: saved.loadScale(), scaled: (scale) => saved.saveScale(scale), basis: (pool) => results.basis(pool),
    link: () => location.href.split("#")[0] + linkOf({ ...read(), ...willPays.state }) });
  const resultsView = new RealResultsView({ texts: real, results, core, separator, pools: rules.pools.map((pool) => pool.caption) });
  // The form's fields; the tables' own refresh them.
  document.addEventListener("input", (event) => {
    if (!willPays.body.contains(event.target)) willPays.refresh();
  });

  const box = new HippodromeBox({
    input: byId("ComboBox1"),
    button: byId("ComboBox1Button"),
    list: byId("ComboBox1List"),
    said: byId("ComboBox1Said"),
    names: rules.hippodromes,
    core,
    onChange: () => {
      poolDivisor = core.resolveHippodrome(box.text, poolDivisor);
      willPays.refresh();
    },
  });

  // The pools, as one radio group in table order (drawn with the page; one
  // chosen before the core arrived is applied below).
  const selectors = [...byId("pools").querySelectorAll("input[type=radio]")];
  selectors.forEach((radio, index) => {
    radio.addEventListener("change", () => {
      if (radio.checked) selectPool(index);
    });
  });
  const chosenPool = () => selectors.findIndex((radio) => radio.checked);

  function hideResults() {
    byId("resultTable").hidden = true;
    calculated = null;
  }

  // The third row: the estimate from real results, seen as "≈ 37100 tl (28300 – 48600 tl)"
  // and heard with its range in words; or the line that says there is none.
  function showToday(cell, today) {
    const seen = document.createElement("span"), heard = document.createElement("span");
    seen.setAttribute("aria-hidden", "true");
    seen.textContent = today ? today.text : real.none;
    heard.className = "sr-only";
    heard.textContent = today ? today.name : real.none;
    cell.replaceChildren(seen, heard);
  }

  // Every figure in a new table: a screen reader reads an inserted table out
  // whole, with focus left on "Hesapla", and again when the figures repeat.
  // (Chromium gives Orca no text insertion for a changed cell or a shown row.)
  function showResults({ winningCount, payout, today }) {
    const table = byId("resultTable").cloneNode(true);
    table.querySelector("#Label14").textContent = winningCount;
    table.querySelector("#Label12").textContent = payout;
    table.querySelector("#Label10").textContent = rules.texts.payout;
    table.querySelector("#Label15").textContent = real.todayCaption;
    showToday(table.querySelector("#Label16"), today);
    table.hidden = false;
    byId("resultTable").replaceWith(table);
  }

  // Under the disclaimer, what the chosen pool's estimate rests on.
  function showBasis() {
    const pool = chosenPool();
    byId("Label17").hidden = pool < 0;
    byId("Label17").textContent = pool < 0 ? "" : results.basis(pool);
  }

  // Results added or removed: the third row (for the fields "Hesapla" last
  // read), the basis, the tables and the picture follow at once.
  function resultsChanged() {
    showBasis();
    if (calculated && !byId("resultTable").hidden) {
      const answer = core.calculate(...calculated);
      if (answer.outcome === "result") showToday(byId("Label16"), answer.today);
    }
    willPays.refresh();
    resultsView.refresh();
  }

  // What "Örnek" and "Temizle" did, for a screen reader: a status message
  // that is also the pressed button's description.
  const menuStatus = new FocusDescription(byId("menuStatus"), [example, clear]);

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
    showBasis();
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
    if (row.payoutCaption) payoutCaption().textContent = row.payoutCaption;
    willPays.refresh();
    menuStatus.tell(example, TOLD.example);
  });

  // Clears the form, the race cards and the ticket, and forgets what was
  // kept of them; the tables stay open if they were.
  clear.addEventListener("click", () => {
    amountField.value = rules.fields.amount.zeroText;
    for (const field of raceFields) field.value = rules.fields.race.zeroText;
    willPays.clear();
    willPays.refresh();
    saved.forget();
    menuStatus.tell(clear, TOLD.cleared);
  });

  // "Hesapla" answers its own click, which Enter in a field of the form
  // gives it too, and goes no further: submitting the form would have the
  // browser look the whole page over, laid out anew, before the answer.
  calculate.addEventListener("click", (event) => {
    event.preventDefault();
    const index = chosenPool();
    const asked = [index, raceFields.map((f) => f.value), amountField.value, box.text, poolDivisor, separator];
    const answer = core.calculate(...asked);
    poolDivisor = answer.poolDivisor;
    willPays.refresh();
    if (answer.outcome === "missing") {
      showDialog(byId("messageDialog"), byId("messageText"), answer.message);
    } else if (answer.outcome === "error") {
      showDialog(byId("errorDialog"), byId("errorText"), answer.report);
    } else if (answer.outcome === "result") {
      showResults(answer);
      calculated = asked;
    }
  });
  byId("Form1").addEventListener("submit", (event) => event.preventDefault());

  // A state (kept from the last visit, or a link's) put back into the page.
  function restore(kept) {
    restoring = true;
    selectors.forEach((radio, index) => {
      radio.checked = index === kept.pool;
    });
    if (kept.pool >= 0) selectPool(kept.pool);
    clear.disabled = false;  // so that what came back can be cleared
    raceFields.forEach((field, i) => {
      if (!field.disabled) field.value = kept.races[i];
    });
    if (!amountField.disabled) amountField.value = kept.amount;
    box.restore(kept.hippodrome);
    poolDivisor = kept.poolDivisor;
    willPays.state = kept;
    restoring = false;
  }

  // What the user did before the core arrived (a hippodrome name typed by
  // hand, a pool chosen) holds; when nothing was done, what was kept from
  // the last visit comes back.
  const kept = chosenPool() < 0 && box.text === rules.hippodromes[0] ? saved.load() : null;
  if (kept) {
    restore(kept);
    // A state kept by the page's earlier version says whether the tables were in use.
    if (saved.loadOpen() && !willPays.opened) willPays.open(true);
  } else {
    if (box.text !== rules.hippodromes[0]) box.editedByHand();
    if (chosenPool() >= 0) selectPool(chosenPool());
  }

  // A link's card and ticket: taken at once into a page that holds nothing
  // else, asked for before it replaces what the page holds; a damaged link
  // is refused whole, with its line. The address loses the link either way,
  // so that a reload does not ask again.
  const linkTexts = rules.budget;
  const linkLine = byId("linkLine");
  const question = byId("linkQuestion");
  byId("linkAsk").textContent = linkTexts.linkAsk;
  byId("openLink").textContent = linkTexts.openLink;
  byId("keepPage").textContent = linkTexts.keepPage;
  const take = (state) => {
    restore(state);
    if (!willPays.opened) willPays.open(true);
    willPays.refresh();
    saved.save({ ...read(), ...willPays.state });
  };
  function openLink() {
    const linked = readLink(location.hash, rules.willPays.maxHorses, rules.willPays.ekuriChoices.length - 1);
    if (!linked) return;
    history.replaceState(null, "", location.pathname + location.search);
    if (linked.error) {
      linkLine.textContent = `${linkTexts[linked.error]} ${linkTexts.nothingChanged}`;
      return;
    }
    const now = { ...read(), ...willPays.state };
    const holds = saved.load() !== null && linkOf(now) !== linkOf(linked.state);
    if (!holds) {
      take(linked.state);
      linkLine.textContent = linkTexts.linkOpened;
      return;
    }
    question.hidden = false;
    linkLine.textContent = "";
    byId("openLink").focus();
    const answer = (open) => {
      question.hidden = true;
      byId("openLink").onclick = byId("keepPage").onclick = null;
      if (open) take(linked.state);
      linkLine.textContent = open ? linkTexts.linkOpened : linkTexts.linkKept;
      byId("willPaysToggle").focus();
    };
    byId("openLink").onclick = () => answer(true);
    byId("keepPage").onclick = () => answer(false);
  }
  openLink();
  addEventListener("hashchange", openLink);
  willPays.refresh();
  document.documentElement.dataset.ready = "true";
}

// Offline once opened over http(s); a page opened from a file has nothing to
// cache. The worker copies the whole site, the core among it, so it starts
// once the page is loaded, ready and idle: on a first visit it would take the
// network and the processor from the page's first result.
function keepOffline() {
  if (!("serviceWorker" in navigator && location.protocol.startsWith("http"))) return;
  const idle = globalThis.requestIdleCallback ?? ((then) => setTimeout(then, 200));
  const register = () => idle(() => navigator.serviceWorker.register("sw.js").catch(() => {}), { timeout: 2000 });
  if (document.readyState === "complete") register();
  else addEventListener("load", register, { once: true });
}

start().catch((error) => {
  document.documentElement.dataset.ready = "failed";
  throw error;
}).finally(keepOffline);
