#!/usr/bin/env python3
"""Copies the content files the game loads into the browser page's data package:
scripts/web-content.py CONTENT_DIR OUT_DIR

The game starts from scenes/Entry.json and the top-level files (layers.json); a record names what it
loads by the file's name without its extension ("MainMenu", "IceSource", "Levels") or by its path
("textures/ice.png", a model's "ice.bin"). Every text value of a loaded JSON file that names a content
file pulls that file in, and a file pulls in its companions (ice.png with ice.atlas.json), until nothing
new is named. What nothing names stays out: notes (*.md), test scenes and their textures, dotfiles.
"""
import json
import os
import shutil
import sys

START = ["scenes/Entry.json"]


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    content, out = sys.argv[1], sys.argv[2]
    files = []
    for folder, dirs, names in os.walk(content):
        dirs[:] = [d for d in dirs if not d.startswith(".")]
        for name in names:
            if name.startswith(".") or name.endswith(".md"):
                continue
            files.append(os.path.relpath(os.path.join(folder, name), content).replace(os.sep, "/"))
    by_name = {}  # "IceSource", "prefabs/IceSource", "textures/ice.png", "ice.png" -> files
    for f in files:
        base = os.path.basename(f)
        stem = base.split(".", 1)[0]
        for key in {f, base, stem, f.split(".", 1)[0]}:
            by_name.setdefault(key, set()).add(f)
    wanted = set(START) | {f for f in files if "/" not in f}
    todo = list(wanted)
    while todo:
        f = todo.pop()
        found = set()
        stem = os.path.basename(f).split(".", 1)[0]
        found |= by_name.get(stem, set())  # companions share the stem
        if f.endswith((".json", ".gltf")):
            try:
                with open(os.path.join(content, f), encoding="utf-8") as fh:
                    record = json.load(fh)
            except (OSError, ValueError) as e:
                sys.exit(f"web-content: {os.path.join(content, f)}: {e}")
            for s in strings(record):
                found |= by_name.get(s, set())
                # an atlas's sprite ("icons/ice" is sprite "ice" of icons.atlas.json and its image)
                if "/" in s:
                    found |= by_name.get(s.split("/", 1)[0], set())
                # a relative reference from the file's own folder ("ice.bin" beside "ice.gltf")
                found |= by_name.get(os.path.normpath(os.path.join(os.path.dirname(f), s)).replace(os.sep, "/"), set())
        for g in found - wanted:
            wanted.add(g)
            todo.append(g)
    missing = [f for f in START if f not in files]
    if missing:
        sys.exit(f"web-content: {content} has no {', '.join(missing)}")
    if os.path.isdir(out):
        shutil.rmtree(out)
    for f in sorted(wanted):
        os.makedirs(os.path.dirname(os.path.join(out, f)), exist_ok=True)
        shutil.copy2(os.path.join(content, f), os.path.join(out, f))
    left = sorted(set(files) - wanted)
    print(f"web-content: {len(wanted)} files packaged; left out: {', '.join(left) or 'none'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
