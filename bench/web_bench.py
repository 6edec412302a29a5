#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web edition's costs, as a bettor's phone or PC meets them.

Usage (after bash scripts/build and bash scripts/build web-bench):
    /usr/bin/python3 bench/web_bench.py [RUNS] [--before BUILD_WEB]

BUILD_WEB: the build-web/ folder of an earlier build (a worktree's, its site
and floor pages built): its floor, markup floor and page are timed in the
same first-result runs, so that a change is held against the build before it
on the same machine at the same hour.

Reports
  - the site's transfer size: each file raw and gzip -9, the whole folder, and
    what a visit over http(s) downloads (all but the core's base64 copy that
    only a page opened from a file reads);
  - the time from navigation to the first result (a script chooses the six-leg
    pool, presses "Örnek", then "Hesapla"), each page a first visit (service
    worker, storage and cache cleared), for the page and, in the same run, the
    plain page (one field, one button) and the floor's steps built beside the
    site (bench/floor_pages): the browser's first number format, the core
    streamed, instantiated and called once, and both, the floor any page must
    pay for a result from this core, and that floor under the page's own
    markup and style with none of its scripts but the one that begins the
    core from its head; min, median and max, each
    against the plain page, the page against its floor, what the page's
    markup alone adds to the floor, and the page against that. Once as the
    machine is, once with the CPU slowed 4x, as on a phone, and once more so
    slowed on a slow phone line (150 ms round trip, 1.6 Mbit/s down), every
    file served gzipped as hosts do; with when the page's pools can first be
    chosen and when its fields first take typing (once its core is ready);
    and a first visit again with the horse tables kept open from an earlier
    one (their cards drawn at start), against the floor under the markup;
  - one "Hesapla" through the page's core call, WebAssembly under node
    against native, as a ratio, and one recompute of a 24 x 24 matrix of
    pairs the same way;
  - one change typed with a 24 x 24 matrix on show, in the page in Chromium
    (the core's 576 estimates and the matrix drawn anew), as the machine is
    and with the CPU slowed 4x; the window's figure is bench/matrix_bench;
  - a ticket's recompute (bench/ticket_bench.cpp) natively and in WebAssembly
    under node, beside brute force (every outcome through "Hesapla"), on
    tickets of 10^3, 10^5 and 24^6 outcomes, and of 24^6 on the scale of real
    results; and one mark changed in the page with six legs of 24 horses all
    marked, as is and with the CPU slowed 4x;
  - learning from 1,000 real pools beside its floor, one estimate from real
    results beside one "Hesapla", and a result file read
    (bench/real_results_bench.cpp), natively and in WebAssembly.
Goals: the site at most 128 KiB gzip; the first result at most 1.2x the floor;
a core call at most 3x native; a ticket's recompute at most 16 ms natively
and 50 ms in the page.
"""
import argparse
import gzip
import json
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "web"))
sys.path.insert(0, str(ROOT / "tests" / "web"))
import browsers  # noqa: E402
from serve import Server  # noqa: E402

SITE = ROOT / "build-web" / "web" / "site"
FLOOR = ROOT / "build-web" / "web" / "floor_pages"

# Runs in every page before its own scripts: drives it to its first result
# and notes the time since navigation began.
DRIVER = """
(() => {
  const done = () => { window.firstResult = performance.now(); };
  // A visit after one that left the horse tables open (the page's own kept setting).
  if (location.hash === "#open") localStorage.setItem("altili-ne-verir.tables", "true");
  const watch = (element, test) => new MutationObserver((_, observer) => {
    if (test()) { observer.disconnect(); done(); }
  }).observe(element, {attributes: true, childList: true, subtree: true, characterData: true});
  document.addEventListener("DOMContentLoaded", () => {
    const plain = document.getElementById("button");
    if (plain) {
      watch(document.body, () => document.getElementById("result").textContent !== "");
      plain.click();
      return;
    }
    // A pool can be chosen once its button is there; typing waits for the core.
    if (document.getElementById("RadioButton1")) window.choosable = performance.now();
    const go = () => {
      window.typable = performance.now();
      window.choosable ??= window.typable;
      document.getElementById("RadioButton1").click();
      document.getElementById("rnek1").click();
      watch(document.getElementById("results"), () => !document.getElementById("countRow").hidden);
      document.getElementById("Button1").click();
    };
    if (document.documentElement.dataset.ready === "true") go();
    else new MutationObserver((_, observer) => {
      if (document.documentElement.dataset.ready === "true") { observer.disconnect(); go(); }
    }).observe(document.documentElement, {attributes: true});
  });
})();
"""


def spread(values):
    return f"min {min(values):.2f} / median {statistics.median(values):.2f} / max {max(values):.2f}"


def visited():
    """What a visit over http(s) downloads: the service worker and the files it keeps."""
    listed = re.search(r"const FILES = \[(.*)\];", (SITE / "sw.js").read_text(encoding="utf-8")).group(1)
    return {"sw.js"} | {name for name in json.loads(f"[{listed}]") if name != "./"}


def sizes():
    print("Transfer size (bytes):")
    files = {path.name: path.read_bytes() for path in sorted(SITE.iterdir())}
    gzipped = {name: len(gzip.compress(raw, 9)) for name, raw in files.items()}
    for name, raw in files.items():
        print(f"  {name:24} raw {len(raw):8}  gzip {gzipped[name]:8}")
    for total, names in (("whole site", files), ("a visit over http(s)", visited())):
        raw, gz = sum(len(files[n]) for n in names), sum(gzipped[n] for n in names)
        print(f"  {total:24} raw {raw:8}  gzip {gz:8}  ({gz / 1024:.1f} KiB gzip; goal 128 KiB)")


# The pages of one first-result run, each served on its own: the plain page,
# the floor's steps (bench/floor_pages) and the page itself.
REFERENCES = (("plain", "plain page (one field, one button)"), ("intl", "+ the first Intl.NumberFormat"),
              ("core", "+ the core streamed, instantiated, one estimate"), ("floor", "+ both (the floor)"),
              ("markup", "the floor under the page's markup"))
# Chromium's network emulation for a slow phone line: bytes per second.
SLOW_NETWORK = {"offline": False, "latency": 150, "downloadThroughput": 1_600_000 / 8, "uploadThroughput": 750_000 / 8}


# An earlier build's pages, timed beside this one's when asked for.
BEFORE = (("floor", "before: the floor"), ("markup", "before: the floor under its markup"), ("page", "before: the page"))


def before_folder(before, name):
    """Where an earlier build-web/ folder holds one of BEFORE's pages."""
    return before / "web" / ("site" if name == "page" else f"floor_pages/{name}")


def first_results(runs, slowdown=1, network=None, before=None):
    """Navigation to the first result, each page a first visit (cache, storage
    and service workers cleared), the pages taken in turn, a rotated order per round."""
    from selenium.webdriver.support.ui import WebDriverWait

    servers = {name: Server(FLOOR / name, compress=True) for name, _ in REFERENCES}
    servers["page"] = Server(SITE, compress=True)
    servers["open"] = Server(SITE, compress=True)
    if before:
        for name, _ in BEFORE:
            servers[f"before {name}"] = Server(before_folder(before, name), compress=True)
    driver = browsers.start("chromium", tempfile.mkdtemp(prefix="altili-bench-"))
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": DRIVER})
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": slowdown})
    if network:
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", network)
    times = {name: [] for name in servers}
    usable = {"choosable": [], "typable": []}
    names = list(servers)
    try:
        for run in range(runs + 1):
            for name in names[run % len(names):] + names[:run % len(names)]:
                server = servers[name]
                driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": server.url.rstrip("/"), "storageTypes": "all"})
                driver.get("about:blank")
                driver.get(server.url + ("#open" if name == "open" else ""))
                WebDriverWait(driver, 120).until(lambda d: d.execute_script("return window.firstResult !== undefined"))
                if run:  # the first round warms the browser up
                    times[name].append(driver.execute_script("return window.firstResult"))
                    if name == "page":  # tables closed, as on a first visit
                        for moment in usable:
                            usable[moment].append(driver.execute_script(f"return window.{moment}"))
    finally:
        driver.quit()
        for server in servers.values():
            server.stop()
    median = {name: statistics.median(values) for name, values in times.items()}
    how = ", ".join(filter(None, [f"CPU slowed {slowdown}x" if slowdown > 1 else "",
                                  "150 ms round trip, 1.6 Mbit/s down" if network else ""])) or "as the machine is"
    print(f"Navigation to first result, ms ({runs} first visits each, {how}):")
    print(f"  {'page':52} {'min':>7} {'median':>7} {'max':>7}  x plain")
    earlier = tuple((f"before {name}", label) for name, label in BEFORE) if before else ()
    for name, label in (*REFERENCES, ("page", "the page (pool, Örnek, Hesapla)"), ("open", "the page, its tables kept open"), *earlier):
        values = times[name]
        print(f"  {label:52} {min(values):7.1f} {median[name]:7.1f} {max(values):7.1f}  {median[name] / median['plain']:5.2f}")
    print(f"  the page against its floor: {median['page'] / median['floor']:.2f} (ratio of medians; goal 1.2)")
    # What the page draws costs this much before any script of its own runs;
    # the rest is its script's.
    print(f"  the floor under the page's markup against the floor: {median['markup'] / median['floor']:.2f};"
          f" the page against it: {median['page'] / median['markup']:.2f};"
          f" the page with its tables kept open against it: {median['open'] / median['markup']:.2f}")
    print(f"  the page's pools can be chosen at {spread(usable['choosable'])};"
          f" its fields take typing at {spread(usable['typable'])}")
    if before:
        print(f"  before: the page against its floor: {median['before page'] / median['before floor']:.2f},"
              f" its markup floor against its floor: {median['before markup'] / median['before floor']:.2f};"
              f" the page against the page before: {median['page'] / median['before page']:.2f},"
              f" the floor against the floor before: {median['floor'] / median['before floor']:.2f}")


def core_calls():
    native = json.loads(subprocess.run([str(ROOT / "build" / "bench" / "core_call_bench")], check=True,
                                       capture_output=True, text=True).stdout)
    wasm = json.loads(subprocess.run(["node", str(ROOT / "build-web" / "web" / "core_call_bench.js")], check=True,
                                     capture_output=True, text=True).stdout)
    if native["checksum"] != wasm["checksum"]:
        sys.exit("the two builds answered differently")
    n, w = native["nsPerCall"], wasm["nsPerCall"]
    print("One \"Hesapla\" through the core call (six-leg example), ns per call, 15 rounds:")
    print(f"  native {spread(n)}")
    print(f"  wasm   {spread(w)}")
    print(f"  ratio of medians {statistics.median(w) / statistics.median(n):.2f}  (goal 3)")
    n, w = [v / 1e6 for v in native["pairNsPerCall"]], [v / 1e6 for v in wasm["pairNsPerCall"]]
    print("One recompute of a 24 x 24 matrix of pairs through the core call (576 estimates), ms, 15 rounds:")
    print(f"  native {spread(n)}")
    print(f"  wasm   {spread(w)}")
    print(f"  ratio of medians {statistics.median(w) / statistics.median(n):.2f}")


def timed_in_page(runs, slowdown, script):
    """The times a script in the page gives back (it is handed the number of
    runs), the page ready and Chromium's CPU slowed as asked."""
    from selenium.webdriver.support.ui import WebDriverWait

    site = Server(SITE)
    driver = browsers.start("chromium", tempfile.mkdtemp(prefix="altili-bench-"))
    try:
        driver.get(site.url)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.documentElement.dataset.ready") == "true")
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": slowdown})
        return driver.execute_script(script, runs)
    finally:
        driver.quit()
        site.stop()


def matrix_in_page(runs, slowdown=1):
    """One change typed into a horse field with two legs of 24 horses: the
    input event's whole handling (the core's 576 estimates and the matrix
    drawn anew), in the page in Chromium."""
    times = timed_in_page(runs, slowdown, """
          const id = (x) => document.getElementById(x);
          id("RadioButton1").click();
          id("rnek1").click();
          if (id("willPaysToggle").getAttribute("aria-expanded") !== "true") id("willPaysToggle").click();
          id("legCount").value = "2";
          id("legCount").dispatchEvent(new Event("change"));
          for (let h = 1; h <= 24; h++) {
            for (const [race, agf] of [[5, `${Math.floor((h - 1) / 2) + 1}${h % 2 ? "" : ",5"}`],
                                       [6, `${Math.floor((24 - h) / 2) + 1}${(25 - h) % 2 ? "" : ",5"}`]]) {
              id(`horse${race}_${h}`).value = agf;
              id(`horse${race}_${h}`).dispatchEvent(new InputEvent("input", { bubbles: true }));
            }
          }
          const times = [];
          for (let run = 0; run <= arguments[0]; run++) {
            const field = id("horse5_1");
            field.value = run % 2 ? "1" : "1,5";
            const start = performance.now();
            field.dispatchEvent(new InputEvent("input", { bubbles: true }));
            if (run) times.push(performance.now() - start);
          }
          if (id("pairPaysTable").tBodies[0].rows.length !== 24) throw new Error("no 24 x 24 matrix");
          return times;""")
    cpu = f", CPU slowed {slowdown}x" if slowdown > 1 else ""
    print(f"A change in the page with a 24 x 24 matrix, ms ({runs} changes{cpu}; one frame is 16.7):")
    print(f"  {spread(times)}")


def ticket_calls():
    """A ticket's recompute natively and in WebAssembly, beside brute force."""
    native = json.loads(subprocess.run([str(ROOT / "build" / "bench" / "ticket_bench")], check=True,
                                       capture_output=True, text=True).stdout)
    wasm = json.loads(subprocess.run(["node", str(ROOT / "build-web" / "web" / "ticket_bench.js")], check=True,
                                     capture_output=True, text=True).stdout)
    if native["checksum"] != wasm["checksum"]:
        sys.exit("the two builds answered differently")
    print("A ticket's recompute, ms (15 rounds; brute force: every outcome through Hesapla, then sorted):")
    print(f"  {'outcomes':>12} {'native':>30} {'wasm':>30} {'brute force native':>19} {'brute force wasm':>17}")
    for name in ("1e3", "1e5", "24^6", "24^6 real results"):
        n, w = native[name], wasm[name]
        scaled = "" if n["bruteForceMeasured"] == n["outcomes"] else f"  (scaled from {n['bruteForceMeasured']})"
        print(f"  {n['outcomes']:>12} {spread(n['ms']):>30} {spread(w['ms']):>30} {n['bruteForceMs']:>19.1f}"
              f" {w['bruteForceMs']:>17.1f}{scaled}")
    print("  goal: at most 16 ms natively (the median of the largest, on either scale)")


def real_results_calls():
    """Learning from 1,000 real pools beside its floor, one estimate beside
    one "Hesapla", and one official result file read: natively and in WebAssembly."""
    args = [str(ROOT / "data" / "real_pools.csv"), str(ROOT / "tests" / "data" / "results" / "2025-12-20_Adana-GunlukYarisSonuclari.csv")]
    native = json.loads(subprocess.run([str(ROOT / "build" / "bench" / "real_results_bench"), *args], check=True,
                                       capture_output=True, text=True).stdout)
    wasm = json.loads(subprocess.run(["node", str(ROOT / "build-web" / "web" / "real_results_bench.js"), *args], check=True,
                                     capture_output=True, text=True).stdout)
    if native["checksum"] != wasm["checksum"]:
        sys.exit("the two builds answered differently")
    print(f"Real results (15 rounds; {native['pools']} pools learned from):")
    print(f"  {'':34} {'native':>30} {'wasm':>30}")
    for key, name in (("learnMs", "learning, ms"), ("floorMs", "  its floor, ms"), ("estimateNs", "one estimate, ns"),
                      ("calculateNs", "  one Hesapla, ns"), ("readFileMs", "a result file read, ms")):
        print(f"  {name:34} {spread(native[key]):>30} {spread(wasm[key]):>30}")
    print("  goals: learning at most 5 ms natively; an estimate no dearer than Hesapla")


def six_legs(mark_all):
    """A script that plays the six-leg example and runs six legs of 24
    horses, each leg's horses all marked when asked."""
    return """
          const id = (x) => document.getElementById(x);
          id("RadioButton1").click();
          id("rnek1").click();
          if (id("willPaysToggle").getAttribute("aria-expanded") !== "true") id("willPaysToggle").click();
          id("legCount").value = "6";
          id("legCount").dispatchEvent(new Event("change"));
          for (let race = 1; race <= 6; race++) {
            id(`legTab${race}`).click();
            for (let h = 1; h <= 24; h++) {
              id(`horse${race}_${h}`).value = `${(h * 7 + race * 3) % 9 + 1}${h % 2 ? "" : ",5"}`;
              id(`horse${race}_${h}`).dispatchEvent(new InputEvent("input", { bubbles: true }));
            }
            if (MARK_ALL) id(`allHorses${race}`).click();
          }""".replace("MARK_ALL", "true" if mark_all else "false")


def ticket_in_page(runs, slowdown=1):
    """One mark changed with six legs of 24 horses, all marked but the one
    that changes (24^6 outcomes): the change event's whole handling (the
    ticket's figures and chart), in the page in Chromium."""
    times = timed_in_page(runs, slowdown, six_legs(mark_all=True) + """
          id("unitPrice").value = "0,25";
          id("unitPrice").dispatchEvent(new InputEvent("input", { bubbles: true }));
          const times = [];
          for (let run = 0; run <= arguments[0]; run++) {
            const mark = id("mark6_24");
            const start = performance.now();
            mark.click();  // toggles it, and sends its change event
            if (run) times.push(performance.now() - start);
          }
          if (!id("ticketChartTable").tBodies[0].rows.length) throw new Error("no ticket figures");
          return times;""")
    cpu = f", CPU slowed {slowdown}x" if slowdown > 1 else ""
    print(f"A mark changed in the page with six legs of 24 horses marked, ms ({runs} changes{cpu}; goal 50):")
    print(f"  {spread(times)}")


def budget_in_page(runs, slowdown=1):
    """"Kuponu kur" pressed with six legs of 24 horses, for each aim and a
    few budgets: the click's whole handling (the builder, the marks set, the
    ticket's figures and chart, the curve and its table), in the page in Chromium."""
    times = timed_in_page(runs, slowdown, six_legs(mark_all=False) + """
          const type = (field, text) => {
            id(field).value = text;
            id(field).dispatchEvent(new InputEvent("input", { bubbles: true }));
          };
          type("unitPrice", "1");
          const times = {};
          for (const aim of [0, 1]) {
            id(`aim${aim}`).click();
            for (const budget of ["100", "5000", "250000"]) {
              type("budget", budget);
              const key = `${aim ? "pays its cost" : "most chance"} ${budget}`;
              times[key] = [];
              for (let run = 0; run <= arguments[0]; run++) {
                const start = performance.now();
                id("buildTicket").click();
                if (run) times[key].push(performance.now() - start);
              }
              if (!id("budgetCurveTable").tBodies[0].rows.length) throw new Error("no curve for " + key);
            }
          }
          return times;""")
    cpu = f", CPU slowed {slowdown}x" if slowdown > 1 else ""
    print(f"\"Kuponu kur\" in the page with six legs of 24 horses, ms ({runs} presses each{cpu}; goals 50 and 100):")
    for key, values in times.items():
        print(f"  {key:>22} {spread(values)}")


if __name__ == "__main__":
    arguments = argparse.ArgumentParser(description="The web edition's costs.")
    arguments.add_argument("runs", nargs="?", type=int, default=15)
    arguments.add_argument("--before", type=pathlib.Path, help="an earlier build's build-web/ folder")
    options = arguments.parse_args()
    runs, before = options.runs, options.before
    if before and not all(before_folder(before, name).is_dir() for name, _ in BEFORE):
        sys.exit(f"{before} holds no built site and floor pages (web/site, web/floor_pages)")
    sizes()
    core_calls()
    matrix_in_page(runs)
    matrix_in_page(runs, slowdown=4)
    ticket_calls()
    real_results_calls()
    ticket_in_page(runs)
    ticket_in_page(runs, slowdown=4)
    budget_in_page(runs)
    first_results(runs, before=before)
    first_results(runs, slowdown=4, before=before)
    first_results(max(runs // 3, 3), slowdown=4, network=SLOW_NETWORK, before=before)
