#!/usr/bin/env python3
"""Writes the crew's looks into assets/: the crew member model with its arms and anchors, the skins' outfits and hats,
the bare-hands weapon, the death marks, and the animation sets every character plays (assets/animations).

Run from anywhere: python3 tools/make_looks.py. The files it writes are committed; the game needs no generation step.
Models follow docs/models.md, animations docs/animations.md. Angles are degrees; a negative x turn lifts an arm
forward; values in clips are offsets from the rest pose.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write(folder, name, text):
    path = os.path.join(ROOT, folder, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def model(name, description, colors, parts, anchors=()):
    lines = ["{", f'  "description": {json.dumps(description)},', f'  "colors": {compact(colors)},', '  "parts": [']
    lines.append(",\n".join("    " + compact(p) for p in parts))
    if anchors:
        lines += ["  ],", '  "anchors": [', ",\n".join("    " + compact(a) for a in anchors), "  ]", "}"]
    else:
        lines += ["  ]", "}"]
    write("models", name, "\n".join(lines) + "\n")


def part(name, shape=None, parent=None, pivot=None, **fields):
    p = {"name": name}
    if parent:
        p["parent"] = parent
    if pivot:
        p["pivot"] = pivot
    if shape:
        p["shape"] = shape
    p.update(fields)
    return p


# --- the crew member ------------------------------------------------------------------------------------------------

CREW = dict(primary=[0.85, 0.15, 0.12], secondary=[0.6, 0.1, 0.08], accent=[0.62, 0.86, 0.96])


def crewmate():
    arm = lambda side, x: [
        part("Arm" + side, parent="Body", pivot=[x, 0.46, 0.04]),
        part("Fist" + side, "sphere", parent="Arm" + side, pivot=[0.03 if x > 0 else -0.03, -0.17, 0.02],
             size=[0.17, 0.17, 0.17], color="primary", material="body", detail="low"),
    ]
    parts = [
        part("Figure"),
        part("Body", "capsule", parent="Figure", pivot=[0, 0.26, 0], center=[0, 0.4, 0], size=[0.7, 0.44, 0.62],
             color="primary", material="body", shadowBlob=0.45),
        part("Visor", "sphere", parent="Body", pivot=[0, 0.58, 0.25], size=[0.46, 0.26, 0.24], color="accent",
             detail="low"),
        part("Backpack", "box", parent="Body", pivot=[0, 0.38, -0.34], size=[0.46, 0.48, 0.2], color="secondary"),
        part("LegLeft", "capsule", parent="Figure", pivot=[-0.17, 0.26, 0], center=[0, -0.13, 0],
             size=[0.24, 0.12, 0.26], color="primary", material="body", detail="low"),
        part("LegRight", "capsule", parent="Figure", pivot=[0.17, 0.26, 0], center=[0, -0.13, 0],
             size=[0.24, 0.12, 0.26], color="primary", material="body", detail="low"),
    ] + arm("Left", -0.37) + arm("Right", 0.37)
    anchors = [
        {"name": "Head", "parent": "Body", "pivot": [0, 0.84, 0]},
        {"name": "Torso", "parent": "Body", "pivot": [0, 0.4, 0]},
        {"name": "HandRight", "parent": "FistRight", "pivot": [0, 0, 0.04]},
        {"name": "HandLeft", "parent": "FistLeft", "pivot": [0, 0, 0.04]},
    ]
    model("Crewmate",
          "A crew member: bean-shaped body with visor and backpack on two stubby legs and two round fists, about 1.1 "
          "tall. Figure carries the whole character (jumps, falls); the legs turn at the hips and the arms at the "
          "shoulders. Head (hats), Torso (outfits) and the hands (weapons) are where things attach. Parts of "
          "material 'body' take the skin's body colour.", CREW, parts, anchors)


# --- outfits (Torso space: the body's middle; the body is 0.7 wide, 0.88 tall, its front at z = 0.31) ---------------

def ring(name, y, color, width=0.74, depth=0.66, height=0.05, **extra):
    return part(name, "cylinder", pivot=[0, y, 0], size=[width, height, depth], color=color, **extra)


def outfits():
    model("OF_Normal", "The plain suit: a crew badge on the chest.", {"accent": "#F2D43A"},
          [part("Badge", "box", pivot=[0.15, -0.02, 0.3], size=[0.1, 0.1, 0.03], color="accent", detail="low")])
    model("OF_Astronaut", "A space suit: belt, chest control box with buttons.",
          {"suit": "#E8ECF0", "dark": "#39414F", "red": "#E0402E", "green": "#3FC46A"},
          [ring("Belt", -0.22, "dark"),
           part("ChestBox", "box", pivot=[0, 0.0, 0.3], size=[0.26, 0.14, 0.08], color="suit"),
           part("ButtonRed", "sphere", pivot=[-0.06, 0.0, 0.345], size=[0.05, 0.05, 0.03], color="red", unlit=True,
                detail="low"),
           part("ButtonGreen", "sphere", pivot=[0.06, 0.0, 0.345], size=[0.05, 0.05, 0.03], color="green",
                unlit=True, detail="low")])
    model("OF_Chef", "A chef's apron and red neckerchief.", {"apron": "#FAFAF5", "scarf": "#D8332B"},
          [part("Apron", "box", pivot=[0, -0.14, 0.29], size=[0.46, 0.42, 0.04], color="apron"),
           part("Pocket", "box", pivot=[0, -0.2, 0.315], size=[0.2, 0.1, 0.02], color="scarf", detail="low"),
           ring("Neckerchief", 0.04, "scarf", width=0.72, depth=0.64, height=0.06)])
    model("OF_Pirate", "A pirate's belt with a gold buckle, a sash and an eye patch over the visor.",
          {"leather": "#4A2F1B", "gold": "#F0C23A", "sash": "#B8202A", "patch": "#111111"},
          [ring("Belt", -0.22, "leather"),
           part("Buckle", "box", pivot=[0, -0.22, 0.34], size=[0.12, 0.09, 0.03], color="gold"),
           part("Sash", "box", pivot=[0, -0.02, 0.3], rotation=[0, 0, 35], size=[0.08, 0.7, 0.03], color="sash"),
           part("Patch", "sphere", pivot=[-0.1, 0.19, 0.36], size=[0.12, 0.12, 0.05], color="patch", detail="low"),
           part("PatchBand", "box", pivot=[0, 0.24, 0.3], rotation=[0, 0, -20], size=[0.56, 0.025, 0.05],
                color="patch", detail="low")])
    model("OF_Doctor", "A doctor's white coat with a stethoscope.",
          {"coat": "#F6F8FA", "tube": "#2B2F36", "steel": "#C9CED6"},
          [part("CoatLeft", "box", pivot=[-0.17, -0.12, 0.27], rotation=[0, -18, 0], size=[0.2, 0.56, 0.05],
                color="coat"),
           part("CoatRight", "box", pivot=[0.17, -0.12, 0.27], rotation=[0, 18, 0], size=[0.2, 0.56, 0.05],
                color="coat"),
           ring("Stethoscope", 0.02, "tube", width=0.66, depth=0.6, height=0.025),
           part("Chestpiece", "cylinder", pivot=[0.08, -0.12, 0.33], shapeRotation=[90, 0, 0],
                size=[0.09, 0.015, 0.09], color="steel", detail="low")])
    model("OF_Ninja", "A ninja's mask below the visor, a belt and a throwing star.",
          {"cloth": "#1B1D24", "belt": "#C0262D", "steel": "#B9C0CA"},
          [ring("Mask", 0.03, "cloth", width=0.73, depth=0.65, height=0.12),
           ring("Belt", -0.22, "belt"),
           part("Star", "box", pivot=[0.2, -0.22, 0.35], rotation=[0, 0, 45], size=[0.1, 0.1, 0.02], color="steel",
                detail="low")])
    model("OF_Knight", "A knight's breastplate and round shoulder guards.",
          {"steel": "#B7BEC8", "trim": "#E3B23C"},
          [part("Breastplate", "sphere", pivot=[0, -0.08, 0.18], size=[0.62, 0.6, 0.34], color="steel"),
           part("Cross", "box", pivot=[0, -0.06, 0.35], size=[0.06, 0.26, 0.02], color="trim", detail="low"),
           part("ShoulderLeft", "sphere", pivot=[-0.33, 0.1, 0], size=[0.22, 0.16, 0.26], color="steel",
                detail="low"),
           part("ShoulderRight", "sphere", pivot=[0.33, 0.1, 0], size=[0.22, 0.16, 0.26], color="steel",
                detail="low")])
    model("OF_Wizard", "A wizard's cape down the back and a star on the chest.",
          {"cape": "#5B2C9E", "star": "#FFD84A"},
          [part("Cape", "box", pivot=[0, 0.1, -0.46], rotation=[-8, 0, 0], center=[0, -0.3, 0],
                size=[0.62, 0.78, 0.04], color="cape"),
           part("Clasp", "sphere", pivot=[0, 0.1, 0.31], size=[0.08, 0.08, 0.04], color="star", detail="low"),
           part("Star", "box", pivot=[0.14, -0.12, 0.31], rotation=[0, 0, 45], size=[0.09, 0.09, 0.02],
                color="star", unlit=True, detail="low")])
    model("OF_Robot", "A robot's chest panel with blinking lights and bolts.",
          {"panel": "#7D8794", "dark": "#3A414B", "green": "#4CF07A", "red": "#FF4B3E"},
          [part("Panel", "box", pivot=[0, -0.1, 0.29], size=[0.38, 0.3, 0.05], color="panel"),
           part("LightGreen", "sphere", pivot=[-0.09, -0.06, 0.32], size=[0.06, 0.06, 0.03], color="green",
                unlit=True, detail="low"),
           part("LightRed", "sphere", pivot=[0.09, -0.06, 0.32], size=[0.06, 0.06, 0.03], color="red", unlit=True,
                detail="low"),
           part("Grille", "box", pivot=[0, -0.17, 0.32], size=[0.24, 0.05, 0.02], color="dark", detail="low"),
           ring("Joint", -0.3, "dark", width=0.72, depth=0.64, height=0.04)])
    model("OF_Golden", "A golden sash with a medal.", {"gold": "#F4C430", "ribbon": "#C1272D"},
          [part("Sash", "box", pivot=[0, -0.02, 0.3], rotation=[0, 0, -35], size=[0.09, 0.72, 0.03], color="gold"),
           part("Ribbon", "box", pivot=[0.12, 0.02, 0.32], size=[0.06, 0.1, 0.02], color="ribbon", detail="low"),
           part("Medal", "cylinder", pivot=[0.12, -0.07, 0.33], shapeRotation=[90, 0, 0], size=[0.1, 0.015, 0.1],
                color="gold", unlit=True, detail="low")])
    model("OF_Legend", "A hero's flowing red cape with a gold collar and a glowing belt.",
          {"cape": "#C3142D", "gold": "#FFD24A", "glow": "#7FF3FF"},
          [part("Cape", "box", pivot=[0, 0.16, -0.46], rotation=[-12, 0, 0], center=[0, -0.34, 0],
                size=[0.7, 0.86, 0.04], color="cape"),
           ring("Collar", 0.1, "gold", width=0.76, depth=0.68, height=0.05),
           ring("Belt", -0.22, "glow", width=0.75, depth=0.67, height=0.05, unlit=True),
           part("Emblem", "sphere", pivot=[0, -0.22, 0.35], size=[0.12, 0.12, 0.04], color="gold", unlit=True,
                detail="low")])


# --- hats (Head space: the top of the head at the origin) -----------------------------------------------------------

def hats():
    model("HAT_Helmet", "A round glass space helmet with a collar.", {"glass": [0.72, 0.9, 1.0, 0.32],
                                                                        "collar": "#D5DBE2"},
          [part("Dome", "sphere", pivot=[0, -0.3, 0.02], size=[0.84, 0.8, 0.78], color="glass"),
           ring("Collar", -0.62, "collar", width=0.8, depth=0.74, height=0.05)])
    model("HAT_ChefHat", "A tall puffy chef's hat.", {"white": "#FBFBF8"},
          [part("Band", "cylinder", pivot=[0, 0.02, 0], size=[0.44, 0.09, 0.42], color="white"),
           part("Puff", "sphere", pivot=[0, 0.22, 0], size=[0.58, 0.34, 0.56], color="white")])
    model("HAT_Tricorn", "A pirate's black three-cornered hat with a skull.", {"felt": "#16161B", "bone": "#F1EEE6",
                                                                                "gold": "#E3B23C"},
          [part("Brim", "cylinder", pivot=[0, -0.03, 0], size=[0.82, 0.025, 0.68], color="felt"),
           part("Crown", "sphere", pivot=[0, 0.04, 0], size=[0.5, 0.26, 0.46], color="felt"),
           part("Trim", "cylinder", pivot=[0, -0.015, 0], size=[0.84, 0.012, 0.7], color="gold", detail="low"),
           part("Skull", "sphere", pivot=[0, 0.06, 0.22], size=[0.1, 0.1, 0.05], color="bone", detail="low")])
    model("HAT_HeadMirror", "A doctor's head band with a round mirror over the brow.",
          {"band": "#2B2F36", "mirror": "#E8F1F8"},
          [part("Band", "cylinder", pivot=[0, -0.12, 0], size=[0.62, 0.04, 0.56], color="band"),
           part("Mirror", "cylinder", pivot=[0, -0.06, 0.3], rotation=[-70, 0, 0], size=[0.18, 0.015, 0.18],
                color="mirror", unlit=True)])
    model("HAT_Headband", "A ninja's red headband with two tails.", {"red": "#D0232A"},
          [part("Band", "cylinder", pivot=[0, -0.1, 0], size=[0.64, 0.06, 0.58], color="red"),
           part("TailLeft", "box", pivot=[-0.05, -0.1, -0.3], rotation=[30, -20, 0], center=[0, -0.12, 0],
                size=[0.05, 0.24, 0.02], color="red", detail="low"),
           part("TailRight", "box", pivot=[0.05, -0.1, -0.3], rotation=[30, 20, 0], center=[0, -0.12, 0],
                size=[0.05, 0.24, 0.02], color="red", detail="low")])
    model("HAT_Visor", "A knight's helmet top with a red plume.", {"steel": "#AEB6C1", "plume": "#D3262E"},
          [part("Cap", "sphere", pivot=[0, -0.08, 0], size=[0.72, 0.4, 0.66], color="steel"),
           part("Ridge", "box", pivot=[0, 0.1, 0], size=[0.05, 0.06, 0.5], color="steel", detail="low"),
           part("Plume", "sphere", pivot=[0, 0.2, -0.08], size=[0.12, 0.26, 0.4], color="plume")])
    model("HAT_Pointed", "A wizard's tall pointed hat with a wide brim and a star.", {"felt": "#5B2C9E",
                                                                                      "star": "#FFD84A"},
          [part("Brim", "cylinder", pivot=[0, -0.02, 0], size=[0.86, 0.02, 0.8], color="felt"),
           part("Cone", "cone", pivot=[0, 0.3, 0], rotation=[-8, 0, 0], size=[0.52, 0.62, 0.5], color="felt"),
           part("Star", "box", pivot=[0, 0.18, 0.22], rotation=[0, 0, 45], size=[0.08, 0.08, 0.02], color="star",
                unlit=True, detail="low")])
    model("HAT_Antenna", "A robot's antenna with a glowing tip.", {"steel": "#8F99A6", "tip": "#FF4B3E"},
          [part("Base", "cylinder", pivot=[0, 0.0, 0], size=[0.16, 0.03, 0.16], color="steel", detail="low"),
           part("Rod", "cylinder", pivot=[0, 0.15, 0], size=[0.03, 0.15, 0.03], color="steel", detail="low"),
           part("Tip", "sphere", pivot=[0, 0.32, 0], size=[0.1, 0.1, 0.1], color="tip", unlit=True, detail="low")])
    spikes = [part(f"Spike{i}", "cone", pivot=[0.22 * x, 0.12, 0.2 * z], size=[0.09, 0.12, 0.09], color="gold",
                   detail="low")
              for i, (x, z) in enumerate([(1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7),
                                          (-0.7, -0.7)])]
    model("HAT_Crown", "A golden crown with spikes and a red gem.", {"gold": "#F6C533", "gem": "#E0233A"},
          [part("Ring", "cylinder", pivot=[0, 0.02, 0], size=[0.5, 0.06, 0.46], color="gold")] + spikes +
          [part("Gem", "sphere", pivot=[0, 0.03, 0.24], size=[0.07, 0.07, 0.04], color="gem", unlit=True,
                detail="low")])
    model("HAT_Halo", "A glowing halo floating over the head.", {"glow": "#FFE37A", "inner": [1.0, 0.95, 0.7, 0.35]},
          [part("Ring", "cylinder", pivot=[0, 0.2, 0], size=[0.56, 0.02, 0.52], color="glow", unlit=True),
           part("Hole", "cylinder", pivot=[0, 0.205, 0], size=[0.4, 0.022, 0.36], color="inner", unlit=True)])
    model("KeeperHat", "The gold keeper's black top hat with a gold band.", {"felt": "#15151A", "gold": "#F4C430"},
          [part("Brim", "cylinder", pivot=[0, -0.01, 0], size=[0.6, 0.02, 0.56], color="felt"),
           part("Crown", "cylinder", pivot=[0, 0.17, 0], size=[0.38, 0.17, 0.36], color="felt"),
           part("Band", "cylinder", pivot=[0, 0.05, 0], size=[0.39, 0.035, 0.37], color="gold", unlit=True)])
    model("KeeperSack", "The gold keeper's sack of coins, worn on the back.", {"sack": "#A8743A", "gold": "#F4C430"},
          [part("Sack", "sphere", pivot=[0, -0.02, -0.44], size=[0.44, 0.5, 0.34], color="sack"),
           part("Tie", "cylinder", pivot=[0, 0.23, -0.44], size=[0.14, 0.04, 0.12], color="gold", detail="low"),
           part("Coin", "cylinder", pivot=[0, 0.0, -0.62], shapeRotation=[90, 0, 0], size=[0.16, 0.015, 0.16],
                color="gold", unlit=True, detail="low")])


def weapons_and_marks():
    model("Hands", "Bare hands: a white boxing wrap around the fist (held at the grip, the origin).",
          {"wrap": "#F3F1EA"}, [part("Wrap", "cylinder", pivot=[0, 0, -0.02], shapeRotation=[90, 0, 0],
                                     size=[0.19, 0.04, 0.19], color="wrap", detail="low")])
    model("BloodPool", "A stain on the floor where a crew member fell.", {"blood": "#8E0F14", "dark": "#5E080C"},
          [part("Pool", "cylinder", pivot=[0, 0.012, 0], size=[1.3, 0.01, 1.1], color="blood"),
           part("Drop", "cylinder", pivot=[0.55, 0.014, 0.45], size=[0.28, 0.01, 0.24], color="dark", detail="low"),
           part("Splash", "cylinder", pivot=[-0.5, 0.014, -0.4], size=[0.2, 0.01, 0.18], color="dark",
                detail="low")])
    model("Scorch", "A black scorch mark with three puffs of smoke rising from it.",
          {"soot": "#151515", "ember": "#FF7A1A", "smoke": [0.35, 0.35, 0.38, 0.6]},
          [part("Mark", "cylinder", pivot=[0, 0.01, 0], size=[2.2, 0.01, 2.0], color="soot"),
           part("Ember", "cylinder", pivot=[0, 0.013, 0], size=[0.9, 0.01, 0.8], color="ember", unlit=True),
           part("PuffA", "sphere", pivot=[0.3, 0.4, 0.1], size=[0.5, 0.5, 0.5], color="smoke"),
           part("PuffB", "sphere", pivot=[-0.3, 0.5, -0.2], size=[0.4, 0.4, 0.4], color="smoke"),
           part("PuffC", "sphere", pivot=[0.0, 0.6, 0.3], size=[0.35, 0.35, 0.35], color="smoke")])


# --- animations -----------------------------------------------------------------------------------------------------

def keys(*pairs):
    """keys((t, [x, y, z]), (t, [x, y, z], "Ease"), ...)"""
    return [list(p) for p in pairs]


def wave(amplitude, period, base=None, phase=0.0):
    w = {"wave": amplitude, "period": period}
    if base is not None:
        w["base"] = base
    if phase:
        w["phase"] = phase
    return w


def track(part_name, **channel):
    (kind, value), = channel.items()
    return {"part": part_name, kind: value}


def clip(tracks, length=None, loop=False):
    c = {}
    if length is not None:
        c["length"] = length
    if loop:
        c["loop"] = True
    c["tracks"] = tracks
    return c


Z = [0, 0, 0]
ONE = [1, 1, 1]


def legs(swing, period):
    return [track("LegLeft", rotate=wave([swing, 0, 0], period)),
            track("LegRight", rotate=wave([swing, 0, 0], period, phase=0.5))]


def arms_swing(swing, period, lift=0):
    return [track("ArmLeft", rotate=wave([swing, 0, 0], period, base=[lift, 0, -6], phase=0.5)),
            track("ArmRight", rotate=wave([swing, 0, 0], period, base=[lift, 0, 6]))]


def locomotion_clips():
    return {
        "Idle": clip([track("Body", scale=wave([0.02, -0.03, 0.02], 2.0)),
                      track("ArmLeft", rotate=wave([3, 0, 4], 2.0, base=[0, 0, -6])),
                      track("ArmRight", rotate=wave([3, 0, -4], 2.0, base=[0, 0, 6]))], length=2.0, loop=True),
        "Walk": clip(legs(32, 0.6) + arms_swing(26, 0.6) +
                     [track("Figure", move=wave([0, 0.035, 0], 0.3, base=[0, 0.03, 0])),
                      track("Body", rotate=wave([0, 0, 4], 0.6, base=[4, 0, 0]))], length=0.6, loop=True),
        "Run": clip(legs(55, 0.4) + arms_swing(48, 0.4, lift=-20) +
                    [track("Figure", move=wave([0, 0.07, 0], 0.2, base=[0, 0.06, 0])),
                     track("Body", rotate=wave([0, 0, 6], 0.4, base=[12, 0, 0]))], length=0.4, loop=True),
    }


def attack_clips():
    """One per weapon kind; times are for an attack speed of 1 (the clip runs faster with "AttackSpeed") and strike
    at the weapon's hit moment (attackTiming of its attack circle)."""
    back = lambda t: (t, Z, "InOutQuad")
    return {
        # A jab: wind up, punch through at 0.35 s, recover.
        "AttackHands": clip([
            track("ArmRight", rotate=keys((0, Z), (0.2, [35, 0, 10]), (0.35, [-95, 0, 0], "OutQuad"),
                                          (0.6, [-90, 0, 0]), back(1.0))),
            track("ArmLeft", rotate=keys((0, Z), (0.2, [-40, 0, -10]), (0.35, [20, 0, -10]), back(1.0))),
            track("Body", rotate=keys((0, Z), (0.2, [-5, -20, 0]), (0.35, [10, 25, 0], "OutQuad"), back(1.0))),
            track("Figure", move=keys((0, Z), (0.35, [0, 0, 0.18], "OutQuad"), back(1.0)))]),
        # A stab from overhead: the blade comes down at 0.32 s.
        "AttackKnife": clip([
            track("ArmRight", rotate=keys((0, Z), (0.2, [-160, 0, 10]), (0.32, [-60, 0, 0], "InQuad"),
                                          (0.55, [-50, 0, 0]), back(0.8))),
            track("HandRight", rotate=keys((0, Z), (0.2, [-40, 0, 0]), (0.32, [60, 0, 0], "InQuad"), back(0.8))),
            track("Body", rotate=keys((0, Z), (0.2, [-10, 0, 0]), (0.32, [18, 0, 0], "InQuad"), back(0.8))),
            track("Figure", move=keys((0, Z), (0.32, [0, 0.05, 0.15]), back(0.8)))]),
        # A wide slash: wound back to the right, swept across at 0.45 s.
        "AttackKatana": clip([
            track("ArmRight", rotate=keys((0, Z), (0.3, [-90, 0, 30]), (0.45, [-90, 0, -40], "OutQuad"),
                                          (0.7, [-80, 0, -40]), back(1.0))),
            track("HandRight", rotate=keys((0, Z), (0.3, [60, 50, 0]), (0.45, [80, -60, 0], "OutQuad"),
                                           back(1.0))),
            track("Body", rotate=keys((0, Z), (0.3, [0, -55, 0]), (0.45, [8, 65, 0], "OutQuad"), (0.7, [5, 60, 0]),
                                      back(1.0))),
            track("Figure", move=keys((0, Z), (0.45, [0, 0, 0.22], "OutQuad"), back(1.0)))]),
        # Aim with the arm out, shoot at 0.6 s (recoil), lower.
        "AttackPistol": clip([
            track("ArmRight", rotate=keys((0, Z), (0.25, [-88, 0, 0]), (0.6, [-90, 0, 0]),
                                          (0.66, [-125, 0, 0], "OutQuad"), (0.85, [-90, 0, 0]), back(1.2))),
            track("HandRight", rotate=keys((0, Z), (0.25, [90, 0, 0]), (0.85, [90, 0, 0]), back(1.2))),
            track("ArmLeft", rotate=keys((0, Z), (0.25, [-60, 0, 25]), (0.85, [-60, 0, 25]), back(1.2))),
            track("Figure", move=keys((0, Z), (0.6, Z), (0.66, [0, 0, -0.1], "OutQuad"), back(0.9)))]),
        # Kneel with the tube on the shoulder, fire at 0.88 s (a big kick back), stand up.
        "AttackBazooka": clip([
            track("ArmRight", rotate=keys((0, Z), (0.35, [-150, 0, 0]), (1.2, [-150, 0, 0]), back(1.6))),
            track("HandRight", rotate=keys((0, Z), (0.35, [150, 0, 0]), (1.2, [150, 0, 0]), back(1.6))),
            track("Figure", move=keys((0, Z), (0.35, [0, -0.08, 0]), (0.88, [0, -0.08, 0]),
                                      (0.95, [0, -0.02, -0.3], "OutQuad"), (1.3, [0, -0.05, -0.3]), back(1.6))),
            track("Body", rotate=keys((0, Z), (0.88, [6, 0, 0]), (0.95, [-22, 0, 0], "OutQuad"), back(1.5))),
            track("LegLeft", rotate=keys((0, Z), (0.35, [-40, 0, 0]), (1.2, [-40, 0, 0]), back(1.6))),
            track("LegRight", rotate=keys((0, Z), (0.35, [30, 0, 0]), (1.2, [30, 0, 0]), back(1.6)))]),
    }


