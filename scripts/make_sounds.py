#!/usr/bin/env python3
"""Writes the sample content's short sound clips as mono PCM WAV files.

The clips are synthesised so they can be rebuilt anywhere: run
    python3 scripts/make_sounds.py [output folder]
(default: content/Resources/Audio). Rates are kept low, and the music is 8-bit, so each
file stays a few KB.
"""

import json
import math
import os
import random
import struct
import sys
import wave


def write(path, rate, samples, width=2):
    clamp = [max(-1.0, min(1.0, s)) for s in samples]
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(width)
        w.setframerate(rate)
        if width == 1:  # 8-bit WAV is unsigned
            frames = bytes(int(round(s * 127)) + 128 for s in clamp)
        else:
            frames = b"".join(struct.pack("<h", int(s * 32767)) for s in clamp)
        w.writeframes(frames)


def click(rate=11025):
    # 25 ms of a fast-decaying 2 kHz blip.
    n = int(rate * 0.025)
    return [math.sin(2 * math.pi * 2000 * i / rate) * math.exp(-i / (n / 6)) * 0.8 for i in range(n)]


def coin(rate=11025):
    # Two rising notes (B5 then E6), the classic pickup shape.
    out = []
    for freq, length in ((988, 0.07), (1319, 0.18)):
        n = int(rate * length)
        for i in range(n):
            env = min(1.0, i / 40) * (1 - i / n)
            out.append((1 if math.sin(2 * math.pi * freq * i / rate) >= 0 else -1) * 0.35 * env)
    return out


def whoosh(rate=11025, seed=7):
    # Noise through a one-pole low-pass whose cut-off sweeps up and down, with a swell.
    rng = random.Random(seed)
    n = int(rate * 0.35)
    out, y = [], 0.0
    for i in range(n):
        t = i / n
        cutoff = 0.05 + 0.45 * math.sin(math.pi * t)
        y += cutoff * (rng.uniform(-1, 1) - y)
        out.append(y * math.sin(math.pi * t) * 1.6)
    return out


def music_loop(rate=6000):
    # Two seconds at 120 bpm: a bass line and a soft arpeggio, ending where it begins.
    bass = [55.0, 55.0, 65.41, 49.0]
    arp = [220.0, 261.63, 329.63, 261.63]
    n = rate * 2
    out = []
    for i in range(n):
        t = i / rate
        beat = int(t * 2) % 4
        step = int(t * 8) % 4
        in_beat = (t * 2) % 1
        in_step = (t * 8) % 1
        b = math.sin(2 * math.pi * bass[beat] * t) * 0.35 * (1 - 0.6 * in_beat)
        a = math.sin(2 * math.pi * arp[step] * t) * 0.18 * (1 - in_step)
        out.append(b + a)
    fade = 64  # no click at the loop point
    for i in range(fade):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


def notes(parts, rate=11025, shape="sine", level=0.5):
    """Notes one after another: (frequency, seconds[, end frequency]) with a quick attack and a
    decay; shape "square" for a harder edge."""
    out = []
    for part in parts:
        freq, length = part[0], part[1]
        end = part[2] if len(part) > 2 else freq
        n = int(rate * length)
        phase = 0.0
        for i in range(n):
            f = freq + (end - freq) * i / n
            phase += 2 * math.pi * f / rate
            wave_value = math.sin(phase) if shape == "sine" else (1 if math.sin(phase) >= 0 else -1)
            env = min(1.0, i / 30) * (1 - i / n) ** 1.5
            out.append(wave_value * level * env)
    return out


def burst(length, rate=11025, seed=3, smooth=0.3, level=0.9, decay=4.0):
    """A burst of low-passed noise that dies away (hits, cracks, blasts)."""
    rng = random.Random(seed)
    n = int(rate * length)
    out, y = [], 0.0
    for i in range(n):
        y += smooth * (rng.uniform(-1, 1) - y)
        out.append(y * level * math.exp(-decay * i / n) * min(1.0, i / 20))
    return out


