#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The service worker's cache is named after the whole site's content.

Usage: site_version_test.py WEB_SOURCE_DIR CORE_MODULE ICON...

A returning visitor's browser keeps the old site until the service worker's
cache name changes. The site is assembled three times: as it is, again as it
is (same name), and with one file's content changed but no file added or
renamed (a new name). Each assembly of a changed file must give a new name.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE, CORE, ICONS = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]


def cache_name(source, out):
    subprocess.run([sys.executable, str(source / "build_site.py"), "--source", str(source), "--core", str(CORE),
                    "--core-wasm", str(CORE.with_suffix(".wasm")), "--icons", *ICONS,
                    "--real-pools", str(SOURCE.parent / "data" / "real_pools.csv"),
                    "--publisher-url", "https://www.example.com/", "--out", str(out)], check=True)
    return re.search(r'const CACHE = "([^"]+)";', (out / "sw.js").read_text(encoding="utf-8")).group(1)


class SiteVersionTest(unittest.TestCase):
    def test_any_changed_file_renames_the_cache(self):
        with tempfile.TemporaryDirectory() as work:
            work = pathlib.Path(work)
            first = cache_name(SOURCE, work / "first")
            self.assertEqual(cache_name(SOURCE, work / "again"), first)
            # Changes that survive minifying: a comment alone is rightly no change.
            for name, change in (("style.css", lambda t: t + "\n.new-rule { color: red; }\n"),
                                 ("manifest.webmanifest", lambda t: t.replace('"name"', '"name" ', 1)),
                                 ("app.js", lambda t: t + "\nconsole.info(\"a fix\");\n"),
                                 ("core_compile.js", lambda t: t.replace("altili_core_wasm.js did not load",
                                                                         "the core did not load"))):
                with self.subTest(changed=name):
                    copy = work / f"source-{name}"
                    shutil.copytree(SOURCE, copy)
                    path = copy / name
                    path.write_text(change(path.read_text(encoding="utf-8")), encoding="utf-8")
                    self.assertNotEqual(cache_name(copy, work / f"out-{name}"), first)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