def lying(extra=()):
    return list(extra)


def death_clips():
    """Falls that end lying on the floor: on the back (a blow), face down (a shot), flattened and sooty (a blast)."""
    return {
        "DieNormal": clip([
            track("Figure", rotate=keys((0, Z), (0.15, [12, 0, 0]), (0.55, [-90, 0, 0], "InQuad"),
                                        (0.7, [-80, 0, 0], "OutQuad"), (0.85, [-90, 0, 0], "InQuad"))),
            track("Figure", move=keys((0, Z), (0.55, [0, 0.26, 0], "InQuad"), (0.7, [0, 0.32, 0]),
                                      (0.85, [0, 0.26, 0]))),
            track("ArmLeft", rotate=keys((0, Z), (0.55, [-150, 0, -30]), (0.85, [-160, 0, -45]))),
            track("ArmRight", rotate=keys((0, Z), (0.55, [-150, 0, 30]), (0.85, [-160, 0, 45]))),
            track("LegLeft", rotate=keys((0, Z), (0.55, [-30, 0, 0]), (0.85, [-10, 0, -10]))),
            track("LegRight", rotate=keys((0, Z), (0.55, [-40, 0, 0]), (0.85, [-15, 0, 10])))]),
        "DieGun": clip([
            track("Figure", rotate=keys((0, Z), (0.1, [-20, 0, 0], "OutQuad"), (0.3, [-10, 120, 0]),
                                        (0.7, [90, 180, 0], "InQuad"), (0.85, [80, 180, 0]), (1.0, [90, 180, 0]))),
            track("Figure", move=keys((0, Z), (0.1, [0, 0, -0.2]), (0.7, [0, 0.3, -0.4], "InQuad"),
                                      (1.0, [0, 0.3, -0.4]))),
            track("ArmLeft", rotate=keys((0, Z), (0.3, [-90, 0, -60]), (0.7, [-170, 0, -20]))),
            track("ArmRight", rotate=keys((0, Z), (0.3, [-90, 0, 60]), (0.7, [-170, 0, 20])))]),
        "DieBazooka": clip([
            track("Figure", move=keys((0, Z), (0.35, [0, 1.4, -0.6], "OutQuad"), (0.75, [0, 0.22, -1.0], "InQuad"),
                                      (0.9, [0, 0.3, -1.05]), (1.0, [0, 0.22, -1.1]))),
            track("Figure", rotate=keys((0, Z), (0.35, [-200, 0, 20]), (0.75, [-450, 0, 0], "InQuad"))),
            track("Body", scale=keys((0, ONE), (0.75, ONE), (0.8, [1.2, 0.6, 1.2]), (1.0, [1.15, 0.7, 1.15]))),
            track("ArmLeft", rotate=keys((0, Z), (0.35, [-170, 0, -70]), (1.0, [-120, 0, -80]))),
            track("ArmRight", rotate=keys((0, Z), (0.35, [-170, 0, 70]), (1.0, [-120, 0, 80])))]),
    }


