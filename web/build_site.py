#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Assembles the web edition into one folder.

The page's scripts are JavaScript modules. A browser refuses to load a module
from a file:// page, so the modules (the core's glue and its WebAssembly, as
base64, first) are joined into the one inline module script of index.html,
and the stylesheet into its style element. The page's Content-Security-Policy
allows exactly those two by their digests. The service worker learns the
site's files and a digest of them, so that a new site replaces the cached one.
"""
import argparse
import base64
import hashlib
import html
import json
import pathlib
import re
import shutil
import sys
from urllib.parse import urlsplit

IMPORT = re.compile(r'^import\s+(?P<what>[^;]*?)\s+from\s+"\./(?P<file>[^"]+)";\s*$', re.M | re.S)
EXPORT_DEFAULT = re.compile(r"^export default (?P<name>\w+);\s*$", re.M)
EXPORT = re.compile(r"^export (?=(async )?function |class |const |let )", re.M)


def module_order(entry, read):
    """Every module that entry imports, each before its importers."""
    order, seen = [], set()

    def visit(name):
        if name in seen:
            return
        seen.add(name)
        for match in IMPORT.finditer(read(name)):
            visit(match.group("file"))
        order.append(name)

    visit(entry)
    return order


def bundle(entry, read):
    defaults, parts = {}, []
    for name in module_order(entry, read):
        text = read(name)
        prologue = []
        for match in IMPORT.finditer(text):
            what = match.group("what").strip()
            if not what.startswith("{"):
                local = what.split(",")[0].strip()
                if defaults[match.group("file")] != local:
                    prologue.append(f"const {local} = {defaults[match.group('file')]};")
        text = IMPORT.sub("", text)
        default = EXPORT_DEFAULT.search(text)
        if default:
            defaults[name] = default.group("name")
            text = EXPORT_DEFAULT.sub("", text)
        text = EXPORT.sub("", text)
        if re.search(r"^\s*(import|export)\b", text, re.M):
            sys.exit(f"{name}: an import or export the bundler does not know")
        parts.append("\n".join(prologue + [text.strip()]))
    script = "\n".join(parts)
    if "</script" in script.lower():
        sys.exit("a script contains </script")
    return script


def digest(text):
    return "sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path, help="the web/ folder")
    parser.add_argument("--core", required=True, type=pathlib.Path, help="the compiled core's ES module glue")
    parser.add_argument("--core-wasm", required=True, type=pathlib.Path, help="the compiled core's WebAssembly")
    parser.add_argument("--icons", required=True, type=pathlib.Path, nargs="+")
    parser.add_argument("--publisher-url", required=True)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()

    # The WebAssembly, as the module that core.js imports it from.
    wasm = base64.b64encode(args.core_wasm.read_bytes()).decode()
    generated = {"altili_core_wasm.js": f'export const coreWasm = "{wasm}";\n'}

    def read(name):
        if name in generated:
            return generated[name]
        path = args.core if name == args.core.name else args.source / name
        return path.read_text(encoding="utf-8")

    page = (args.source / "index.html").read_text(encoding="utf-8")
    script = bundle("app.js", read)
    style = (args.source / "style.css").read_text(encoding="utf-8")
    url = urlsplit(args.publisher_url)
    if url.scheme not in ("http", "https") or not url.hostname:
        sys.exit(f"not an http or https address: {args.publisher_url}")

    policy = "; ".join([
        "default-src 'self'",
        f"script-src '{digest(script)}' 'wasm-unsafe-eval'",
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
        '<script type="module" src="app.js"></script>': f'<script type="module">{script}</script>',
        '<meta charset="utf-8">': f'<meta charset="utf-8">\n<meta http-equiv="Content-Security-Policy" content="{policy}">',
        "@PUBLISHER_URL@": html.escape(args.publisher_url, quote=True),
        "@PUBLISHER_HOST@": html.escape(url.hostname),
    }
    for old, new in replacements.items():
        if old not in page:
            sys.exit(f"index.html has no {old}")
        page = page.replace(old, new)

    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    (out / "index.html").write_text(page, encoding="utf-8")
    shutil.copy(args.source / "manifest.webmanifest", out)
    for icon in args.icons:
        shutil.copy(icon, out)

    files = sorted(p.name for p in out.iterdir())
    version = hashlib.sha256(b"".join((out / f).read_bytes() for f in files)).hexdigest()[:16]
    worker = (args.source / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@SITE_VERSION@", version).replace("@SITE_FILES@", ", ".join(json.dumps(f) for f in files))
    (out / "sw.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
