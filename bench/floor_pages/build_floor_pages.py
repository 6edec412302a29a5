#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web benchmark's floor pages, beside the plain page: what any page must
do to give a result from this core, in steps. Built from the built core with
the site's own bundling, so they follow the core when it changes.

  plain/  one field and one button (the yardstick)
  intl/   + the browser's first number format, for the decimal separator
  core/   + the core streamed, instantiated through its glue, one estimate
  floor/  + both
  markup/ the floor under the page's own markup and style, as the site draws
          them at build time, with none of the page's scripts but the one
          that begins the core from its head: what the page costs before
          any script of its own runs
"""
import argparse
import html
import pathlib
import re
import shutil
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "web"))
from build_site import bundle, core_rules  # noqa: E402


def under_site_markup(page, site):
    """The page with the site's stylesheet and, before its own field, the
    site's body, each script of the site taken out but the first of its head,
    which begins the core's download and compile there, as the site does."""
    early = re.search(r"<head>.*?(<script>.*?</script>)", site, re.S)
    style = re.search(r"<style>.*?</style>", site, re.S)
    body = re.search(r"<body>(.*)</body>", site, re.S)
    if not early or "compileStreaming" not in early[1] or not style or not body:
        sys.exit("the site's page has no core-compiling head script, style or body")
    markup = re.sub(r"<script\b.*?</script>", "", body[1], flags=re.S)
    charset = '<meta charset="utf-8">'
    if charset not in page or "</head>" not in page or "<body>\n" not in page:
        sys.exit("the floor page has no charset, head or body")
    page = page.replace(charset, charset + early[1], 1).replace("</head>", style[0] + "</head>", 1)
    return page.replace("<body>\n", "<body>\n" + markup, 1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path, help="the web/ folder")
    parser.add_argument("--core", required=True, type=pathlib.Path, help="the compiled core's ES module glue")
    parser.add_argument("--core-wasm", required=True, type=pathlib.Path, help="the compiled core's WebAssembly")
    parser.add_argument("--site", required=True, type=pathlib.Path, help="the built site's index.html")
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--esbuild", default="esbuild")
    parser.add_argument("--node", default="node")
    args = parser.parse_args()

    plain = (HERE.parent / "plain_page" / "index.html").read_text(encoding="utf-8")
    rules = core_rules(args.node, args.core, args.core_wasm)
    # The page's starting state: its first hippodrome, which sets the pool's divisor.
    state = f'data-pool-divisor="{rules["initialPoolDivisor"]}" data-hippodrome="{html.escape(rules["hippodromes"][0])}"'
    extra = [HERE / "floor_intl.js", HERE / "floor_core.js"]
    scripts = {entry: bundle(args.esbuild, args.source, args.core, entry, "esm", extra) for entry in ("floor_intl.js", "floor_core.js")}
    pages = {"plain": ("", None), "intl": ("", "floor_intl.js"), "core": ("", "floor_core.js"),
             "floor": (' data-separator="intl"', "floor_core.js"), "markup": (' data-separator="intl"', "floor_core.js")}
    shutil.rmtree(args.out, ignore_errors=True)
    for name, (attributes, entry) in pages.items():
        page = plain
        if entry:
            # The plain page's own script gives way to the step's.
            head, _, rest = page.partition("<script>")
            page = head + rest.partition("</script>\n")[2]
            page = page.replace('<html lang="tr">', f'<html lang="tr" {state}{attributes}>')
            page = page.replace("</head>", f'<script type="module">{scripts[entry]}</script></head>')
        if name == "markup":
            page = under_site_markup(page, args.site.read_text(encoding="utf-8"))
        (args.out / name).mkdir(parents=True)
        (args.out / name / "index.html").write_text(page, encoding="utf-8")
        if entry == "floor_core.js":
            shutil.copy(args.core_wasm, args.out / name)


if __name__ == "__main__":
    main()