def work_clips():
    """A pose per kind of work at a schedule point (the animator's "WorkType"); the player's chest search uses FIX."""
    return {
        # Kneeling at a panel, hammering.
        "WorkFix": clip([
            track("Figure", move=keys((0, [0, -0.06, 0]))),
            track("Body", rotate=keys((0, [18, 0, 0]))),
            track("LegLeft", rotate=keys((0, [-50, 0, 0]))),
            track("ArmRight", rotate=keys((0, [-60, 0, 0]), (0.2, [-130, 0, 0], "InQuad"),
                                          (0.32, [-45, 0, 0], "InQuad"), (0.5, [-60, 0, 0]))),
            track("ArmLeft", rotate=keys((0, [-50, 0, -10]))),
        ], length=0.5, loop=True),
        # Holding a cup and sipping now and then.
        "WorkTea": clip([
            track("ArmLeft", rotate=keys((0, [-70, 0, 30]))),
            track("ArmRight", rotate=keys((0, [-70, 0, -25]), (1.2, [-70, 0, -25]), (1.5, [-120, 0, -35]),
                                          (2.1, [-120, 0, -35]), (2.4, [-70, 0, -25]))),
            track("Body", rotate=keys((0, Z), (1.5, [-8, 0, 0]), (2.1, [-8, 0, 0]), (2.4, Z))),
        ], length=3.0, loop=True),
        # Turning the knobs of a panel, swaying from one to the next.
        "WorkSetting": clip([
            track("ArmLeft", rotate=wave([6, 0, 0], 0.8, base=[-80, 0, 10])),
            track("ArmRight", rotate=wave([0, 0, 25], 0.5, base=[-80, 0, -10])),
            track("Body", rotate=wave([0, 14, 3], 2.0, base=[6, 0, 0])),
        ], length=2.0, loop=True),
        # Pouring from a watering can in slow sweeps.
        "WorkWater": clip([
            track("ArmRight", rotate=wave([10, 0, 0], 2.4, base=[-65, 0, 0])),
            track("HandRight", rotate=wave([0, 0, 20], 2.4, base=[25, 0, 30])),
            track("Body", rotate=wave([0, 22, 0], 2.4, base=[10, 0, 0])),
            track("ArmLeft", rotate=keys((0, [-20, 0, -20]))),
        ], length=2.4, loop=True),
        # Reaching up on tiptoe to change a bulb.
        "WorkLighting": clip([
            track("ArmLeft", rotate=wave([0, 0, 8], 0.7, base=[-165, 0, -10])),
            track("ArmRight", rotate=wave([0, 0, 8], 0.7, base=[-165, 0, 10], phase=0.5)),
            track("Figure", move=wave([0, 0.03, 0], 1.4, base=[0, 0.07, 0])),
            track("Body", rotate=keys((0, [-10, 0, 0]))),
        ], length=1.4, loop=True),
        # Typing fast at a keyboard, nodding at the screen.
        "WorkCode": clip([
            track("ArmLeft", rotate=wave([10, 0, 0], 0.18, base=[-62, 0, 12])),
            track("ArmRight", rotate=wave([10, 0, 0], 0.18, base=[-62, 0, -12], phase=0.5)),
            track("Body", rotate=wave([4, 0, 0], 1.2, base=[10, 0, 0])),
        ], length=1.2, loop=True),
    }


