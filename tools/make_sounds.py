#!/usr/bin/env python3
"""Writes the game's sound effects and music loops as small mono WAV files.

Usage: tools/make_sounds.py [output folder]   (default: assets/resources/Sounds next to this script's folder)
The music loop goes to "tracks" beside the output folder.
Everything is synthesised from sines and seeded noise, so the files come out identical on every run.
Effects and the two music loops (the menu's and the stages') are 16-bit at 16 kHz.
"""
import math
import os
import struct
import sys

EFFECT_RATE = 16000
MUSIC_RATE = 16000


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
    """A crowd going "ooh": several voices on an 'oo' vowel (formants near 300 and 870 Hz) sliding down together."""
    length, voices = 1.1, []
    rng = Noise(seed)
    for k in range(7):
        f0 = pitch * (0.75 + 0.5 * (rng.next() * 0.5 + 0.5))
        start = 0.06 * (rng.next() * 0.5 + 0.5)
        out, phase = [], 0.0
        for i in range(int(length * EFFECT_RATE)):
            t = i / EFFECT_RATE
            if t < start:
                out.append(0.0)
                continue
            u = (t - start) / (length - start)
            f = f0 * (1.0 + 0.12 * math.sin(math.pi * min(1.0, u * 1.5)) - 0.25 * u) * (1 + 0.01 * math.sin(2 * math.pi * 5.5 * t + k))
            phase += 2 * math.pi * f / EFFECT_RATE
            v = 0.0
            for h in range(1, 9):
                fh = f * h
                weight = math.exp(-((fh - 300) / 120) ** 2) + 0.35 * math.exp(-((fh - 870) / 200) ** 2) + 0.05
                v += weight * math.sin(h * phase) / h
            out.append(v * 0.16 * envelope(t - start, length - start, 0.15, 0.45))
        voices.append(out)
    return mix(*voices, filtered_noise(length, seed, 700, 300, 0.08, 0.4))


def applause(seed):
    """A burst of applause: a few hundred claps of different hands, swelling and then dying away."""
    length = 1.6
    rng = Noise(seed)
    out = [0.0] * int(length * EFFECT_RATE)
    for _ in range(260):
        u = rng.next() * 0.5 + 0.5
        at = u ** 1.6  # denser early on
        start = int(at * (len(out) - 900))
        bright = 2500 + 2500 * (rng.next() * 0.5 + 0.5)
        clap = filtered_noise(0.025 + 0.02 * (rng.next() * 0.5 + 0.5), seed + start, bright, bright * 0.5, 0.3, 0.015)
        gain = 0.6 + 0.4 * rng.next()
        for i, v in enumerate(clap):
            out[start + i] += v * gain
    n = len(out)
    return [v * min(1.0, i / (0.05 * EFFECT_RATE)) * min(1.0, (n - i) / (0.6 * EFFECT_RATE)) for i, v in enumerate(out)]


def siren(length=1.2):
    """A report alarm: a two-tone square-ish siren rising three times."""
    out, phase = [], 0.0
    n = int(length * EFFECT_RATE)
    for i in range(n):
        t = i / EFFECT_RATE
        u = (t * 2.5) % 1.0
        f = 620 + 520 * u
        phase += 2 * math.pi * f / EFFECT_RATE
        v = sum(math.sin(k * phase) / k for k in (1, 3, 5, 7))
        out.append(v * 0.35 * envelope(t, length, 0.01, 0.15))
    return out


def woodblock(freq, seed):
    """A countdown tick: a hollow knock with a click on top."""
    body = tone(freq, 0.09, decay=55, volume=0.7, harmonics=(1.0, 0.0, 0.25))
    click = filtered_noise(0.012, seed, 7000, 4000, 0.5, 0.008)
    return mix(body, click)


def key_press(seed):
    thunk = tone(180 + 40 * Noise(seed).next(), 0.03, decay=120, volume=0.35)
    click = filtered_noise(0.018, seed, 6500, 3500, 0.55, 0.01)
    return mix(thunk, click)


