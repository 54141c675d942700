#!/usr/bin/env python3
"""Writes content/scenes/Glacier.json, the second level's play scene, from Game.json: the same world
mirrored left to right (sites, buildings, ice and the avatar's start), every site half as dear again,
and the buildings renamed so their saved records are their own ("SerializedState-Glacier Fridge", ...)
while the rucksack and the pickaxe, the player's own kit, keep theirs across levels.

Run it again after Game.json changes: python3 tools/level_scenes/derive_glacier.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENES = ROOT / "content" / "scenes"
PREFIX = "Glacier "
COST_FACTOR = 1.5


def mirror_x(obj):
    t = obj.setdefault("transform", {})
    p = t.get("position")
    if p and "x" in p:
        p["x"] = round(-p["x"], 3)
    r = t.get("rotation")
    if r and "y" in r:
        r["y"] = round((360 - r["y"]) % 360, 3)


def main():
    scene = json.loads((SCENES / "Game.json").read_text())
    renamed = []
    objects = []
    for obj in scene["objects"]:
        name = obj.get("name")
        if name == "FullscreenMaskRoot":
            continue  # the start-up scene holds the one mask
        if name == "Buildings":
            for b in obj.get("children", []):
                renamed.append(b["name"])
                b["name"] = PREFIX + b["name"]
                mirror_x(b)
                for c in b.get("components", []):
                    f = c.get("fields", {})
                    if c["type"].endswith("Building") and "resourceCost" in f:
                        f["resourceCost"] = int(round(f["resourceCost"] * COST_FACTOR / 10.0)) * 10
        if name in ("Sites", "IceSources", "Menus", "Interactions", "Decorations"):
            for child in obj.get("children", []):
                if "transform" in child:
                    mirror_x(child)
                else:  # a group that only switches its parts on: they stand where they are placed
                    for part in child.get("children", []):
                        mirror_x(part)
        if name == "Player":
            mirror_x(obj)
        objects.append(obj)
    scene["objects"] = objects
    text = json.dumps(scene, indent=1)
    for old in renamed:
        text = text.replace('"Buildings/%s' % old, '"Buildings/%s%s' % (PREFIX, old))
    (SCENES / "Glacier.json").write_text(text + "\n")


if __name__ == "__main__":
    main()