def reaction_clips():
    return {
        # Startled: a jump back, then a shiver.
        "Scare": clip([
            track("Figure", move=keys((0, Z), (0.12, [0, 0.25, -0.15], "OutQuad"), (0.3, [0, 0, -0.2], "InQuad"),
                                      (1.5, [0, 0, -0.2]))),
            track("Body", scale=keys((0, ONE), (0.12, [0.9, 1.15, 0.9]), (0.3, [1.1, 0.88, 1.1]), (0.45, ONE))),
            track("Body", rotate=wave([0, 0, 3], 0.12)),
            track("ArmLeft", rotate=keys((0, Z), (0.12, [-150, 0, -40]), (1.2, [-140, 0, -40]), (1.5, Z))),
            track("ArmRight", rotate=keys((0, Z), (0.12, [-150, 0, 40]), (1.2, [-140, 0, 40]), (1.5, Z))),
        ], length=1.5),
        # Cowering with the arms over the head, trembling (FearType 0).
        "FearCower": clip([
            track("Figure", move=keys((0, Z), (0.3, [0, -0.1, 0]), (2.9, [0, -0.1, 0]), (3.2, Z))),
            track("Body", rotate=wave([0, 0, 4], 0.1, base=[20, 0, 0])),
            track("Body", scale=keys((0, ONE), (0.3, [1.08, 0.85, 1.08]), (2.9, [1.08, 0.85, 1.08]), (3.2, ONE))),
            track("ArmLeft", rotate=keys((0, Z), (0.3, [-170, 0, 20]), (2.9, [-170, 0, 20]), (3.2, Z))),
            track("ArmRight", rotate=keys((0, Z), (0.3, [-170, 0, -20]), (2.9, [-170, 0, -20]), (3.2, Z))),
            track("LegLeft", rotate=keys((0, Z), (0.3, [-35, 0, 0]), (2.9, [-35, 0, 0]), (3.2, Z))),
            track("LegRight", rotate=keys((0, Z), (0.3, [-35, 0, 0]), (2.9, [-35, 0, 0]), (3.2, Z))),
        ], length=3.2),
        # Panicking: hopping on the spot with the arms waving (FearType 1).
        "FearPanic": clip([
            track("Figure", move=wave([0, 0.12, 0], 0.4, base=[0, 0.12, 0])),
            track("ArmLeft", rotate=wave([0, 0, 40], 0.3, base=[-160, 0, -20])),
            track("ArmRight", rotate=wave([0, 0, 40], 0.3, base=[-160, 0, 20], phase=0.5)),
            track("Body", rotate=wave([0, 25, 0], 0.8)),
        ], length=3.2),
        # Running away with the arms up (gold keepers).
        "Flee": clip(legs(60, 0.36) +
                     [track("ArmLeft", rotate=wave([0, 0, 30], 0.36, base=[-165, 0, -15])),
                      track("ArmRight", rotate=wave([0, 0, 30], 0.36, base=[-165, 0, 15], phase=0.5)),
                      track("Figure", move=wave([0, 0.08, 0], 0.18, base=[0, 0.07, 0])),
                      track("Body", rotate=keys((0, [14, 0, 0])))], length=0.72, loop=True),
        "Settle": clip([track("Body", scale=keys((0, ONE), (0.1, ONE)))]),
        # Waiting at a spot: looking left and right, one foot tapping, the arms folded behind.
        "Wait": clip([track("Body", rotate=wave([0, 28, 0], 3.0)),
                      track("Body", scale=wave([0.015, -0.02, 0.015], 1.5)),
                      track("LegRight", rotate=keys((0, Z), (0.15, [-18, 0, 0]), (0.3, Z), (0.75, Z))),
                      track("ArmLeft", rotate=keys((0, [35, 0, -14]))),
                      track("ArmRight", rotate=keys((0, [35, 0, 14])))], length=3.0, loop=True),
    }


