#!/usr/bin/env python3
"""Writes the sample content pack's particle effects and gives the pack's parts their spawners.

Each effect is a template under Resources/Prefabs/Effects: one particle system that plays a
burst (or, for the alarm's light, a short loop) and a particle renderer with a flat look of its
own. A part of a level or a character plays one through an EffectSpawner component that names
the template; spawner() writes that component. make_levels.py calls write_effects(); it can
also run alone from the repository root: python3 scripts/make_effects.py (writes under content/).
"""

from pack_build import color, obj, write

# name: (colour, burst count, start speed, start size, lifetime, gravity, loop)
EFFECTS = {
    "Blood": (color(0.75, 0.05, 0.05), 24, 3.0, 0.35, 0.8, 1.5, False),
    "Hit": (color(1.0, 0.95, 0.7), 10, 4.0, 0.3, 0.3, 0.0, False),
    "PickUp": (color(0.95, 0.85, 0.3), 14, 2.0, 0.35, 0.5, -0.3, False),
    "Recruit": (color(0.3, 0.65, 1.0), 16, 2.2, 0.4, 0.6, -0.5, False),
    "CardPickUp": (color(0.9, 0.9, 1.0), 12, 2.0, 0.35, 0.5, -0.3, False),
    "Coin": (color(1.0, 0.82, 0.15), 10, 2.5, 0.3, 0.4, 0.5, False),
    "MineArmed": (color(1.0, 0.2, 0.1), 8, 1.0, 0.35, 0.4, 0.0, False),
    "Explosion": (color(1.0, 0.55, 0.1), 40, 7.0, 0.7, 0.7, 0.4, False),
    "AlarmLight": (color(1.0, 0.15, 0.1, 0.8), 4, 0.5, 0.9, 0.5, 0.0, True),
    "Muzzle": (color(1.0, 0.9, 0.4), 8, 3.0, 0.3, 0.15, 0.0, False),
    "BulletHit": (color(1.0, 0.9, 0.3), 8, 2.5, 0.25, 0.25, 0.5, False),
    "Spark": (color(0.5, 0.85, 1.0), 12, 3.5, 0.25, 0.3, 0.8, False),
    "Break": (color(0.6, 0.42, 0.25), 18, 3.0, 0.35, 0.6, 1.5, False),
    "Landing": (color(0.75, 0.72, 0.68), 16, 2.0, 0.5, 0.6, 0.2, False),
    "Trap": (color(0.85, 0.2, 0.15), 14, 3.5, 0.35, 0.4, 1.0, False),
}

# How long a spawned effect plays before it goes back to its pool.
LIFETIMES = {"AlarmLight": 1.0}

# Where the particles of an effect start and fly: a burst goes every way from a small ball
# round its point; the muzzle flash sprays along the barrel (the spawner's forward axis).
# Most spawners stand on the floor (a character's or a trigger's root), so their ball is lifted
# to what the effect is about: a body's chest, a coin, a crate; otherwise half of every burst
# would start under the floor and never show.
HEIGHTS = {"Blood": 1.0, "Hit": 1.1, "PickUp": 0.5, "Recruit": 1.0, "CardPickUp": 0.8, "Coin": 0.6,
           "MineArmed": 0.3, "Explosion": 0.5, "Break": 0.5, "Landing": 0.3, "Trap": 0.5}


def shape(name):
    if name == "Muzzle":
        return {"enabled": True, "shapeType": 1, "radius": 0.05, "angle": 20, "position": [0, 0, 0]}
    return {"enabled": True, "shapeType": 0, "radius": 0.15, "angle": 25, "position": [0, HEIGHTS.get(name, 0), 0]}


def template(name):
    c, count, speed, size, lifetime, gravity, loop = EFFECTS[name]
    ids = iter(range(1, 10))
    system = {"type": "ParticleSystem", "id": next(ids),
              "main": {"duration": lifetime if loop else 0.1, "loop": loop, "startLifetime": lifetime,
                       "startSpeed": speed, "startSize": size, "startColor": c, "gravityModifier": gravity,
                       "playOnAwake": False, "maxParticles": 100, "simulationSpace": 1},
              "emission": {"rateOverTime": count / lifetime if loop else 0,
                           "bursts": [] if loop else [{"time": 0, "count": count, "cycleCount": 1,
                                                       "repeatInterval": 0.01}]},
              "shape": shape(name)}
    renderer = {"type": "ParticleSystemRenderer", "id": next(ids), "renderMode": 0,
                "sharedMaterials": ["Materials/Effects/" + name]}
    return {"root": {"id": next(ids), "name": name, "components": [system, renderer]}}


def write_effects():
    for name, look in EFFECTS.items():
        # The particles carry the colour; the material's white leaves it as it is (a tint of
        # the same colour would square it and darken the effect).
        write("Resources/Materials/Effects/%s.material.json" % name,
              {"shader": "Particles/Standard Unlit", "color": color(1, 1, 1)})
        write("Resources/Prefabs/Effects/%s.prefab.json" % name, template(name))


def spawner(ids, name, spawner_id=None):
    """The EffectSpawner component that plays effect `name`; it plays where its object is and
    the played effect stays in the world (so a character hidden at its death leaves it)."""
    return {"type": "EffectSpawner", "id": spawner_id if spawner_id is not None else ids(),
            "info": {"SourceEffect": "Prefabs/Effects/" + name, "UseSourceTransform": False,
                     "LifeTime": LIFETIMES.get(name, 1.5)}}


def spawner_object(ids, name, pos=None):
    """A child object that holds a spawner of `name`; returns the object and the spawner's id."""
    sid = ids()
    return obj(ids, name + "Effect", [spawner(ids, name, sid)], pos=pos), sid


if __name__ == "__main__":
    write_effects()
