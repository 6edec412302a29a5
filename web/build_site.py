#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Assembles the web edition into one folder.

esbuild joins the page's JavaScript modules, the core's glue among them, into
the one inline module script of index.html, and minifies them and the
stylesheet, which goes into the page's style element. The page's
Content-Security-Policy allows exactly those two by their digests, and the
site's own files. The core's WebAssembly stays a file of its own, so that the
browser compiles it while it downloads; beside it, the same bytes as base64
in a plain script, for a page opened from a file (which may fetch nothing).
The service worker learns the files it keeps offline and a digest of the
whole site, so that a new site replaces the cached one.

The project's table of real pools goes into the page as a data block, so
that the estimate from real results is learned in the page itself.

What the core's rules put on the page whatever the user does (the pools, the
race fields' names, the hippodromes, the horse tables' button) is asked of the
built core here, under node, and written into the page: it is drawn whole
before the core arrives, nothing moves when it does, and a pool may be chosen
at once. The horse tables themselves are made by the page when opened.
"""
import argparse
import base64
import hashlib
import html
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
from urllib.parse import urlsplit

# Only a page opened from a file reads it; the service worker keeps the .wasm.
FILE_ONLY = "altili_core_wasm.js"


def esbuild(tool, *args):
    return subprocess.run([tool, *args, "--log-level=warning"], check=True, capture_output=True,
                          text=True).stdout.strip()


def bundle(tool, source, core, entry, form, extra=()):
    """A script of the page (or of one of the extra scripts, beside the page's
    own) and every module it imports, as one minified script."""
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        for path in [*source.glob("*.js"), *extra]:
            shutil.copy(path, work)
        shutil.copy(core, work / "altili_core.mjs")
        script = esbuild(tool, str(work / entry), "--bundle", f"--format={form}", "--minify", "--charset=utf8")
    if "</script" in script.lower():
        sys.exit("the script contains </script")
    return script


# The core's rules, as the page asks for them, with the decimal separator
# given (which changes none of what is drawn here).
RULES = """
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
const [glue, wasm, separator] = process.argv.slice(1);
const { default: AltiliCore } = await import(pathToFileURL(glue).href);
const core = await AltiliCore({ wasmBinary: readFileSync(wasm) });
process.stdout.write(core.ccall("altili_rules", "string", ["string"], [separator]));
"""
# The model the core learns from the project's table, for the table's last
# day (any later day learns the same from it), as text the page takes in
# place of learning again at every start.
MODEL = """
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
const [glue, wasm, table, year, month, day] = process.argv.slice(1);
const { default: AltiliCore } = await import(pathToFileURL(glue).href);
const core = await AltiliCore({ wasmBinary: readFileSync(wasm) });
core.ccall("altili_learn", "string", ["string", "string", "number", "number", "number"],
           [readFileSync(table, "utf8"), "", Number(year), Number(month), Number(day)]);