def player_clips():
    return {
        # A hop with the arms up and a spin, over and over.
        "Victory": clip([
            track("Figure", move=keys((0, Z), (0.2, [0, -0.06, 0]), (0.45, [0, 0.45, 0], "OutQuad"),
                                      (0.7, Z, "InQuad"), (0.8, [0, -0.04, 0]), (1.0, Z))),
            track("Figure", rotate=keys((0, Z), (0.2, Z), (0.7, [0, 360, 0], "InOutQuad"), (1.0, [0, 360, 0]))),
            track("ArmLeft", rotate=keys((0, [-20, 0, -20]), (0.45, [-170, 0, -25]), (0.7, [-150, 0, -25]),
                                         (1.0, [-20, 0, -20]))),
            track("ArmRight", rotate=keys((0, [-20, 0, 20]), (0.45, [-170, 0, 25]), (0.7, [-150, 0, 25]),
                                          (1.0, [-20, 0, 20]))),
        ], length=1.0, loop=True),
        # Thrown out: flung up tumbling head over heels, shrinking into the distance.
        "Eject": clip([
            track("Figure", move=keys((0, Z), (0.25, [0, -0.1, 0]), (2.0, [0, 4.0, -1.5], "OutQuad"))),
            track("Figure", rotate=keys((0, Z), (0.25, Z), (2.0, [-900, 90, 0], "OutQuad"))),
            track("Body", scale=keys((0, ONE), (1.4, ONE), (2.0, [0.01, 0.01, 0.01], "InQuad"))),
            track("ArmLeft", rotate=wave([0, 0, 50], 0.25, base=[-120, 0, -40])),
            track("ArmRight", rotate=wave([0, 0, 50], 0.25, base=[-120, 0, 40], phase=0.5)),
            track("LegLeft", rotate=wave([50, 0, 0], 0.3)),
            track("LegRight", rotate=wave([50, 0, 0], 0.3, phase=0.5)),
        ], length=2.0),
        # A quick look at the wrist pad and a tap on it.
        "UseItem": clip([
            track("ArmLeft", rotate=keys((0, Z), (0.25, [-80, 0, 40]), (0.95, [-80, 0, 40]), (1.2, Z))),
            track("ArmRight", rotate=keys((0, Z), (0.35, [-70, 0, -40]), (0.5, [-60, 0, -45]), (0.65, [-70, 0, -40]),
                                          (0.8, [-60, 0, -45]), (1.2, Z))),
            track("Body", rotate=keys((0, Z), (0.25, [14, 0, 0]), (0.95, [14, 0, 0]), (1.2, Z))),
        ], length=1.2),
        # Into a vent: crouch, a little hop, then head first down through the floor.
        "TeleportIn": clip([
            track("Figure", move=keys((0, Z), (0.2, [0, -0.05, 0]), (0.4, [0, 0.35, 0.1], "OutQuad"),
                                      (0.75, [0, -1.3, 0.15], "InQuad"))),
            track("Figure", rotate=keys((0, Z), (0.4, [40, 0, 0]), (0.75, [150, 0, 0], "InQuad"))),
            track("Body", scale=keys((0, ONE), (0.2, [1.2, 0.75, 1.2]), (0.4, [0.85, 1.2, 0.85]),
                                     (0.75, [0.6, 1.1, 0.6]))),
        ], length=0.75),
        # Out of a vent: shot up from under the floor, landing with a squash.
        "TeleportOut": clip([
            track("Figure", move=keys((0, [0, -1.2, 0]), (0.3, [0, 0.55, 0], "OutQuad"), (0.55, Z, "InQuad"),
                                      (0.75, Z))),
            track("Figure", rotate=keys((0, Z), (0.55, [0, 360, 0], "OutQuad"))),
            track("Body", scale=keys((0, [0.7, 1.3, 0.7]), (0.3, [0.9, 1.15, 0.9]), (0.55, [1.25, 0.7, 1.25]),
                                     (0.75, ONE, "OutQuad"))),
        ], length=0.75),
        # The jump back to the start: a deep crouch, then up and tucked for the flight.
        "JumpOut": clip([
            track("Figure", move=keys((0, Z), (0.3, [0, -0.1, 0]), (0.75, [0, 1.3, 0], "OutQuad"))),
            track("Figure", rotate=keys((0, Z), (0.75, [-20, 0, 0]))),
            track("Body", scale=keys((0, ONE), (0.3, [1.2, 0.75, 1.2]), (0.45, [0.85, 1.2, 0.85]),
                                     (0.75, ONE))),
            track("ArmLeft", rotate=keys((0, Z), (0.3, [30, 0, -10]), (0.75, [-170, 0, -30]))),
            track("ArmRight", rotate=keys((0, Z), (0.3, [30, 0, 10]), (0.75, [-170, 0, 30]))),
            track("LegLeft", rotate=keys((0, Z), (0.3, [-20, 0, 0]), (0.75, [-45, 0, 0]))),
            track("LegRight", rotate=keys((0, Z), (0.3, [-20, 0, 0]), (0.75, [-45, 0, 0]))),
        ], length=0.75),
        # Landing: dropping down from the flight and absorbing it.
        "JumpIn": clip([
            track("Figure", move=keys((0, [0, 1.0, 0]), (0.18, Z, "InQuad"), (0.3, [0, -0.08, 0]), (0.5, Z))),
            track("Body", scale=keys((0, [0.9, 1.15, 0.9]), (0.18, ONE), (0.28, [1.25, 0.72, 1.25]),
                                     (0.5, ONE, "OutQuad"))),
            track("ArmLeft", rotate=keys((0, [-150, 0, -30]), (0.28, [-40, 0, -40]), (0.5, Z))),
            track("ArmRight", rotate=keys((0, [-150, 0, 30]), (0.28, [-40, 0, 40]), (0.5, Z))),
        ], length=0.5),
    }


