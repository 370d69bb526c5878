#!/usr/bin/env python3
"""Generates the stage maps Stage_01 .. Stage_20 in assets/stages/ (Stage_00 is drawn by hand).

Each stage is carved from a seeded layout of one of four kinds (a grid of rooms, a ship's spine, a ring round a
central hall, pillared halls), then dressed with the player's start, crewmate starts, schedule points, a vent ring,
chests and, on the gold stages 1 to 4, a gold container with its drop marks. Difficulty grows with the index: larger
maps, more crewmates, longer schedules. The output is committed; run this again only to change the stages:

    tools/make_stages.py            # rewrite assets/stages/Stage_01.map .. Stage_20.map
    tools/make_stages.py --check    # exit 1 if a committed map differs from what the tool makes
"""
import argparse
import pathlib
import random
import sys
from collections import deque

ROOT = pathlib.Path(__file__).resolve().parent.parent
STAGES = ROOT / "assets" / "stages"
WORKS = ["FIX", "TEA", "SETTING", "WATER", "LIGHTING", "CODE"]
GOLD_STAGES = range(1, 5)  # Stage_00 is a gold stage too, drawn by hand

PLACES = [
    None,
    ("the cargo bay", "grid"), ("the observatory", "ring"), ("the long freighter", "spine"),
    ("the mining hall", "halls"), ("the research wing", "grid"), ("the orbital ring", "ring"),
    ("the crew deck", "spine"), ("the hangar", "halls"), ("the medical bay", "grid"),
    ("the greenhouse", "ring"), ("the transport", "spine"), ("the foundry", "halls"),
    ("the archive", "grid"), ("the command ring", "ring"), ("the colony ship", "spine"),
    ("the reactor halls", "halls"), ("the outpost", "grid"), ("the station core", "ring"),
    ("the flagship", "spine"), ("the deep vault", "halls"),
]


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.floor = set()
        self.rooms = []  # (x0, y0, x1, y1) inclusive, where markers go
        self.blocked = set()  # pillars carved back out of rooms

    def inside(self, x, y):
        return 1 <= x <= self.w - 2 and 1 <= y <= self.h - 2

    def carve(self, x0, y0, x1, y1):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                if self.inside(x, y):
                    self.floor.add((x, y))

    def room(self, x0, y0, x1, y1):
        x0, x1 = max(2, x0), min(self.w - 3, x1)
        y0, y1 = max(2, y0), min(self.h - 3, y1)
        self.carve(x0, y0, x1, y1)
        self.rooms.append((x0, y0, x1, y1))
        return (x0, y0, x1, y1)

    def corridor(self, a, b, rng):
        """Two cells wide, L-shaped, between the centres of two rooms."""
        ax, ay = centre(a)
        bx, by = centre(b)
        if rng.random() < 0.5:
            self.carve(ax, ay, bx, ay + 1)
            self.carve(bx, ay, bx + 1, by)
        else:
            self.carve(ax, ay, ax + 1, by)
            self.carve(ax, by, bx, by + 1)

    def pillars(self, r, rng, count):
        x0, y0, x1, y1 = r
        if x1 - x0 < 10 or y1 - y0 < 8:
            return
        for _ in range(count):
            px = rng.randint(x0 + 3, x1 - 4)
            py = rng.randint(y0 + 3, y1 - 4)
            cells = {(px, py), (px + 1, py), (px, py + 1), (px + 1, py + 1)}
            ring = {(x, y) for x in range(px - 2, px + 4) for y in range(py - 2, py + 4)}
            if ring & self.blocked:
                continue  # keep two free cells between pillars
            self.floor -= cells
            self.blocked |= cells


