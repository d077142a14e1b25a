#!/usr/bin/env python3
"""Writes the sample content's short sound clips as mono PCM WAV files.

The clips are synthesised so they can be rebuilt anywhere: run
    python3 scripts/make_sounds.py [output folder]
(default: content/Resources/Audio). Rates are kept low, and the music is 8-bit, so each
file stays a few KB.
"""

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


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Resources", "Audio")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "Click.wav"), 11025, click())
    write(os.path.join(folder, "Coin.wav"), 11025, coin())
    write(os.path.join(folder, "Whoosh.wav"), 11025, whoosh())
    write(os.path.join(folder, "MusicLoop.wav"), 6000, music_loop(), width=1)


if __name__ == "__main__":
    main()