def write_set(name, data):
    """One clip's settings and one track per line, one state per line: readable diffs."""
    out = ["{", f'  "description": {json.dumps(data["description"])},']
    if "model" in data:  # a set that moves only its own object needs none
        out.append(f'  "model": {json.dumps(data["model"])},')
    out.append('  "clips": {')
    clip_lines = []
    for clip_name, c in data["clips"].items():
        head = {k: v for k, v in c.items() if k != "tracks"}
        settings = "".join(f"{json.dumps(k)}: {json.dumps(v)}, " for k, v in head.items())
        tracks = ",\n".join("      " + compact(t) for t in c["tracks"])
        clip_lines.append(f'    {json.dumps(clip_name)}: {{{settings}"tracks": [\n{tracks}\n    ]}}')
    out.append(",\n".join(clip_lines))
    out += ["  },", '  "states": [', ",\n".join("    " + compact(st) for st in data["states"]), "  ]", "}"]
    write("animations", name, "\n".join(out) + "\n")


def state(name, clip_name=None, **fields):
    s = {"name": name}
    if clip_name:
        s["clip"] = clip_name
    s.update(fields)
    return s


def character_set(name, description, walk_at, run_at, player):
    clips = {}
    for group in (locomotion_clips(), attack_clips() if player else {}, death_clips(), work_clips(),
                  reaction_clips(), player_clips() if player else {}):
        clips.update(group)
    triggered = []
    if player:
        for kind, value in (("Hands", 0), ("Knife", 1), ("Katana", 2), ("Pistol", 3), ("Bazooka", 4)):
            triggered.append(state("Attack" + kind, "Attack" + kind, on="Attack", when={"AttackType": value},
                                   rate="AttackSpeed", exitOn="InteruptAttack", fade=0.08))
        triggered += [
            state("Victory", "Victory", on="Victory", hold=True),
            state("Eject", "Eject", on="Eject", hold=True, fade=0.05),
            state("UseItem", "UseItem", on="UseItem"),
            state("TeleportIn", "TeleportIn", on="TeleportIn", hold=True, fade=0.05),
            state("TeleportOut", "TeleportOut", on="TeleportOut", fade=0),
            state("JumpOut", "JumpOut", on="JumpOut", hold=True),
            state("JumpIn", "JumpIn", on="JumpIn", fade=0.05),
        ]
    triggered += [
        state("DieNormal", "DieNormal", on="Die", when={"DieType": -1}, hold=True, fade=0.05),
        state("DieGun", "DieGun", on="Die", when={"DieType": 0}, hold=True, fade=0.05),
        state("DieBazooka", "DieBazooka", on="Die", when={"DieType": 1}, hold=True, fade=0.05),
        state("Scare", "Scare", on="Scare", fade=0.05),
        state("FearCower", "FearCower", on="Fear", when={"FearType": 0}, fade=0.1),
        state("FearPanic", "FearPanic", on="Fear", when={"FearType": 1}, fade=0.1),
        state("Reset", "Settle", on="Reset", fade=0),
    ]
    conditional = [
        state("Work" + kind.capitalize(), "Work" + kind.capitalize(), when={"IsWorking": True, "WorkType": value},
              fade=0.25)
        for kind, value in (("FIX", 0), ("TEA", 1), ("SETTING", 2), ("WATER", 3), ("LIGHTING", 4), ("CODE", 5))
    ]
    conditional += [state("Flee", "Flee", when={"IsFlee": True}, fade=0.2),
                    state("Wait", "Wait", when={"IsWaiting": True, "Speed": {"below": 0.05}}, fade=0.3),
                    state("Locomotion", blend={"param": "Speed",
                                               "clips": [["Idle", 0], ["Walk", walk_at], ["Run", run_at]]},
                          fade=0.2)]
    data = {"description": description, "model": "Crewmate", "clips": clips, "states": triggered + conditional}
    write_set(name, data)


