"""Small helpers the content generator scripts share."""

import json


def save_json(path, data):
    """Writes JSON as the pack keeps it: indented by one, with a final newline."""
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def max_id(o):
    """The highest local id used in an object tree (object and component ids)."""
    best = o.get("id", 0)
    for c in o.get("components", []):
        best = max(best, c.get("id", 0))
    for ch in o.get("children", []):
        best = max(best, max_id(ch))
    return best
