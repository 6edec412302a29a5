// SPDX-License-Identifier: MIT
// Firefox for the page's tests. Debian packages no geckodriver, but Firefox
// speaks WebDriver BiDi itself, which puppeteer-core drives (it downloads no
// browser). The tests are Python; this bridge takes one JSON request a line on
// standard input and answers each with one JSON line: the few things the
// tests ask of a browser (load, run a script, click, keys, viewport).
import { createInterface } from "node:readline";

const { default: puppeteer } = await import(process.argv[2]);

let browser = null;
let page = null;

// WebDriver's key codes (the private-use characters the Python client sends)
// as puppeteer names them.
const KEYS = {
  "\ue003": "Backspace", "\ue004": "Tab", "\ue006": "Enter", "\ue007": "Enter", "\ue008": "Shift", "\ue009": "Control",
  "\ue00a": "Alt", "\ue00c": "Escape", "\ue00d": " ", "\ue00e": "PageUp", "\ue00f": "PageDown", "\ue010": "End",
  "\ue011": "Home", "\ue012": "ArrowLeft", "\ue013": "ArrowUp", "\ue014": "ArrowRight", "\ue015": "ArrowDown",
  "\ue017": "Delete", "\ue034": "F4",
};
const MODIFIERS = new Set(["Shift", "Control", "Alt"]);

// Keys as WebDriver's element.send_keys types them: a modifier stays down
// until the end (or until the NULL key).
async function typeKeys(keys) {
  const held = [];
  for (const key of [...keys.join("")]) {
    if (key === "\ue000") {
      while (held.length) await page.keyboard.up(held.pop());
      continue;
    }
    const name = KEYS[key] ?? key;
    if (MODIFIERS.has(name)) {
      await page.keyboard.down(name);
      held.push(name);
    } else {
      await page.keyboard.press(name);
    }
  }
  while (held.length) await page.keyboard.up(held.pop());
}

// A script as WebDriver runs one: a function body with its arguments, where
// an element argument is named by its id (null: the focused element). It is
// handed to the browser as source, never through eval, so the page's
// security policy does not apply to it.
function script(body, args) {
  return `(function () {
    const resolve = (a) => a && typeof a === "object" && "__element" in a
      ? (a.__element === null ? document.activeElement : document.getElementById(a.__element)) : a;
    return (function () { ${body}\n }).apply(null, ${JSON.stringify(args)}.map(resolve));
  })()`;
}

const handlers = {
  async launch({ language, width, height, profile, dark }) {
    browser = await puppeteer.launch({
      browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true, userDataDir: profile,
      extraPrefsFirefox: {
        "intl.accept_languages": language, "intl.locale.requested": language,
        // 0: pages see a device in dark mode.
        ...(dark ? { "layout.css.prefers-color-scheme.content-override": 0 } : {}),
      },
    });
    page = (await browser.pages())[0] ?? (await browser.newPage());
    await page.setViewport({ width, height });
    return `${await browser.version()}`;
  },
  goto: async ({ url }) => { await page.goto(url); },
  reload: async () => { await page.reload(); },
  viewport: async ({ width, height }) => { await page.setViewport({ width, height }); },
  eval: async ({ body, args }) => (await page.evaluate(script(body, args))) ?? null,
  click: async ({ id }) => { await page.click(`#${id}`); },  // the page's ids are plain names
  async keys({ id, keys }) {
    if (id !== null) {
      // As WebDriver does: focus the element if it has not the focus, caret at the end.
      await page.evaluate(script(`const e = arguments[0]; if (document.activeElement !== e) { e.focus();
        if (typeof e.setSelectionRange === "function" && e.type !== "radio") e.setSelectionRange(e.value.length, e.value.length); }`,
        [{ __element: id }]));
    }
    await typeKeys(keys);
  },
  async actions({ steps }) {
    for (const [kind, key] of steps) {
      if (kind === "down") await page.keyboard.down(KEYS[key] ?? key);
      else if (kind === "up") await page.keyboard.up(KEYS[key] ?? key);
      else await typeKeys([key]);
    }
  },
  close: async () => { await browser?.close(); browser = null; },
};

for await (const line of createInterface({ input: process.stdin })) {
  const { op, ...args } = JSON.parse(line);
  let answer;
  try {
    answer = { ok: true, value: await handlers[op](args) };
  } catch (error) {
    answer = { ok: false, error: String(error?.stack ?? error) };
  }
  process.stdout.write(`${JSON.stringify(answer)}\n`);
  if (op === "close") break;
}
await browser?.close();