def typing(length=1.8, seed=31):
    """Keys struck at a typist's uneven pace."""
    rng = Noise(seed)
    out = [0.0] * int(length * EFFECT_RATE)
    t = 0.02
    k = 0
    while t < length - 0.05:
        press = key_press(seed + k)
        start = int(t * EFFECT_RATE)
        for i, v in enumerate(press):
            if start + i < len(out):
                out[start + i] += v * (0.75 + 0.25 * rng.next())
        t += 0.07 + 0.06 * (rng.next() * 0.5 + 0.5) + (0.12 if k % 7 == 6 else 0.0)
        k += 1
    return out


def vent():
    """Climbing through a vent: a metal hatch's clank and a rush of air."""
    clank = []
    for i in range(int(0.5 * EFFECT_RATE)):
        t = i / EFFECT_RATE
        v = sum(a * math.sin(2 * math.pi * f * t) * math.exp(-d * t)
                for f, a, d in ((320, 0.5, 9), (827, 0.35, 12), (1390, 0.25, 16), (2130, 0.18, 22), (3010, 0.1, 30)))
        clank.append(v * 0.6)
    whoosh = filtered_noise(0.7, 7, 400, 2600, 0.7, 0.3)
    return mix(clank, [0.0] * int(0.08 * EFFECT_RATE) + whoosh)


def chime(notes, step, tail, volume=0.45):
    parts = []
    for k, n in enumerate(notes):
        length = step if k < len(notes) - 1 else tail
        parts.append(tone(note(n), length, decay=3.5, volume=volume, harmonics=(1.0, 0.35, 0.12), release=0.04))
    return concat(*parts)


def sparkle(length, seed, volume=0.18):
    rng = Noise(seed)
    out = [0.0] * int(length * EFFECT_RATE)
    for _ in range(14):
        start = int((rng.next() * 0.5 + 0.5) * (len(out) - 2000))
        ping = tone(2500 + 2500 * (rng.next() * 0.5 + 0.5), 0.12, decay=30, volume=volume)
        for i, v in enumerate(ping):
            out[start + i] += v
    return out


def chord(notes, length, volume=0.3, decay=2.0):
    return mix(*[tone(note(n), length, decay=decay, volume=volume, harmonics=(1.0, 0.4, 0.15), release=0.1) for n in notes])


