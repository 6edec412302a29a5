#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Serves the web site from a folder on the loopback address, as any static
host would (the manifest with its own type). Usage: serve.py SITE_DIR [PORT]"""
import functools
import gzip
import http.server
import os
import sys
import threading


@functools.lru_cache(maxsize=64)
def _gzipped(path, _mtime):
    """A file's bytes gzipped once, not on every request (timed runs)."""
    with open(path, "rb") as file:
        return gzip.compress(file.read(), 9)


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".webmanifest": "application/manifest+json", ".mjs": "text/javascript",
                      ".wasm": "application/wasm"}
    quiet = False
    hold = None  # an Event the core's WebAssembly waits for, as on a slow network (tests)
    compress = False  # gzip what the browser accepts so, as most hosts do (the benchmark's slow network)

    def do_GET(self):
        if self.hold is not None and self.path.split("?")[0].endswith(".wasm"):
            self.hold.wait(timeout=60)
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not (self.compress and "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(path)):
            super().do_GET()
            return
        body = _gzipped(path, os.stat(path).st_mtime_ns)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


class Server:
    """The site served on 127.0.0.1 (port 0: a free one) from a background thread."""

    def __init__(self, directory, port=0, quiet=True, types=None, hold=None, compress=False):
        # types: other media types by file ending, as some hosts send them.
        handler = type("Handler", (_Handler,), {"quiet": quiet, "hold": hold, "compress": compress,
                                                "extensions_map": {**_Handler.extensions_map, **(types or {})}})
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(handler, directory=str(directory)))
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


if __name__ == "__main__":
    server = Server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8000, quiet=False)
    print(f"Altılı ne verir ? — {server.url}  (Ctrl+C ends it)", flush=True)
    try:
        server.thread.join()
    except KeyboardInterrupt:
        server.stop()
