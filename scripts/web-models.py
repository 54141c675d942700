#!/usr/bin/env python3
"""Makes the browser page's glTF models cheaper to send, in the data package's own copy:
scripts/web-models.py MODELS_DIR

The models come out of the generator as separate triangles (every corner its own vertex) with full
float precision, which compresses poorly. Here each triangle primitive's vertices that are identical in
every attribute are merged (the indices say which corner is which, as glTF allows), and every float is
rounded to 13 significant bits (a part in 8,000: a millimetre on a metre, a centimetre on the land's
hundred metres), whose zero low bits brotli packs tightly; normals become signed normalized bytes (the
quantized-mesh extension's form), a quarter of their size. The drawn triangles and their corners'
colours stay the same, the normals within half a degree. Each .gltf is rewritten with its new
accessors, one buffer view each, and its .bin beside it; a model this does not understand (other buffers, sparse accessors, no indices) is
left as it is.
"""
import array
import json
import os
import sys

KEEP_BITS = 13  # of a float's 24-bit significand
COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
SIZES = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
BYTE, FLOAT, USHORT, UINT = 5120, 5126, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


def rounded(raw):
    """Floats (little-endian bytes) rounded to KEEP_BITS significant bits; infinities and NaNs kept."""
    words = array.array("I")
    words.frombytes(raw)
    if sys.byteorder != "little":
        words.byteswap()
    drop = 24 - KEEP_BITS
    half, mask = 1 << (drop - 1), ~((1 << drop) - 1) & 0xFFFFFFFF
    out = array.array("I", (w if (w & 0x7F800000) == 0x7F800000 else (w + half) & mask for w in words))
    if sys.byteorder != "little":
        out.byteswap()
    return out.tobytes()


def bytes_normals(raw):
    """Unit normals (little-endian floats, three a vertex) as signed normalized bytes, each vertex padded
    to four bytes as vertex attributes must be: within half a degree, a quarter of the size."""
    values = array.array("f")
    values.frombytes(raw)
    if sys.byteorder != "little":
        values.byteswap()
    out = bytearray()
    for i in range(0, len(values), 3):
        for c in range(3):
            out.append(max(-127, min(127, round(values[i + c] * 127))) & 0xFF)
        out.append(0)
    return bytes(out)


def accessor_bytes(gltf, blob, index):
    a = gltf["accessors"][index]
    if "sparse" in a or "bufferView" not in a:
        return None
    view = gltf["bufferViews"][a["bufferView"]]
    width = SIZES[a["componentType"]] * COMPONENTS[a["type"]]
    stride = view.get("byteStride", width)
    start = view.get("byteOffset", 0) + a.get("byteOffset", 0)
    return [bytes(blob[start + i * stride:start + i * stride + width]) for i in range(a["count"])]


def shrink(path):
    with open(path, encoding="utf-8") as f:
        gltf = json.load(f)
    buffers = gltf.get("buffers", [])
    if len(buffers) != 1 or "uri" not in buffers[0] or buffers[0]["uri"].startswith("data:"):
        return False
    bin_path = os.path.join(os.path.dirname(path), buffers[0]["uri"])
    with open(bin_path, "rb") as f:
        blob = f.read()
    if any(key in gltf for key in ("animations", "skins", "images")):
        return False  # accessors or views that are not a primitive's
    prims = [p for m in gltf.get("meshes", []) for p in m.get("primitives", [])]
    if not prims or any(p.get("mode", 4) != 4 or "indices" not in p or "targets" in p for p in prims):
        return False

    out = bytearray()
    views, accessors = [], []

    def add(data, accessor, target, stride=0):
        while len(out) % 4:
            out.append(0)
        views.append({"buffer": 0, "byteOffset": len(out), "byteLength": len(data), "target": target})
        if stride:
            views[-1]["byteStride"] = stride
        out.extend(data)
        accessor = dict(accessor, bufferView=len(views) - 1)
        accessor.pop("byteOffset", None)
        accessors.append(accessor)
        return len(accessors) - 1

    quantized = False
    for prim in prims:
        names = sorted(prim["attributes"])
        columns = []
        for name in names:
            rows = accessor_bytes(gltf, blob, prim["attributes"][name])
            if rows is None:
                return False
            if gltf["accessors"][prim["attributes"][name]]["componentType"] == FLOAT:
                rows = [rounded(r) for r in rows]
            columns.append(rows)
        corners = accessor_bytes(gltf, blob, prim["indices"])
        index_type = gltf["accessors"][prim["indices"]]["componentType"]
        if corners is None or index_type not in (USHORT, UINT, 5121):
            return False
        merged, remap = {}, []
        for i in range(len(columns[0])):
            remap.append(merged.setdefault(tuple(c[i] for c in columns), len(merged)))
        order = sorted(merged, key=merged.get)
        for k, name in enumerate(names):
            old = gltf["accessors"][prim["attributes"][name]]
            accessor = {key: old[key] for key in ("componentType", "type", "normalized") if key in old}
            accessor["count"] = len(order)
            if old["componentType"] == FLOAT:
                values = array.array("f")
                values.frombytes(b"".join(v[k] for v in order))
                if sys.byteorder != "little":
                    values.byteswap()
                n = COMPONENTS[old["type"]]
                accessor["min"] = [min(values[c::n]) for c in range(n)]
                accessor["max"] = [max(values[c::n]) for c in range(n)]
            data = b"".join(v[k] for v in order)
            if name == "NORMAL" and old["componentType"] == FLOAT and old["type"] == "VEC3":
                data, accessor = bytes_normals(data), {"componentType": BYTE, "type": "VEC3", "normalized": True,
                                                       "count": len(order)}
                quantized = True
            prim["attributes"][name] = add(data, accessor, ARRAY_BUFFER, 4 if accessor["componentType"] == BYTE else 0)
        wide = len(order) > 65535
        indices = array.array("I" if wide else "H", (remap[int.from_bytes(c, "little")] for c in corners))
        if sys.byteorder != "little":
            indices.byteswap()
        prim["indices"] = add(indices.tobytes(), {"componentType": UINT if wide else USHORT, "type": "SCALAR",
                                                  "count": len(indices)}, ELEMENT_ARRAY_BUFFER)

    gltf["accessors"], gltf["bufferViews"] = accessors, views
    if quantized:
        for key in ("extensionsUsed", "extensionsRequired"):
            gltf[key] = sorted(set(gltf.get(key, [])) | {"KHR_mesh_quantization"})
    buffers[0]["byteLength"] = len(out)
    with open(bin_path, "wb") as f:
        f.write(out)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(gltf, f, separators=(",", ":"))
    return True


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[1]
    if not os.path.isdir(folder):
        return 0  # a package without models
    for name in sorted(os.listdir(folder)):
        if name.endswith(".gltf") and not shrink(os.path.join(folder, name)):
            print(f"web-models: {os.path.join(folder, name)} left as it is", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
