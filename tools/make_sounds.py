#!/usr/bin/env python3
"""Writes the game's placeholder sound effects and music loop as small mono WAV files.

Usage: tools/make_sounds.py [output folder]   (default: assets/resources/Sounds next to this script's folder)
The music loop goes to "tracks" beside the output folder.
Everything is synthesised from sines and seeded noise, so the files come out identical on every run.
Effects are 16-bit at 16 kHz; the music loop is 8-bit at 8 kHz to stay small.
"""
import math
import os
import struct
import sys

EFFECT_RATE = 16000
MUSIC_RATE = 8000


class Noise:
    """A small linear congruential generator: the same noise on every run and machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def envelope(t, length, attack=0.005, release=0.05):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freq, length, rate=EFFECT_RATE, decay=0.0, volume=0.6, harmonics=(1.0,), attack=0.005, release=0.03):
    out = []
    for i in range(int(length * rate)):
        t = i / rate
        v = sum(a * math.sin(2 * math.pi * freq * (k + 1) * t) for k, a in enumerate(harmonics))
        v *= math.exp(-decay * t) * envelope(t, length, attack, release)
        out.append(v * volume)
    return out


def sweep(f0, f1, length, volume=0.5):
    out, phase = [], 0.0
    n = int(length * EFFECT_RATE)
    for i in range(n):
        t = i / EFFECT_RATE
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / EFFECT_RATE
        out.append(math.sin(phase) * volume * envelope(t, length))
    return out


def filtered_noise(length, seed, cutoff_start, cutoff_end, volume=0.5, release=0.1):
    rng, out, low = Noise(seed), [], 0.0
    n = int(length * EFFECT_RATE)
    for i in range(n):
        t = i / EFFECT_RATE
        cutoff = cutoff_start + (cutoff_end - cutoff_start) * i / n
        k = 1.0 - math.exp(-2 * math.pi * cutoff / EFFECT_RATE)
        low += k * (rng.next() - low)
        out.append(low * volume * envelope(t, length, 0.02, release))
    return out


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def mix(*parts):
    out = [0.0] * max(len(p) for p in parts)
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def crowd_oohs(seed, pitch):
    """A murmur: a few detuned vowel-like voices gliding down, over soft noise."""
    length, voices = 0.75, []
    for k, detune in enumerate((0.97, 1.0, 1.04)):
        rng = Noise(seed + k)
        out = []
        for i in range(int(length * EFFECT_RATE)):
            t = i / EFFECT_RATE
            f = pitch * detune * (1.0 - 0.2 * t / length) + 3 * math.sin(2 * math.pi * 5 * t + rng.next())
            v = math.sin(2 * math.pi * f * t) + 0.5 * math.sin(4 * math.pi * f * t) + 0.25 * math.sin(6 * math.pi * f * t)
            out.append(v * 0.13 * envelope(t, length, 0.12, 0.3))
        voices.append(out)
    return mix(*voices, filtered_noise(length, seed, 900, 400, 0.25, 0.3))


def applause(seed):
    """Many short noise claps at random moments."""
    length = 0.8
    rng = Noise(seed)
    out = [0.0] * int(length * EFFECT_RATE)
    for _ in range(60):
        start = int((rng.next() * 0.5 + 0.5) * (len(out) - 800))
        clap = filtered_noise(0.03, seed + start, 5000, 2500, 0.35, 0.02)
        for i, v in enumerate(clap):
            out[start + i] += v
    fade = len(out)
    return [v * min(1.0, (fade - i) / (0.25 * EFFECT_RATE)) for i, v in enumerate(out)]


def note(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def music_loop():
    """Eight beats of bass and lead, each note fading to silence, so the loop joins without a click."""
    beat = 0.4
    bass_line = [45, 45, 48, 48, 43, 43, 40, 40]
    lead_line = [69, 72, 76, 72, 67, 71, 74, 71]
    out = []
    for b, l in zip(bass_line, lead_line):
        bass = tone(note(b), beat, MUSIC_RATE, decay=3.0, volume=0.35, harmonics=(1.0, 0.4), release=0.05)
        lead = tone(note(l), beat, MUSIC_RATE, decay=6.0, volume=0.25, harmonics=(1.0, 0.3, 0.1), release=0.05)
        out.extend(mix(bass, lead))
    return out


def write_wav(path, samples, rate, bits):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = min(1.0, 0.9 / peak)
    if bits == 16:
        data = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v * scale)) * 32767))) for v in samples)
    else:
        data = bytes(int(round(128 + max(-1.0, min(1.0, v * scale)) * 127)) for v in samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, 1, rate,
                         rate * bits // 8, bits // 8, bits, b"data", len(data))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(header + data)


def effects():
    return {
        "sfx_intro": concat(tone(note(72), 0.15, decay=4), tone(note(76), 0.15, decay=4), tone(note(79), 0.3, decay=3)),
        "sfx_click": tone(1400, 0.05, decay=60, volume=0.7),
        "sfx_vent": filtered_noise(0.45, 7, 300, 2500, 0.8),
        "sfx_report": concat(tone(880, 0.15, harmonics=(1.0, 0.5)), tone(660, 0.15, harmonics=(1.0, 0.5)),
                             tone(880, 0.15, harmonics=(1.0, 0.5)), tone(660, 0.15, harmonics=(1.0, 0.5))),
        "sfx_crowd_oohs_01": crowd_oohs(11, 220),
        "sfx_crowd_oohs_02": crowd_oohs(12, 196),
        "sfx_crowd_oohs_03": crowd_oohs(13, 247),
        "sfx_crowd_applause_01": applause(21),
        "sfx_crowd_applause_02": applause(22),
        "sfx_crowd_applause_03": applause(23),
        "sfx_timer_0": tone(880, 0.08, decay=30),
        "sfx_timer_1": tone(660, 0.08, decay=30),
        "sfx_type": filtered_noise(0.03, 31, 6000, 3000, 0.6, 0.02),
        "sfx_score_loop": tone(1200, 0.06, decay=40, volume=0.5),
        "sfx_score_stop": concat(tone(note(84), 0.08, decay=10), tone(note(91), 0.22, decay=8)),
        "sfx_unlock": concat(sweep(500, 1500, 0.15), tone(note(88), 0.3, decay=6, harmonics=(1.0, 0.3))),
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "Sounds")
    for name, samples in effects().items():
        write_wav(os.path.join(root, name + ".wav"), samples, EFFECT_RATE, 16)
    write_wav(os.path.join(root, "..", "tracks", "music_main.wav"), music_loop(), MUSIC_RATE, 8)


if __name__ == "__main__":
    main()
