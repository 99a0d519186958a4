#!/usr/bin/env python3
"""Draws the enemies of the four floors and writes what the game loads of them:

    assets/Sprites/Enemies/<name>.png/.json          the atlas: <name>_idle_<i>, _walk_<i>, _windup_<i>,
                                                     _hurt_<i>, _death_<i>, and <name>_shadow
    assets/Sprites/EnemyAnimations/<name>.json       the clips idle, walk, windup, hurt, death
    assets/Sprites/EnemyControllers/<name>.json      the animator: Moving, WindUp, Damage, Alive

16 texels per world unit, lit from the top left, the hero's plum-black ink, every figure facing
right with its feet on the pivot. Deterministic: running it again writes the same bytes.

    python3 tools/art/make_enemies.py [--preview FILE] [--only NAME]
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "enemies"))
sys.path.insert(0, HERE)

from pixelart import Atlas, Canvas  # noqa: E402
import body as B  # noqa: E402
import floor1  # noqa: E402
import floor2  # noqa: E402
import floor3  # noqa: E402
import floor4  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "Sprites")

# Frames a clip has (idle may have 2 or 4, set per enemy) and how it plays.
CLIPS = {
    "idle": {"fps": 3, "loop": True},
    "walk": {"n": 4, "fps": 8, "loop": True},
    "windup": {"n": 3, "fps": 8, "loop": False},  # builds up, then holds the charged frame
    "hurt": {"n": 2, "fps": 10, "loop": False},
    "death": {"n": 4, "fps": 8, "loop": False},
}

# How a fall turns the body, per death frame, and which frame bounces a texel off the ground.
FALL_ANGLES = [16, 52, 90, 90]
FALL_BOUNCE = 2
# A body on the floor is seen from above at a slant: what lies on the ground is drawn shallower.
FALL_SQUASH = [1.0, 0.8, 0.6, 0.6]

ENEMIES = floor1.ENEMIES + floor2.ENEMIES + floor3.ENEMIES + floor4.ENEMIES


def clip_frames(E, state):
    return E.get("idle_n", 2) if state == "idle" else CLIPS[state]["n"]


def draw_frame(E, state, i):
    n = clip_frames(E, state)
    w, h = E["size"]
    cx, gy = w // 2, h - 2
    if state == "death" and E.get("death", "fall") == "fall":
        return fall_frame(E, i, n)
    P = B.Pose(state, i, n)
    P.dead = state == "death" and i > 0
    P.hurt = P.hurt or (state == "death" and i == 0)
    c = Canvas(w, h)
    E["draw"](c, P, cx, gy)
    B.outline(c)
    for (x, y, r, col) in P.glows:
        B.glow(c, x, y, r, col)
    if "fx" in E:
        E["fx"](c, P, cx, gy)
    if state == "hurt":
        # recoil: knocked a texel back, washed pale on the hit, reddened as it recovers
        c = B.shifted(c, -1, 0)
        B.tint(c, (255, 236, 228) if i == 0 else (230, 70, 64), 0.35 if i == 0 else 0.2)
    return c


def fall_frame(E, i, n):
    """The body topples backwards (to the left) and comes to lie flat on its side."""
    w, h = E["size"]
    cx, gy = w // 2, h - 2
    P = B.Pose("death", i, n)
    P.hurt = i == 0
    P.dead = i > 0
    fig = Canvas(w, h)
    E["draw"](fig, P, cx, gy)
    angle = FALL_ANGLES[min(i, len(FALL_ANGLES) - 1)]
    turned = B.squashed(B.rotated(fig, angle, cx, gy + 1), FALL_SQUASH[min(i, len(FALL_SQUASH) - 1)])
    out = Canvas(w, h)
    B.place(out, turned, cx + (0 if angle > 45 else -1), gy, lift=1 if i == FALL_BOUNCE else 0)
    B.outline(out)
    if i == n - 1:
        B.tint(out, (44, 34, 52), 0.22)
    return out


def shadow(E):
    sw, sh = E.get("shadow", (14, 5))
    return B.soft_shadow(sw, sh, alpha=100)


def build(E):
    name = E["name"]
    w, h = E["size"]
    atlas = Atlas(w * 8 + 32)
    feet = (0.5, round(1.0 / h, 4))  # between the feet, as on the hero: the bottom of row gy
    frames = {}
    for state in CLIPS:
        frames[state] = []
        for i in range(clip_frames(E, state)):
            fname = "%s_%s_%d" % (name, state, i)
            atlas.add(fname, draw_frame(E, state, i), feet)
            frames[state].append(fname)
    atlas.add(name + "_shadow", shadow(E), (0.5, 0.5))
    return atlas, frames


def clips_json(E, frames):
    clips = {}
    for state, opts in CLIPS.items():
        fps = E.get("fps", {}).get(state, opts["fps"] if state != "idle" or E.get("idle_n", 2) == 2 else 5)
        clips[state] = {"frames": frames[state], "fps": fps, "loop": opts["loop"]}
    return {"atlas": "Sprites/Enemies/" + E["name"], "clips": clips}


def controller_json(name):
    """Moving walks, WindUp shows the tell while the attack winds up, Damage plays the hurt clip
    once (again on a second hit), Alive false plays the death and holds its last frame; a body
    given back its life (a pooled enemy reused) stands up again."""
    clip = "Sprites/EnemyAnimations/%s:" % name
    return {
        "parameters": {"Moving": "bool", "WindUp": "bool", "Damage": "trigger",
                       "Alive": {"type": "bool", "default": True}},
        "default": "Idle",
        "states": {"Idle": {"clip": clip + "idle"}, "Walk": {"clip": clip + "walk"},
                   "WindUp": {"clip": clip + "windup"}, "Hurt": {"clip": clip + "hurt"},
                   "Death": {"clip": clip + "death"}},
        "transitions": [
            {"from": "any", "to": "Death", "bool": "Alive", "value": False},
            {"from": "Idle", "to": "Hurt", "trigger": "Damage"},
            {"from": "Walk", "to": "Hurt", "trigger": "Damage"},
            {"from": "WindUp", "to": "Hurt", "trigger": "Damage"},
            {"from": "Hurt", "to": "Hurt", "trigger": "Damage"},
            {"from": "Idle", "to": "WindUp", "bool": "WindUp", "value": True},
            {"from": "Walk", "to": "WindUp", "bool": "WindUp", "value": True},
            {"from": "Idle", "to": "Walk", "bool": "Moving", "value": True},
            {"from": "Walk", "to": "Idle", "bool": "Moving", "value": False},
            {"from": "WindUp", "to": "Idle", "bool": "WindUp", "value": False},
            {"from": "Hurt", "to": "Idle", "exit": True},
            {"from": "Death", "to": "Idle", "bool": "Alive", "value": True},
        ],
    }


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main(argv):
    preview = argv[argv.index("--preview") + 1] if "--preview" in argv else None
    only = argv[argv.index("--only") + 1] if "--only" in argv else None
    built = []
    for E in ENEMIES:
        if only and E["name"] != only:
            continue
        name = E["name"]
        atlas, frames = build(E)
        atlas.save(os.path.join(SPRITES, "Enemies", name + ".png"), os.path.join(SPRITES, "Enemies", name + ".json"))
        write_json(os.path.join(SPRITES, "EnemyAnimations", name + ".json"), clips_json(E, frames))
        write_json(os.path.join(SPRITES, "EnemyControllers", name + ".json"), controller_json(name))
        built.append(E)
    if preview:
        import preview_sheet
        preview_sheet.write(preview, built, lambda E, s, i: draw_frame(E, s, i),
                            {s: (lambda E, s=s: clip_frames(E, s)) for s in CLIPS})


if __name__ == "__main__":
    main(sys.argv[1:])
