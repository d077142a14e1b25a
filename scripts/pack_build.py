"""What the pack's generator scripts share: object, mesh and id helpers and the pack's paths."""

import math
import os

from pack_json import max_id, save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
RES = os.path.join(ROOT, "Resources")

LAYER_CHARACTER = "Character"
LAYER_GROUND = "Ground"
# Rigidbody constraints: no fall, no tip-over (freeze position y, rotation x, y, z).
FREEZE_UPRIGHT = 4 | 16 | 32 | 64


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    save_json(full, data)


class Ids:
    """Local ids of one file."""

    def __init__(self):
        self.next = 1

    def __call__(self):
        value = self.next
        self.next += 1
        return value


def ref(i):
    return {"ref": i}


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def quat_y(degrees):
    h = math.radians(degrees) / 2
    return {"x": 0, "y": round(math.sin(h), 6), "z": 0, "w": round(math.cos(h), 6)}


def quat_x(degrees):
    h = math.radians(degrees) / 2
    return {"x": round(math.sin(h), 6), "y": 0, "z": 0, "w": round(math.cos(h), 6)}


def obj(ids, name, components=None, children=None, pos=None, rot=None, scale=None, layer=None, active=True,
        oid=None):
    o = {"id": oid if oid is not None else ids(), "name": name}
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    t = {}
    if pos is not None:
        t["localPosition"] = list(pos)
    if rot is not None:
        t["localRotation"] = rot
    if scale is not None:
        t["localScale"] = list(scale)
    if t:
        o["transform"] = t
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def mesh(ids, kind, material):
    return [{"type": "MeshFilter", "id": ids(), "sharedMesh": "Builtin/" + kind},
            {"type": "MeshRenderer", "id": ids(), "sharedMaterials": [material]}]
