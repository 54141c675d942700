#!/usr/bin/env python3
"""Finishes the browser page after its link: scripts/web-finish.py PAGE_FOLDER SERVICE_WORKER_SOURCE

- writes the byte sizes of the files the page loads into frostpick.html (its loading bar counts them);
- draws the icons (frostpick-192.png, frostpick-512.png) and writes the web app manifest;
- writes the service worker (frostpick-sw.js) with the build's version (a hash of every file it
  keeps) and the list of those files;
- writes FILE.gz (gzip -9) and FILE.br (brotli, quality 11) beside every text and program file, which
  scripts/web-serve.py sends to browsers that accept them, and prints the sizes.
"""
import gzip
import hashlib
import json
import math
import os
import struct
import sys
import zlib

import brotli

LOADED = ["frostpick.js", "frostpick.wasm", "frostpick.data"]
ICONS = [("frostpick-192.png", 192), ("frostpick-512.png", 512)]
MANIFEST = "frostpick.webmanifest"
WORKER = "frostpick-sw.js"
PLACEHOLDER = "/*FROSTPICK-FILES*/null"
SKY = (0x9C, 0xC7, 0xE4)
INK = (0x1D, 0x3B, 0x53)


def png(size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel((x + 0.5) / size, (y + 0.5) / size))
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def icon_pixel(u, v):
    """An ice block seen from above a corner, on the sky: the three faces of a cube, inside the middle
    60 % so a round or squircle mask never cuts it."""
    x, y = (u - 0.5) / 0.3, (v - 0.5) / 0.3  # the cube's outline, a hexagon, spans -1..1
    s3 = math.sqrt(3) / 2
    outline = 1 - abs(x) / (2 * s3) - abs(y)
    if abs(x) > s3 or outline < 0:
        return SKY
    ridge = -0.5 * abs(x) / s3  # where the top face meets the sides
    if y < ridge:
        face = (0xF2, 0xFA, 0xFF)
    elif x < 0:
        face = (0xB8, 0xE2, 0xF6)
    else:
        face = (0x7F, 0xC4, 0xE8)
    width = 0.045
    on_edge = (outline < width or s3 - abs(x) < width or abs(y - ridge) < width or
               (y > 0 and abs(x) < width))
    return INK if on_edge else face


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    folder, worker_source = sys.argv[1], sys.argv[2]
    path = lambda name: os.path.join(folder, name)

    sizes = {name: os.path.getsize(path(name)) for name in LOADED}
    html = open(path("frostpick.html"), encoding="utf-8").read()
    if PLACEHOLDER not in html:
        sys.exit("web-finish: frostpick.html has no " + PLACEHOLDER + " for the file sizes")
    open(path("frostpick.html"), "w", encoding="utf-8").write(html.replace(PLACEHOLDER, json.dumps(sizes)))

    for name, size in ICONS:
        open(path(name), "wb").write(png(size, icon_pixel))
    manifest = {
        "name": "Frostpick",
        "short_name": "Frostpick",
        "description": "Mine ice, carry it in your rucksack, build a fridge, a market and a smithy.",
        "start_url": "frostpick.html",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#9cc7e4",
        "theme_color": "#9cc7e4",
        "icons": [{"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any maskable"}
                  for name, size in ICONS],
    }
    open(path(MANIFEST), "w", encoding="utf-8").write(json.dumps(manifest, indent=2) + "\n")

    kept = ["frostpick.html", *LOADED, MANIFEST, *[name for name, _ in ICONS]]
    digest = hashlib.sha256()
    for name in kept:
        digest.update(name.encode() + b"\0" + open(path(name), "rb").read())
    worker = open(worker_source, encoding="utf-8").read()
    worker = worker.replace("'@VERSION@'", json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace("['@FILES@']", json.dumps(kept))
    open(path(WORKER), "w", encoding="utf-8").write(worker)

    print(f"{'file':<24}{'raw':>10}{'gzip':>10}{'brotli':>10}")
    totals = [0, 0, 0]
    for name in ["frostpick.html", *LOADED, MANIFEST, WORKER]:
        data = open(path(name), "rb").read()
        gz = gzip.compress(data, 9, mtime=0)
        br = brotli.compress(data, quality=11)
        open(path(name + ".gz"), "wb").write(gz)
        open(path(name + ".br"), "wb").write(br)
        for i, n in enumerate((len(data), len(gz), len(br))):
            totals[i] += n
        print(f"{name:<24}{len(data):>10}{len(gz):>10}{len(br):>10}")
    print(f"{'all':<24}{totals[0]:>10}{totals[1]:>10}{totals[2]:>10}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