# The game's sound effects: file name, samples, the unit that plays it and its volume.
EFFECTS = [
    ("Hit", lambda: burst(0.12, smooth=0.25, decay=6), "Attack hit", 0.9),
    ("Recruit", lambda: notes([(660, 0.06), (880, 0.12)]), "Character joins", 0.7),
    ("WeaponPickUp", lambda: notes([(1400, 0.05), (2100, 0.15)], shape="square", level=0.25), "Weapon pickup", 0.7),
    ("Tick", lambda: notes([(1600, 0.04)], shape="square", level=0.3), "Revive tick", 0.8),
    ("Filling", lambda: notes([(300, 0.5, 900)], level=0.3), "Lock filling", 0.6),
    ("PinOpen", lambda: notes([(2400, 0.03), (1800, 0.08)], shape="square", level=0.25), "Pin opened", 0.8),
    ("LockOpen", lambda: notes([(523, 0.1), (659, 0.1), (784, 0.25)]), "Lock opened", 0.8),
    ("DoorOpen", lambda: notes([(180, 0.35, 90)], shape="square", level=0.2), "Door open", 0.7),
    ("DoorDenied", lambda: notes([(140, 0.12), (140, 0.12)], shape="square", level=0.3), "Door denied", 0.7),
    ("MineBeep", lambda: notes([(1900, 0.06)], shape="square", level=0.3), "Mine beep", 0.7),
    ("Explosion", lambda: burst(0.7, seed=11, smooth=0.08, decay=3), "Explosion", 1.0),
    ("EnemyDown", lambda: notes([(420, 0.3, 120)], shape="square", level=0.25), "Enemy down", 0.8),
    ("CardPickUp", lambda: notes([(1175, 0.06), (1568, 0.14)]), "Card pickup", 0.7),
    ("CrateBreak", lambda: burst(0.3, seed=5, smooth=0.5, decay=5), "Crate break", 0.8),
    ("Finish", lambda: notes([(784, 0.08), (1047, 0.2)]), "Member finished", 0.6),
    ("Win", lambda: notes([(523, 0.12), (659, 0.12), (784, 0.12), (1047, 0.35)]), "Win", 0.8),
    ("Lose", lambda: notes([(392, 0.18), (330, 0.18), (262, 0.4)], shape="square", level=0.2), "Lose", 0.8),
]

# The sounds the game's shared settings name, by field.
SOUND_SETTINGS = {
    "_pickUpCharacterSounds": "Character joins",
    "_playerPickUpWeaponSound": "Weapon pickup",
    "_attackSounds": "Attack hit",
    "_reviveTimerChangeValueSound": "Revive tick",
    "_fillingSound": "Lock filling",
    "_openedPinSound": "Pin opened",
    "_openedLockSound": "Lock opened",
}


def write_units(resources):
    units = os.path.join(resources, "Audio", "Units")
    os.makedirs(units, exist_ok=True)
    for clip, _, unit, volume in EFFECTS:
        with open(os.path.join(units, unit + ".asset.json"), "w", encoding="utf-8") as f:
            json.dump({"type": "AudioSystemUnit", "Clips": ["Audio/" + clip], "Volume": volume}, f)
            f.write("\n")
    settings = {"type": "SoundSettings"}
    settings.update({field: "Audio/Units/" + unit for field, unit in SOUND_SETTINGS.items()})
    with open(os.path.join(resources, "Configs", "SoundSettings.asset.json"), "w", encoding="utf-8") as f:
        json.dump(settings, f, indent=1)
        f.write("\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    resources = os.path.join(root, "content", "Resources")
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(resources, "Audio")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "Click.wav"), 11025, click())
    write(os.path.join(folder, "Coin.wav"), 11025, coin())
    write(os.path.join(folder, "Whoosh.wav"), 11025, whoosh())
    write(os.path.join(folder, "MusicLoop.wav"), 6000, music_loop(), width=1)
    for clip, samples, _, _ in EFFECTS:
        write(os.path.join(folder, clip + ".wav"), 11025, samples())
    # The units and settings belong to the pack; a run into another folder writes only clips.
    if len(sys.argv) <= 1:
        write_units(resources)


if __name__ == "__main__":
    main()