def centre(r):
    return ((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)


def layout_grid(c, rng):
    cols = 3 if c.w < 45 else 4
    rows = 2 if c.h < 30 else 3
    sw, sh = (c.w - 2) // cols, (c.h - 2) // rows
    slots = {}
    for j in range(rows):
        for i in range(cols):
            if rng.random() < 0.15 and len(slots) > 3:
                continue  # an empty slot: the corridors go round it
            rw = rng.randint(max(6, sw // 2), sw - 3)
            rh = rng.randint(max(5, sh // 2), sh - 3)
            x0 = 1 + i * sw + rng.randint(1, max(1, sw - rw - 2))
            y0 = 1 + j * sh + rng.randint(1, max(1, sh - rh - 2))
            slots[(i, j)] = c.room(x0, y0, x0 + rw - 1, y0 + rh - 1)
    keys = sorted(slots)
    linked = {keys[0]}
    edges = []
    for k in keys:
        for d in ((1, 0), (0, 1), (2, 0), (0, 2)):
            n = (k[0] + d[0], k[1] + d[1])
            if n in slots:
                edges.append((k, n))
    rng.shuffle(edges)
    # A spanning tree first so everything connects, then a few loops so chases have ways round.
    changed = True
    while changed:
        changed = False
        for a, b in edges:
            if (a in linked) != (b in linked):
                c.corridor(slots[a], slots[b], rng)
                linked |= {a, b}
                changed = True
    for a, b in edges[: max(1, len(edges) // 4)]:
        c.corridor(slots[a], slots[b], rng)
    assert linked == set(slots), "grid layout left a room unlinked"


def layout_spine(c, rng):
    mid = c.h // 2
    c.carve(3, mid - 1, c.w - 4, mid + 1)  # the spine, three cells wide
    x = 2
    while x < c.w - 10:
        rw = rng.randint(7, 12)
        for up in (True, False):
            if rng.random() < 0.2:
                continue
            rh = rng.randint(4, max(5, mid - 6))
            if up:
                r = c.room(x, mid - 3 - rh, x + rw - 1, mid - 4)
                door = rng.randint(r[0] + 1, r[2] - 2)
                c.carve(door, r[3], door + 1, mid - 1)
            else:
                r = c.room(x, mid + 4, x + rw - 1, mid + 3 + rh)
                door = rng.randint(r[0] + 1, r[2] - 2)
                c.carve(door, mid + 1, door + 1, r[1])
        x += rw + rng.randint(2, 4)
    # Bridge and stern rooms at the ends of the spine.
    c.room(2, mid - 4, 6, mid + 4)
    c.room(c.w - 8, mid - 4, c.w - 3, mid + 4)


def layout_ring(c, rng):
    mx = max(9, c.w // 5)
    x0, y0, x1, y1 = mx, 2, c.w - 1 - mx, c.h - 3
    for (a, b, cc, d) in ((x0, y0, x1, y0 + 1), (x0, y1 - 1, x1, y1), (x0, y0, x0 + 1, y1), (x1 - 1, y0, x1, y1)):
        c.carve(a, b, cc, d)
    hw, hh = max(6, (x1 - x0) // 3), max(5, (y1 - y0) // 3)
    hub = c.room(c.w // 2 - hw // 2, c.h // 2 - hh // 2, c.w // 2 + hw // 2, c.h // 2 + hh // 2)
    cx, cy = centre(hub)
    c.carve(cx, y0, cx + 1, hub[1])  # four spokes from the hub to the ring
    c.carve(cx, hub[3], cx + 1, y1)
    c.carve(x0, cy, hub[0], cy + 1)
    c.carve(hub[2], cy, x1, cy + 1)
    # Rooms in the ring's corners, between the ring and the hub, each with a door onto the ring.
    for left in (True, False):
        for top in (True, False):
            rx0 = x0 + 3 if left else hub[2] + 3
            rx1 = hub[0] - 3 if left else x1 - 3
            ry0 = y0 + 3 if top else hub[3] + 3
            ry1 = hub[1] - 3 if top else y1 - 3
            if rx1 - rx0 < 3 or ry1 - ry0 < 2 or rng.random() < 0.15:
                continue
            r = c.room(rx0, ry0, rx1, ry1)
            door = rng.randint(r[0], r[2] - 1)
            if top:
                c.carve(door, y0, door + 1, r[1])
            else:
                c.carve(door, r[3], door + 1, y1)
    # Wings outside the ring on the left and the right.
    for left in (True, False):
        rh = rng.randint(6, max(6, c.h // 2))
        ry = rng.randint(3, max(3, c.h - rh - 4))
        if left:
            r = c.room(2, ry, x0 - 3, ry + rh - 1)
            c.carve(r[2], ry + 2, x0, ry + 3)
        else:
            r = c.room(x1 + 3, ry, c.w - 3, ry + rh - 1)
            c.carve(x1, ry + 2, r[0], ry + 3)
    # The ring's own corridors count as places to stand too.
    c.rooms.append((x0, y0, x1, y0 + 1))
    c.rooms.append((x0, y1 - 1, x1, y1))


def layout_halls(c, rng):
    halls = []
    n = 2 if c.w < 45 else 3
    sw = (c.w - 4) // n
    for i in range(n):
        rw = rng.randint(sw - 6, sw - 3)
        rh = rng.randint(c.h // 2, c.h - 8)
        x0 = 2 + i * sw + rng.randint(0, 2)
        y0 = rng.randint(2, max(2, c.h - rh - 3))
        r = c.room(x0, y0, x0 + rw - 1, y0 + rh - 1)
        halls.append(r)
    for a, b in zip(halls, halls[1:]):
        c.corridor(a, b, rng)
    # Small side rooms above or below the halls.
    for r in halls:
        if r[1] > 8:
            s = c.room(r[0] + 2, r[1] - 6, r[0] + 8, r[1] - 3)
            c.carve(r[0] + 4, s[3], r[0] + 5, r[1])
        elif r[3] < c.h - 9:
            s = c.room(r[2] - 8, r[3] + 3, r[2] - 2, r[3] + 6)
            c.carve(r[2] - 5, r[3], r[2] - 4, s[1])
    for r in halls:
        c.pillars(r, rng, 4)


LAYOUTS = {"grid": layout_grid, "spine": layout_spine, "ring": layout_ring, "halls": layout_halls}


def interior(c, r):
    """Floor cells of a room with floor all round them (room for a character to stand and work)."""
    cells = []
    for y in range(r[1], r[3] + 1):
        for x in range(r[0], r[2] + 1):
            if all((x + dx, y + dy) in c.floor for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                cells.append((x, y))
    return cells


def reachable(c, start):
    seen = {start}
    todo = deque([start])
    while todo:
        x, y = todo.popleft()
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n in c.floor and n not in seen:
                seen.add(n)
                todo.append(n)
    return seen


def make_stage(index):
    """The map text; a layout whose drawn size falls outside 30x20 .. 60x40 cells is drawn again."""
    for attempt in range(50):
        text = draw_stage(index, random.Random(f"crewfall-stage-{index}-{attempt}"))
        if text:
            return text
    raise SystemExit(f"Stage_{index:02d}: no layout of the right size in 50 attempts")


def draw_stage(index, rng):
    name, kind = PLACES[index]
    t = (index - 1) / 19  # 0 .. 1 along the game
    # Layouts leave a margin inside their canvas, so the canvas is a little larger than the drawn stage.
    width = round(36 + 24 * t) + rng.randint(0, 3)
    height = round(25 + 15 * t) + rng.randint(0, 2)
    c = Canvas(width, height)
    LAYOUTS[kind](c, rng)

    # Keep only what the first room reaches (a pillar or a clipped room may cut a corner off).
    rooms = [r for r in c.rooms if interior(c, r)]
    start = rng.choice(interior(c, rooms[0]))
    c.floor = reachable(c, start)
    rooms = [r for r in rooms if interior(c, r)]

    marks = {}
    used = set()

    def pick(room, label):
        cells = [p for p in interior(c, room) if p not in used and not any(
            (p[0] + dx, p[1] + dy) in used for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
        if not cells:
            return None
        p = rng.choice(cells)
        used.add(p)
        marks[p] = label
        return p

    order = rooms[:]
    rng.shuffle(order)
    turn = [0]
    everywhere = (1, 1, c.w - 2, c.h - 2)

    def place(label):
        """In the next room of the round that has space, else anywhere on the floor."""
        for _ in range(len(order)):
            room = order[turn[0] % len(order)]
            turn[0] += 1
            if pick(room, label) is not None:
                return
        assert pick(everywhere, label) is not None, f"Stage_{index:02d}: no room left for '{label}'"

    used.add(start)
    marks[start] = "0"
    crew = 3 + round(5 * t)  # crewmates, one per schedule list
    spawns = min(9, 2 + crew // 2)
    for k in range(1, spawns + 1):
        place(str(k))

    works = 5 + round(9 * t)
    waits = 1 + round(2 * t)
    letters = "abcdefghijklmnopqrstuvwxyz"
    points = []
    for k in range(works + waits):
        letter = letters[k]
        place(letter)
        if k < works:
            work = WORKS[(index + k) % len(WORKS)]
            points.append((letter, f"WORK {work} {rng.randint(3, 6)}"))
        else:
            points.append((letter, f"WAIT {rng.randint(1, 3)}"))

    vent_rooms = order[: 2 + index % 3]  # rings of two to four vents, each in its own room
    for r in vent_rooms:
        if pick(r, "V") is None:
            place("V")
    chests = 1 + (index % 2)
    for _ in range(chests):
        place("C")
    if index in GOLD_STAGES:
        gold_room = max(rooms, key=lambda r: len(interior(c, r)))
        pick(gold_room, "G")
        for _ in range(4 + index % 3):
            pick(gold_room, "$")

    # Schedules: each crewmate walks a few points; work lengthens along the game.
    work_letters = [p[0] for p in points if p[1].startswith("WORK")]
    wait_letters = [p[0] for p in points if p[1].startswith("WAIT")]
    length = 3 + round(3 * t)
    lists = []
    for k in range(crew):
        if k == crew - 1 and index % 4 == 3:
            lists.append(f"random {length}")
            continue
        visit = rng.sample(work_letters, min(length - 1, len(work_letters)))
        visit.insert(rng.randint(1, len(visit)), rng.choice(wait_letters))
        lists.append(" ".join(visit))

    lines = [
        f"// Stage_{index:02d}: {name}. Made by tools/make_stages.py ({kind} layout); edit the tool, not this file.",
        f"id: Stage_{index:02d}",
        "cell: 1.5",
        f"wallHeight: {2.5 if kind != 'halls' else 3}",
    ]
    if index in GOLD_STAGES:
        lines += ["goldInterval: 2", "goldHeight: 2"]
    lines.append("")
    lines += [f"point {letter}: {what}" for letter, what in points]
    lines.append("")
    lines += [f"list: {entry}" for entry in lists]
    lines += ["", "grid:"]
    rows = []
    for y in range(c.h):
        row = []
        for x in range(c.w):
            p = (x, y)
            if p in c.floor:
                row.append(marks.get(p, "."))
            elif any((x + dx, y + dy) in c.floor for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                row.append("#")
            else:
                row.append(" ")
        rows.append("".join(row).rstrip())
    # Trim the empty margin so the stage's origin sits at the centre of what is drawn.
    while not rows[0]:
        rows.pop(0)
    while not rows[-1]:
        rows.pop()
    indent = min(len(r) - len(r.lstrip()) for r in rows if r)
    rows = [r[indent:] for r in rows]
    size = (max(len(r) for r in rows), len(rows))
    if not (30 <= size[0] <= 60 and 20 <= size[1] <= 40):
        return None
    lines += rows
    text = "\n".join(lines) + "\n"

    # Every marker must be reachable from the start along rows and columns.
    reach = reachable(c, start)
    missing = [m for p, m in marks.items() if p not in reach]
    assert not missing, f"Stage_{index:02d}: unreachable markers {missing}"
    return text


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only compare with the committed maps")
    args = ap.parse_args()
    stale = []
    for index in range(1, 21):
        text = make_stage(index)
        path = STAGES / f"Stage_{index:02d}.map"
        if args.check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.write_text(text)
    if stale:
        print("stale maps:", ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