def one_state_set(name, description, model_name, clip_name, clip_data):
    data = {"description": description, "model": model_name, "clips": {clip_name: clip_data},
            "states": [state(clip_name, clip_name)]}
    write_set(name, data)


def body_set():
    """The body left on the floor, posed by the kind of death its "DieType" names (the game writes it when the body
    shows). A blow is the fallback: a body nobody posed still lies down."""
    deaths = death_clips()
    states = [state("DieGun", "DieGun", when={"DieType": 0}, fade=0),
              state("DieBazooka", "DieBazooka", when={"DieType": 1}, fade=0),
              state("DieNormal", "DieNormal", fade=0)]
    data = {"description": "A crew member's body: falls where it was hit, as the kind of death throws it, and lies "
                           "there.", "model": "Crewmate", "clips": deaths, "states": states}
    write_set("CrewmateBody", data)


def chest_set():
    """A chest on the stage: shut, its lid rattling while the impostor searches it ("IsProcessing"), thrown open
    when the search is done ("Done") and left open."""
    clips = {
        "Shut": clip([track("Lid", rotate=keys((0, Z)))], length=1.0),
        "Search": clip([track("Lid", rotate=wave([-7, 0, 0], 0.22, base=[-4, 0, 0])),
                        track("Base", scale=wave([0.03, -0.03, 0.03], 0.22)),
                        track("Lock", scale=wave([0.2, 0.2, 0.2], 0.44, base=[1.1, 1.1, 1.1]))], length=0.44, loop=True),
        "Open": clip([track("Lid", rotate=keys((0, Z), (0.12, [-125, 0, 0], "OutQuad"), (0.3, [-100, 0, 0]),
                                               (0.45, [-110, 0, 0]))),
                      track("Base", scale=keys((0, ONE), (0.08, [1.1, 0.85, 1.1]), (0.25, ONE, "OutQuad")))]),
    }
    states = [state("Open", "Open", on="Done", hold=True, fade=0.05),
              state("Search", "Search", when={"IsProcessing": True}, fade=0.1),
              state("Shut", "Shut", fade=0.2)]
    write_set("Chest", {"description": "A chest: shut, rattling while searched, thrown open when the search is done.",
                        "model": "Chest", "clips": clips, "states": states})


