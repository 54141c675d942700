#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1 only: scripts/web-serve.py FOLDER [PORT].

The .wasm goes out as application/wasm (the browser compiles it while it downloads), nothing is
cached between builds, and the page keeps to its own origin.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):  # quiet: one line per request is noise in test logs
        pass


def main():
    if len(sys.argv) < 2:
        print("usage: web-serve.py FOLDER [PORT]", file=sys.stderr)
        return 2
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serving http://127.0.0.1:{server.server_address[1]}/frostpick.html", flush=True)
        server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