process.stdout.write(core.ccall("altili_model_text", "string", [], []));
"""


def model_text(node, core, core_wasm, table):
    last = max(line.split(",", 1)[0] for line in table.read_text(encoding="utf-8").splitlines()[1:] if line.strip())
    year, month, day = last.split("-")
    return subprocess.run([node, "--input-type=module", "-e", MODEL, str(core), str(core_wasm), str(table), year, month, day],
                          check=True, capture_output=True, text=True).stdout


# The separator whose rules the page holds from the start (its language's):
# the page then asks the core for them only with another one.
KEPT_SEPARATOR = ","


def core_rules_text(node, core, core_wasm, separator=KEPT_SEPARATOR):
    return subprocess.run([node, "--input-type=module", "-e", RULES, str(core), str(core_wasm), separator],
                          check=True, capture_output=True, text=True).stdout


def core_rules(node, core, core_wasm):
    return json.loads(core_rules_text(node, core, core_wasm))


def drawn(rules):
    """What the rules put on the page: replacements of elements as index.html
    has them empty, and the texts of elements named by id."""
    text = html.escape
    # Each radio has its label beside it, not around it: Chromium replaces a
    # wrapping label's object when a dialog makes the page inert, and Orca
    # then fails on the button's stale parent and falls silent. Not restored
    # by the browser on reload: the page applies a pool only when chosen.
    pools = "".join(
        f'<div class="pool"><input type="radio" name="pool" id="RadioButton{i + 1}" value="{i}" autocomplete="off">'
        f'<label for="RadioButton{i + 1}">{text(pool["caption"])}</label></div>' for i, pool in enumerate(rules["pools"]))
    names = rules["hippodromes"]
    options = "".join(f'<li id="ComboBox1List-{i}" role="option" aria-selected="false">{text(name)}</li>'
                      for i, name in enumerate(names))
    # The horse tables open on demand: only their button is drawn; what they
    # hold is made when they are first opened.
    words = {"willPaysToggle": rules["willPays"]["texts"]["title"], "realResultsToggle": rules["realResults"]["title"],
             "Label15": rules["realResults"]["todayCaption"]}
    # The race fields' names (Label2 to Label7) in words, as a person says them.
    words.update({f"Label{race + 2}": name for race, name in enumerate(rules["willPays"]["spokenRaceLabels"])})
    replacements = {
        '<div id="pools"></div>': f'<div id="pools">{pools}</div>',
        '<ul id="ComboBox1List" role="listbox" aria-label="Hipodromlar" hidden></ul>':
            f'<ul id="ComboBox1List" role="listbox" aria-label="Hipodromlar" hidden>{options}</ul>',
        '<input id="ComboBox1" ': f'<input id="ComboBox1" value="{text(names[0])}" ',
    }
    return replacements, words


def fill(page, words):
    """Each element named in words, empty in the page, gets its text."""
    for element_id, word in words.items():
        page, found = re.subn(rf'(<(\w+)\b[^>]*\bid="{element_id}"[^>]*>)(</\2>)', lambda m: m[1] + html.escape(word) + m[3], page)
        if found != 1:
            sys.exit(f"index.html has no empty element {element_id}")
    return page


def digest(text):
    return "sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path, help="the web/ folder")
    parser.add_argument("--core", required=True, type=pathlib.Path, help="the compiled core's ES module glue")
    parser.add_argument("--core-wasm", required=True, type=pathlib.Path, help="the compiled core's WebAssembly")
    parser.add_argument("--icons", required=True, type=pathlib.Path, nargs="+")
    parser.add_argument("--real-pools", required=True, type=pathlib.Path, help="the project's table of real pools (CSV)")
    parser.add_argument("--publisher-url", required=True)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--esbuild", default="esbuild")
    parser.add_argument("--node", default="node")
    args = parser.parse_args()

    early = bundle(args.esbuild, args.source, args.core, "early.js", "iife")
    script = bundle(args.esbuild, args.source, args.core, "app.js", "esm")
    style = esbuild(args.esbuild, str(args.source / "style.css"), "--minify", "--charset=utf8")
    if "</style" in style.lower():
        sys.exit("the stylesheet contains </style")
    page = (args.source / "index.html").read_text(encoding="utf-8")
    url = urlsplit(args.publisher_url)
    if url.scheme not in ("http", "https") or not url.hostname:
        sys.exit(f"not an http or https address: {args.publisher_url}")

    policy = "; ".join([
        "default-src 'self'",
        f"script-src 'self' '{digest(early)}' '{digest(script)}' 'wasm-unsafe-eval'",
        f"style-src '{digest(style)}'",
        "img-src 'self' data:",
        "connect-src 'self'",
        "worker-src 'self'",
        "object-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    replacements = {
        '<link rel="stylesheet" href="style.css">': f"<style>{style}</style>",
        '<script src="early.js"></script>': f"<script>{early}</script>",
        '<script type="module" src="app.js"></script>': f'<script type="module">{script}</script>',
        '<meta charset="utf-8">': f'<meta charset="utf-8">\n<meta http-equiv="Content-Security-Policy" content="{policy}">',
        "@PUBLISHER_URL@": html.escape(args.publisher_url, quote=True),
        "@PUBLISHER_HOST@": html.escape(url.hostname),
    }
    kept = core_rules_text(args.node, args.core, args.core_wasm)
    elements, words = drawn(json.loads(kept))
    replacements.update(elements)
    # The core's answer as it gave it, in a data block the page parses (no
    # script runs from it); every "<" (only ever inside a JSON string) escaped,
    # so that nothing in it can close the block.
    block = kept.replace("<", "\\u003c")
    replacements['<script type="application/json" id="coreRules"></script>'] = (
        f'<script type="application/json" id="coreRules" data-separator="{html.escape(KEPT_SEPARATOR)}">{block}</script>')
    # The project's table of real pools, which the estimate learns from, in a
    # data block of its own: the page needs nothing fetched to learn.
    pools = args.real_pools.read_text(encoding="utf-8")
    if "</script" in pools.lower() or "<!--" in pools:
        sys.exit("the table of real pools contains </script or <!--")
    replacements['<script type="text/csv" id="realPools"></script>'] = f'<script type="text/csv" id="realPools">{pools}</script>'
    model = model_text(args.node, args.core, args.core_wasm, args.real_pools)
    if "<" in model:
        sys.exit("the learned model's text contains <")
    replacements['<script type="text/plain" id="learnedModel"></script>'] = (
        f'<script type="text/plain" id="learnedModel">{model}</script>')
    page = fill(page, words)
    for old, new in replacements.items():
        if old not in page:
            sys.exit(f"index.html has no {old}")
        page = page.replace(old, new)

    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    (out / "index.html").write_text(page, encoding="utf-8")
    shutil.copyfile(args.core_wasm, out / "altili_core.wasm")
    wasm = base64.b64encode(args.core_wasm.read_bytes()).decode()
    (out / FILE_ONLY).write_text(f'self.altiliCoreWasm="{wasm}";\n', encoding="utf-8")
    shutil.copy(args.source / "manifest.webmanifest", out)
    for icon in args.icons:
        shutil.copy(icon, out)

    files = sorted(p.name for p in out.iterdir())
    version = hashlib.sha256(b"".join((out / f).read_bytes() for f in files)).hexdigest()[:16]
    kept = [f for f in files if f != FILE_ONLY]
    service = (args.source / "sw.js").read_text(encoding="utf-8")
    service = service.replace("@SITE_VERSION@", version).replace("@SITE_FILES@", ", ".join(json.dumps(f) for f in kept))
    (out / "sw.js").write_text(service, encoding="utf-8")


if __name__ == "__main__":
    main()
