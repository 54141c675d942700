#!/usr/bin/env python3
"""Makes the browser page's PNG images cheaper to send, in the data package's own copy:
scripts/web-images.py TEXTURES_DIR

A drawn image (the title logo, the icon atlas) holds few colours, but is authored as full RGBA, which a
PNG's own compression packs poorly and brotli cannot pack further. Each image is re-encoded with a
palette of at most 256 colours (alpha included), which every PNG reader, stb_image too, turns back into
RGBA. The new copy is kept only when it is smaller and its pixels, as drawn (colour times alpha), move
by no more than MEAN_CHANGE of 255 on average and LARGEST_CHANGE at worst; otherwise the image stays
as authored.
"""
import io
import os
import sys

from PIL import Image, ImageChops, ImageStat

MEAN_CHANGE = 3
LARGEST_CHANGE = 48


def shrink(path):
    with Image.open(path) as source:
        image = source.convert("RGBA")
    palette = image.quantize(colors=256, method=Image.Quantize.FASTOCTREE)
    back = palette.convert("RGBA")
    # Compared as drawn: a see-through pixel's colour shows by its alpha (premultiplied).
    difference = ImageChops.difference(image.convert("RGBa"), back.convert("RGBa"))
    mean = max(ImageStat.Stat(difference).mean)
    largest = max(high for _, high in difference.getextrema())
    if mean > MEAN_CHANGE or largest > LARGEST_CHANGE:
        return f"kept: a palette would change it by {mean:.1f} on average, {largest} at most"
    out = io.BytesIO()
    palette.save(out, "PNG", optimize=True)
    if out.tell() >= os.path.getsize(path):
        return "kept: a palette is no smaller"
    with open(path, "wb") as f:
        f.write(out.getvalue())
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[1]
    if not os.path.isdir(folder):
        return 0  # a package without images
    for name in sorted(os.listdir(folder)):
        if name.endswith(".png"):
            why = shrink(os.path.join(folder, name))
            if why:
                print(f"web-images: {os.path.join(folder, name)} {why}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