def note(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def pluck(freq, length, rate, volume, decay=5.0):
    """A soft plucked string: bright at the attack, mellow as it fades."""
    out = []
    for i in range(int(length * rate)):
        t = i / rate
        bright = math.exp(-decay * 3 * t)
        v = math.sin(2 * math.pi * freq * t) + (0.5 * bright + 0.1) * math.sin(4 * math.pi * freq * t) \
            + 0.25 * bright * math.sin(6 * math.pi * freq * t)
        out.append(v * volume * math.exp(-decay * t) * envelope(t, length, 0.004, 0.03))
    return out


def place(track, start, samples):
    """Adds samples into track from start on, wrapping at the end so a loop joins without a seam."""
    n = len(track)
    for i, v in enumerate(samples):
        track[(start + i) % n] += v


def echo(track, delay, feedback, rounds=4):
    """A wrap-around echo: the tail of the last bar sounds at the start of the next time round the loop."""
    n, out = len(track), track[:]
    for r in range(1, rounds + 1):
        gain = feedback ** r
        shift = delay * r
        for i in range(n):
            out[(i + shift) % n] += track[i] * gain
    return out


def music_menu():
    """The main menu: an easy-going loop in A minor, arpeggiated chords over a soft bass, 96 beats a minute."""
    rate, beat = MUSIC_RATE, 60 / 96
    bars = [(57, (69, 72, 76)), (53, (65, 69, 72)), (48, (67, 72, 76)), (55, (67, 71, 74))] * 2
    melody = [76, None, 74, 72, 72, None, 69, None, 67, None, 69, 72, 71, None, 67, None,
              76, None, 79, 76, 74, None, 72, None, 72, None, 74, 76, 74, None, None, None]
    track = [0.0] * int(len(bars) * 4 * beat * rate)
    for b, (bass, triad) in enumerate(bars):
        bar_start = b * 4 * beat
        place(track, int(bar_start * rate), pluck(note(bass - 12), 4 * beat, rate, 0.28, decay=1.2))
        for k in range(8):  # eighth-note arpeggio up and down the chord
            n = (triad + (triad[1] + 12,))[(0, 1, 2, 3, 2, 1, 0, 1)[k]]
            place(track, int((bar_start + k * beat / 2) * rate), pluck(note(n), beat, rate, 0.11, decay=5))
    for k, n in enumerate(melody):
        if n is not None:
            place(track, int(k * beat * rate), pluck(note(n + 12), beat * 1.5, rate, 0.12, decay=2.5))
    return echo(track, int(beat * 0.75 * rate), 0.3)


def music_stage():
    """In a stage: a tense, sneaking loop in E minor at 116 beats a minute, a walking bass, muted hats and stabs."""
    rate, beat = MUSIC_RATE, 60 / 116
    roots = [40, 40, 43, 38, 40, 40, 36, 38]
    track = [0.0] * int(len(roots) * 4 * beat * rate)
    hat_rng = Noise(97)
    for b, root in enumerate(roots):
        bar_start = b * 4 * beat
        for k, off in enumerate((0, 0, 12, 0, 7, 0, 10, 12)):  # eighth notes
            at = bar_start + k * beat / 2
            place(track, int(at * rate), pluck(note(root + off), beat / 2, rate, 0.3 if k % 2 == 0 else 0.2, decay=8))
            hat = []
            low = 0.0
            for i in range(int(0.04 * rate)):
                low += 0.5 * (hat_rng.next() - low)
                hat.append((hat_rng.next() - low) * 0.05 * math.exp(-90 * i / rate))
            place(track, int((at + beat / 4) * rate), hat)
        if b % 2 == 1:  # an off-beat stab on every second bar
            stab = mix(*[pluck(note(root + 24 + d), beat / 2, rate, 0.07, decay=9) for d in (0, 3, 7)])
            place(track, int((bar_start + 2.5 * beat) * rate), stab)
        # A soft kick on each beat keeps the pulse.
        for k in range(4):
            kick = [math.sin(2 * math.pi * (55 + 60 * math.exp(-40 * i / rate)) * i / rate) * 0.35 * math.exp(-18 * i / rate)
                    for i in range(int(0.18 * rate))]
            place(track, int((bar_start + k * beat) * rate), kick)
    return echo(track, int(beat * 0.5 * rate), 0.2, rounds=2)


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
        "sfx_intro": chime((72, 76, 79, 84), 0.13, 0.6),
        "sfx_click": mix(tone(1800, 0.06, decay=70, volume=0.6, harmonics=(1.0, 0.3)),
                         filtered_noise(0.008, 3, 8000, 5000, 0.4, 0.005)),
        "sfx_vent": vent(),
        "sfx_report": siren(),
        "sfx_crowd_oohs_01": crowd_oohs(11, 220),
        "sfx_crowd_oohs_02": crowd_oohs(12, 190),
        "sfx_crowd_oohs_03": crowd_oohs(13, 250),
        "sfx_crowd_applause_01": applause(21),
        "sfx_crowd_applause_02": applause(22),
        "sfx_crowd_applause_03": applause(23),
        "sfx_timer_0": woodblock(1050, 41),
        "sfx_timer_1": woodblock(790, 42),
        "sfx_type": typing(),
        "sfx_score_loop": tone(1500, 0.05, decay=60, volume=0.45, harmonics=(1.0, 0.2)),
        "sfx_score_stop": chime((84, 91), 0.08, 0.35),
        "sfx_score_count": mix(tone(2100, 0.04, decay=90, volume=0.4), filtered_noise(0.01, 5, 9000, 6000, 0.25, 0.006)),
        "sfx_score_complete": concat(chime((72, 76, 79), 0.1, 0.12), chord((72, 76, 79, 84), 0.7)),
        "sfx_score_best": mix(concat(chime((72, 76, 79, 84, 88), 0.09, 0.1), chord((76, 79, 84, 88), 1.0)),
                              sparkle(1.45, 77)),
        "sfx_unlock": mix(concat(sweep(400, 1600, 0.12, 0.35), chime((84, 88, 91, 96), 0.06, 0.5, 0.4)),
                          sparkle(0.8, 55, 0.12)),
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "Sounds")
    for name, samples in effects().items():
        write_wav(os.path.join(root, name + ".wav"), samples, EFFECT_RATE, 16)
    write_wav(os.path.join(root, "..", "tracks", "music_main.wav"), music_menu(), MUSIC_RATE, 16)
    write_wav(os.path.join(root, "..", "tracks", "music_stage.wav"), music_stage(), MUSIC_RATE, 16)


if __name__ == "__main__":
    main()
