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
"""
import argparse
import base64
import hashlib
import html
import json
import pathlib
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


def bundle(tool, source, core, entry, form):
    """A script of the page and every module it imports, as one minified script."""
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        for path in source.glob("*.js"):
            shutil.copy(path, work)
        shutil.copy(core, work / "altili_core.mjs")
        script = esbuild(tool, str(work / entry), "--bundle", f"--format={form}", "--minify", "--charset=utf8")
    if "</script" in script.lower():
        sys.exit("the script contains </script")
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
    parser.add_argument("--esbuild", default="esbuild")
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