def camera_set():
    """The stage camera's framing per game state, played on the rig's camera with the rig's animator: "Normal" in
    play (the rig's own offset), "TopDown" higher and steeper over the end of a stage and a vote, "ZoomIn" closer to
    the impostor under the main menu. Each glides from the framing before and holds."""
    def framing(move, turn):
        return clip([track(".", move=keys((0, move))), track(".", rotate=keys((0, turn)))], length=1.0)
    clips = {"Normal": framing(Z, Z), "TopDown": framing([0, 8, 8], [18, 0, 0]), "ZoomIn": framing([0, -12, 10], Z)}
    states = [state(name, name, on=name, hold=True, fade=0.8) for name in ("TopDown", "ZoomIn", "Normal")]
    states.append(state("Rest", "Normal", fade=0))
    write_set("CameraRig", {"description": "The stage camera's framing per game state.", "clips": clips,
                            "states": states})


def animations():
    character_set("Impostor", "The impostor: walks and runs by the joystick's share of full speed (\"Speed\" 0 to 1), "
                  "attacks per weapon kind, uses items, vents, jumps, wins and is ejected.", 0.3, 0.9, True)
    character_set("Crewmate", "Crew members and gold keepers: walk by their speed in units per second, work per "
                  "work type, take fright, flee and die.", 1.2, 3.2, False)
    body_set()
    one_state_set("BloodPool", "The stain spreads out under a shot body.", "BloodPool", "Spread",
                  clip([track("Pool", scale=keys((0, [0.15, 1, 0.15]), (1.6, ONE, "OutQuad"))),
                        track("Drop", scale=keys((0, [0.01, 1, 0.01]), (0.5, [0.01, 1, 0.01]), (1.2, ONE))),
                        track("Splash", scale=keys((0, [0.01, 1, 0.01]), (0.2, ONE, "OutQuad")))]))
    one_state_set("Scorch", "A blast mark: the ember fades, the smoke rises, swells and thins.", "Scorch", "Smoke",
                  clip([track("Mark", scale=keys((0, [0.3, 1, 0.3]), (0.2, ONE, "OutQuad"))),
                        track("Ember", scale=keys((0, [1.6, 1, 1.6]), (1.2, [0.01, 1, 0.01]))),
                        track("PuffA", move=keys((0, Z), (2.5, [0.2, 1.6, 0], "OutQuad"))),
                        track("PuffA", scale=keys((0, [0.3, 0.3, 0.3]), (0.6, [1.2, 1.2, 1.2]),
                                                  (2.5, [0.01, 0.01, 0.01], "InQuad"))),
                        track("PuffB", move=keys((0, Z), (3.0, [-0.3, 1.8, -0.1], "OutQuad"))),
                        track("PuffB", scale=keys((0, [0.3, 0.3, 0.3]), (0.8, [1.3, 1.3, 1.3]),
                                                  (3.0, [0.01, 0.01, 0.01], "InQuad"))),
                        track("PuffC", move=keys((0, Z), (2.2, [0.1, 1.4, 0.2], "OutQuad"))),
                        track("PuffC", scale=keys((0, [0.3, 0.3, 0.3]), (0.5, [1.1, 1.1, 1.1]),
                                                  (2.2, [0.01, 0.01, 0.01], "InQuad")))]))
    chest_set()
    camera_set()
    one_state_set("Disguise", "A disguise prop pops into place and sits still, breathing just a little.", "Crate",
                  "Pop", clip([track(".", scale=keys((0, [0.2, 0.2, 0.2]), (0.15, [1.15, 0.85, 1.15], "OutQuad"),
                                                         (0.3, ONE), (2.0, [1.0, 1.02, 1.0]), (4.0, ONE)))],
                              length=4.0))


if __name__ == "__main__":
    crewmate()
    outfits()
    hats()
    weapons_and_marks()
    animations()
