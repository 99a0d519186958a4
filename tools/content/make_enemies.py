#!/usr/bin/env python3
"""Writes the 22 enemies of the four floors from the roster table tools/content/enemy_roster.json:

- assets/Enemy/<name>.json          the enemy template the room builder clones ("Enemy/" + name):
                                    body, health, bar, aim marker, touch damage, weapon handling,
                                    attack phase, weapon rotation, speech, sleeping, path agent and
                                    its behaviour tree
- assets/EnemyWeapons/<id>.json     each enemy weapon: a pooled projectile weapon with its aim, its
                                    wind-up flash (MyWeaponWarning) and its MyEnemyWeapon figures
- assets/Projectiles/<shot>.json    the enemy shots the table adds (EnemyOrb, EnemyOrbBig and
                                    EnemyNeedle come from make_weapons.py and are reused)
- assets/Behaviors/<name>.xml       one behaviour tree per enemy kind (BehaviorTree.CPP v4 XML)
- tools/content/enemy_figures.json  what was written, in numbers, for the content tests

Deterministic: the same table writes the same files. Run from anywhere:
    python3 tools/content/make_enemies.py
A row that breaks a rule (an unknown shot, weapon or art, a figure out of range, a pool too small
for the shots a weapon has in flight) stops the script naming the row and the reason.
"""
import json
import math
import os
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_weapons  # noqa: E402  (the shots are built the way the player's are)

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
TABLE = os.path.join(HERE, "enemy_roster.json")
FIGURES = os.path.join(HERE, "enemy_figures.json")

PIXELS_PER_UNIT = 16
# Ordinary enemies are drawn 16-24 texels tall and shown a quarter larger, like the hero;
# bosses are drawn at their full size.
ENEMY_SCALE = 1.25
BOSS_SCALE = 1.0
# Heights (units) used when the enemy's sheet is not there yet.
FALLBACK_HEIGHT = {False: 1.4, True: 3.0}
# Beyond this distance an enemy sleeps (its tree, agent and animator off).
FAR_DISTANCE = 25
# An enemy with several weapons rotates them at most this often (seconds).
BOSS_WEAPON_CHANGE = 5
# An enemy with one weapon takes it at its first tick and keeps it: re-taking the same weapon
# would replace it, and the shots it has in flight with it.
KEEP_THE_WEAPON = 900
# The three phase times a hell run halves; a weapon must keep a wind-up a player can see.
MIN_WIND_UP = 0.5
SHOTS_REUSED = ("EnemyOrb", "EnemyOrbBig", "EnemyNeedle")

KINDS = [f"M_{f}_{k}" for f in (1, 2, 3) for k in ("1", "2", "3", "4", "5", "6_Boss")] + \
        ["M_4_1", "M_4_2", "M_4_3", "M_4_6_Boss"]


def fail(where, why):
    sys.exit(f"make_enemies.py: {where}: {why}")


def load(rel):
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        return json.load(f)


def write_text(rel, text):
    path = os.path.join(ASSETS, rel) if not os.path.isabs(rel) else rel
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_json(rel, data):
    write_text(rel, json.dumps(data, ensure_ascii=False, indent=1) + "\n")


# ---------------------------------------------------------------------------------------------
# Shots

def shot_rows(table, sprites):
    """The enemy shots by template name, each with its derived figures (flight, lifetime)."""
    out = {}
    for name, row in table["shots"].items():
        if row.get("reuse"):
            if name not in make_weapons.ENEMY_SHOTS:
                fail(name, "is marked for reuse but make_weapons.py has no such enemy shot")
            row = dict(make_weapons.ENEMY_SHOTS[name])
            row["reused"] = True
        else:
            row = dict(row)
            row["reused"] = False
        row.setdefault("burst", 0)
        row.setdefault("n", 1)
        row.setdefault("cd", 0.5)
        make_weapons.derive(name, row)
        if row["art"] not in sprites:
            fail(name, f"shot art \"{row['art']}\" is not in Sprites/Projectiles")
        if row["dmg"] <= 0:
            fail(name, "a shot must do damage")
        out[name] = row
    return out


# ---------------------------------------------------------------------------------------------
# Weapons

FIGURE_FIELDS = [  # roster key, MyEnemyWeapon field (declaration order)
    ("chase", "chaseDistance"), ("astar", "useAStar"), ("see", "attackWhenSeeTarget"),
    ("shots", "shootTimesContinue"), ("before", "beforeUseTime"), ("after", "afterUseTime"),
    ("cool", "coolDownTime"), ("mBefore", "beforeUseTimeSpeedMultiplier"),
    ("mUse", "attackTimeSpeedMultiplier"), ("mAfter", "afterUseTimeSpeedMultiplier"),
    ("mCool", "coolDownTimeSpeedMultiplier"), ("aimStop", "beforeUseAimStop"),
]


def cycle_seconds(w, hell=False):
    k = 0.5 if hell else 1.0
    return (w["before"] + w["after"] + w["cool"]) * k + w["tbu"] * (w["shots"] - 1)


def pool_size(w, shot):
    """Shots in flight at most: every shot of the bursts fired within a shot's lifetime, at the
    hell pace, plus one use of margin."""
    per_cycle = w["n"] * w["shots"]
    cycles_alive = math.ceil(shot["lifeTime"] / max(0.1, cycle_seconds(w, hell=True))) + 1
    return per_cycle * cycles_alive + w["n"]


def check_weapon(wid, w, shots):
    for key, _ in FIGURE_FIELDS:
        if key not in w:
            fail(wid, f"misses the figure \"{key}\"")
    if w["shot"] not in shots:
        fail(wid, f"fires \"{w['shot']}\", which is no shot of the table")
    if w["spread"] == "ring":
        # A ring: n shots evenly round the whole turn, one of them straight at the aim (n odd).
        if w["n"] < 3 or w["n"] % 2 == 0:
            fail(wid, "a ring has an odd number of shots (three or more), so one flies at the aim")
        w["spread"] = round(360.0 * (w["n"] - 1) / w["n"], 4)
    if w["n"] < 1 or w["shots"] < 1:
        fail(wid, "at least one shot a use and one use a burst (an endless burst never ends its phase)")
    if not 0 <= w["spread"] < 360:
        fail(wid, "the spread is in degrees, below a full turn")
    if w["before"] < MIN_WIND_UP:
        fail(wid, f"a wind-up under {MIN_WIND_UP} s cannot be seen coming")
    for key in ("after", "cool", "tbu"):
        if w[key] <= 0:
            fail(wid, f"\"{key}\" must be above 0")
    for key in ("mBefore", "mUse", "mAfter", "mCool"):
        if not 0 <= w[key] <= 2:
            fail(wid, f"the walk-speed multiplier \"{key}\" lies outside 0..2")
    if not 3 <= w["chase"] <= 20:
        fail(wid, "the chase distance lies outside 3..20 units")


def weapon_template(wid, w, boss):
    figures = {field: w[key] for key, field in FIGURE_FIELDS}
    sound = "Audio/ShotBoss" if boss else "Audio/EnemyShot"
    # The enemies' pictures hold their weapons already: what the weapon shows is a soft spark
    # held out in front where the aim turns it, where its shots come from; the wind-up flash
    # lights it up, towards whoever it is aimed at.
    picture = {"type": "SpriteRenderer", "sprite": "Sprites/Projectiles:enemy_charge", "color": "#FFFFFFB4",
               "sortingLayerName": "Default", "sortingOrder": 6, "material": "Sprites/Flash"}
    gfx = {"name": "GFX", "position": [0.55 if boss else 0.45, 0], "components": [picture]}
    k = 1.6 if boss else 1.25
    model = {"name": "Model", "scale": [k, k], "children": [gfx]}
    return {
        "name": wid,
        "components": [
            {"type": "MyProjectileWeapon", "projectile": "Projectiles/" + w["shot"], "poolSize": w["pool"],
             "projectilesPerShot": w["n"], "spread": w["spread"], "randomSpread": bool(w.get("rnd", False)),
             # The tree paces the shots: a burst's shots are this far apart, its phases the rest.
             "timeBetweenUses": w["tbu"], "CoolDownTime": w["tbu"], "weaponUseSfx": sound,
             "projectileSpawnOffset": [0, 0]},
            {"type": "WeaponAim", "model": "Model", "flipWhenAimingLeft": True},
            {"type": "MyWeaponWarning"},
            dict({"type": "MyEnemyWeapon"}, **figures),
        ],
        "children": [model],
    }


# ---------------------------------------------------------------------------------------------
# Enemy templates

def sheet_height(name, boss):
    """The enemy's height in units: from its feet (the picture's pivot) to the top of the idle
    picture's opaque texels, times its scale; a fallback while the art is not there."""
    scale = BOSS_SCALE if boss else ENEMY_SCALE
    base = os.path.join(ASSETS, "Sprites", "Enemies", name)
    if os.path.exists(base + ".json") and os.path.exists(base + ".png"):
        with open(base + ".json", encoding="utf-8") as f:
            frame = json.load(f).get("frames", {}).get(f"{name}_idle_0")
        if frame:
            sys.path.insert(0, os.path.join(ROOT, "tools", "art", "world"))
            from kit import read_png
            x0, y0, w, h = frame["rect"]
            img = read_png(base + ".png")
            rows = [y for y in range(h) if any(img.get(x0 + x, y0 + y)[3] > 0 for x in range(w))]
            if rows:
                above_pivot = (h - rows[0]) - frame.get("pivot", [0.5, 0.5])[1] * h
                return round(above_pivot / PIXELS_PER_UNIT * scale, 3), True
    return FALLBACK_HEIGHT[boss], False


PATROL = [([1.5, 0], 0.8), ([0, 1.5], 0.5), ([-1.5, 0], 0.8), ([0, -1.5], 0.5)]


def enemy_template(name, e, weapons):
    boss = name.endswith("_Boss")
    height, _ = sheet_height(name, boss)
    scale = BOSS_SCALE if boss else ENEMY_SCALE
    r = e["radius"]
    # The picture's pivot is at the feet: the body's circle stands on them.
    body_centre = [0, round(r, 3)]
    hand = [0, round(height * 0.45, 3)]
    bar_y = round(height + 0.2, 3)
    tree = e["tree"]
    components = [
        # A dynamic body like the player's: enemies and the player shove each other and the
        # walls stop both, so no enemy can pin the player against a wall (a kinematic body would
        # push it with endless force); a boss is too heavy to be shoved far.
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "fixedRotation": True, "linearDrag": 0,
         "mass": 8 if boss else 1},
        {"type": "CircleCollider2D", "radius": r, "offset": body_centre},
        {"type": "SortingGroup", "sortingLayerName": "Default"},
        {"type": "TopDownController2D"},
        {"type": "Character", "characterType": "AI"},
        {"type": "CharacterMovement", "walkSpeed": e["walk"]},
        {"type": "CharacterOrientation2D", "model": "GFX"},
        {"type": "CharacterHandleWeapon", "weaponAttachment": "WeaponAttachment", "shootOnButton": False,
         "initialWeapon": "EnemyWeapons/" + e["weapons"][0]},
        {"type": "MyHealth", "initialHealth": e["health"], "maximumHealth": e["health"],
         "currentHealth": e["health"], "model": "GFX", "disableCollisionsOnDeath": True},
        {"type": "CharacterSkillState", "IsBoss": boss, "frozenFX": "Effects/IceBlock",
         "frozenAudioClip": "Audio/Freeze"},
        {"type": "HurtLightSelf"},
        {"type": "MyHealthBar", "healthBarType": "Drawn", "healthBarOffset": [0, bar_y],
         "size": [1.6 if boss else 0.8, 0.14 if boss else 0.1], "foregroundColor": "#DC2828",
         "normalColor": "#DC2828", "tagetColor": "#FFD23C", "ArrowCanvas": "Arrow", "sortingOrder": 100},
        {"type": "TargetArrow", "ArrowCanvas": "Arrow"},
        {"type": "MyCharacterAttackState"},
        {"type": "MyEnemyWeaponChange", "weapons": ["EnemyWeapons/" + w for w in e["weapons"]],
         "minTimeToChangeWeapon": BOSS_WEAPON_CHANGE if len(e["weapons"]) > 1 else KEEP_THE_WEAPON},
        {"type": "MyCharacterDialog", "dialogCanvasBlueprint": "UI/DialogCanvas"},
        {"type": "AStarAgent", "obstacleLayers": ["Obstacles"]},
    ]
    if tree["idle"] == "patrol":
        # A small loop round where it was placed, with a pause at each corner.
        components.append({"type": "PatrolPath", "points": [{"position": p, "delay": d} for p, d in PATROL],
                           "cycleOption": "Loop", "goalDistance": 0.3})
    if boss:
        # Its death clears the floor: the comment barrage, the floor's achievements, a cheer.
        components.append({"type": "MyEnemyDeathBullet", "欢呼声": "Audio/Cheer"})
    components += [
        {"type": "BehaviorTree", "behavior": "Behaviors/" + name},
        # Asleep while the player is far: no tree, no path, no animation; the body settles on
        # the ground layer after death.
        {"type": "EnemyState", "farDistance": FAR_DISTANCE, "sortingGroup": ".",
         "behavioursToDisable": ["BehaviorTree", "AStarAgent", "SortingGroup"], "goToDeactive": [],
         "myHealth": "."},
    ]
    children = [
        {"name": "GFX", "scale": [scale, scale], "components": [
            {"type": "SpriteRenderer", "sprite": f"Sprites/Enemies/{name}:{name}_idle_0",
             "sortingLayerName": "Default", "sortingOrder": 0, "material": "Sprites/Flash"},
            {"type": "Animator", "controller": "Sprites/EnemyControllers/" + name}]},
        {"name": "Arrow", "active": False, "position": [0, round(bar_y + 0.35, 3)], "components": [
            {"type": "SpriteRenderer", "sprite": "UI/Widgets:target_arrow", "sortingLayerName": "Foreground",
             "sortingOrder": 50}]},
        # The body hurts on touch; on its own layer so shots pass it by.
        {"name": "Touch", "tag": "Enemy", "layer": "Hazard", "position": body_centre, "components": [
            {"type": "CircleCollider2D", "radius": round(r + 0.1, 3), "isTrigger": True},
            {"type": "MyDamageOnTouch", "targetLayers": ["Player"], "damageCaused": e["touch"],
             "invincibilityDuration": 0.6, "distance": 0}]},
        {"name": "WeaponAttachment", "position": hand},
        # The speech bubble, over the head.
        {"template": "UI/DialogCanvas", "name": "DialogCanvas", "position": [0, round(height + 0.15, 3)]},
    ]
    return {"name": name, "tag": "Enemy", "layer": "Enemies", "components": components, "children": children}


# ---------------------------------------------------------------------------------------------
# Behaviour trees

class Xml:
    """A small writer of indented XML elements."""

    def __init__(self):
        self.lines = []
        self.depth = 0

    def _attrs(self, attrs):
        return "".join(f" {k}={quoteattr(str(v))}" for k, v in attrs.items())

    def leaf(self, tag, **attrs):
        self.lines.append("  " * self.depth + f"<{tag}{self._attrs(attrs)}/>")

    def comment(self, text):
        self.lines.append("  " * self.depth + f"<!-- {text} -->")

    def open(self, tag, **attrs):
        self.lines.append("  " * self.depth + f"<{tag}{self._attrs(attrs)}>")
        self.depth += 1
        return _Closer(self, tag)


class _Closer:
    def __init__(self, xml, tag):
        self.xml, self.tag = xml, tag

    def __enter__(self):
        return self.xml

    def __exit__(self, *exc):
        self.xml.depth -= 1
        self.xml.lines.append("  " * self.xml.depth + f"</{self.tag}>")


def num(v):
    return f"{v:g}"


def phase(x, state, multiplier, wait=None, extra=()):
    """One phase of the attack cycle: the phase set, the walk speed eased to the phase's
    multiplier, the extra tasks of the phase, and the wait that ends it (last, so the others have
    started when a zero wait succeeds at once)."""
    with x.open("Parallel", success_count="1"):
        if state:
            x.leaf("MyActionAttackState", state=state)
        if multiplier is not None:
            x.leaf("MyActionWalkSpeed", speedMultiplier=multiplier)
        for tag, attrs in extra:
            if tag == "raw":
                attrs(x)
            else:
                x.leaf(tag, **attrs)
        if wait:
            x.leaf("Wait", seconds=wait)


def hold_fire_until_line(x):
    with x.open("RetryUntilSuccessful", num_attempts="-1"):
        x.leaf("MyCanShootReachTarget")


def attack_cycle(x, tree_id, kind, frenzy_walk=None):
    """The attack cycle: weapon settings, hold fire until the line is clear (Ready), wind-up
    (BeforeUse) with frozen aim and the warning flash, the burst (Use), recovery (AfterUse) and
    cooldown (CoolDown)."""
    with x.open("BehaviorTree", ID=tree_id):
        with x.open("Sequence"):
            x.leaf("MyActionWeaponSetting")
            if kind == "hitandrun":
                # Closes in while it waits for a line, strikes from a standstill, runs while it cools.
                phase(x, "Ready", "1", extra=[("raw", lambda x: chase_block(x)), ("raw", hold_fire_until_line)])
            else:
                phase(x, "Ready", "1" if not frenzy_walk else num(frenzy_walk), extra=[("raw", hold_fire_until_line)])
            if kind == "planted":
                # Plants itself for the wind-up: speed 0, restored when the wind-up ends.
                phase(x, None, None, "{BeforeUseTime}",
                      extra=[("MyActionBeforeUse", {}), ("MyActionPauseAim", {}), ("MyActionWeaponColor", {})])
            else:
                phase(x, "BeforeUse", "{BeforeUseTimeSpeedMultiplier}", "{BeforeUseTime}",
                      extra=[("MyActionPauseAim", {}), ("MyActionWeaponColor", {})])
            if frenzy_walk:
                def two_bursts(x):
                    with x.open("Repeat", num_cycles="2"):
                        x.leaf("MyShoot2D")
                phase(x, "Use", "{AttackTimeSpeedMultiplier}", extra=[("raw", two_bursts)])
                phase(x, "CoolDown", num(frenzy_walk), "{CoolDownTime}")
            else:
                phase(x, "Use", "{AttackTimeSpeedMultiplier}", extra=[("MyShoot2D", {})])
                phase(x, "AfterUse", "{AfterUseTimeSpeedMultiplier}", "{AfterUseTime}")
                if kind == "hitandrun":
                    def run_off(x):
                        with x.open("Fallback"):
                            x.leaf("MyMoveTowardsTargetAStar2D", escape="true")
                            x.leaf("MyDoNothing", returnSuccess="false")
                    phase(x, "CoolDown", "{CoolDownTimeSpeedMultiplier}", "{CoolDownTime}",
                          extra=[("raw", run_off)])
                else:
                    phase(x, "CoolDown", "{CoolDownTimeSpeedMultiplier}", "{CoolDownTime}")


def chase_block(x):
    """Chase along tile paths while the weapon asks for it and a path exists, else straight."""
    with x.open("ReactiveFallback"):
        with x.open("ReactiveSequence"):
            x.leaf("MyConditionalUseAstar")
            x.leaf("MyCanReachTarget")
            x.leaf("MyMoveTowardsTargetAStar2D")
        x.leaf("MyMoveTowardsTarget2D", MinimumDistance="1")


def subtree_wander(x):
    """Walks to random cells of the room; when not fighting it points its weapon where it walks
    (in a fight the fight's aim holds the weapon)."""
    with x.open("BehaviorTree", ID="Wander"):
        with x.open("Parallel", success_count="-1"):
            x.leaf("MyActionRandomMove")
            with x.open("ReactiveFallback"):
                with x.open("ReactiveSequence"):
                    x.leaf("MyCharacterStateIsAttack", AttackState="{AttackState}")
                    x.leaf("MyDoNothing", returnSuccess="false")
                x.leaf("MyAimDirection2D")


def subtree_chase(x):
    with x.open("BehaviorTree", ID="Chase"):
        chase_block(x)


def movement(x, move, near=None, far=None):
    """The fight's footwork."""
    if move == "melee":
        # Runs into the player: straight when close, along paths (or straight) from afar.
        with x.open("ReactiveFallback"):
            with x.open("ReactiveSequence"):
                x.leaf("MyDetectPlayer", checkDistance="2")
                x.leaf("MyMoveTowardsTarget2D", MinimumDistance="0.2")
            x.leaf("SubTree", ID="Chase", _autoremap="true")
    elif move == "chase":
        with x.open("ReactiveFallback"):
            with x.open("ReactiveSequence"):
                x.leaf("MyDetectPlayer", checkDistance="3")
                x.leaf("SubTree", ID="Wander", AttackState="true", _autoremap="true")
            x.leaf("SubTree", ID="Chase", _autoremap="true")
    elif move == "kite":
        with x.open("ReactiveFallback"):
            x.comment(f"too close (under {num(near)}): back away along a path")
            with x.open("ReactiveSequence"):
                x.leaf("MyDetectPlayer", checkDistance=num(near))
                x.leaf("MyMoveTowardsTargetAStar2D", escape="true")
            x.comment("the weapon needs a clear line and has none: go round")
            with x.open("ReactiveSequence"):
                x.leaf("MyConditionAttackWhenSeeTarget")
                with x.open("Inverter"):
                    x.leaf("MyCanShootReachTarget")
                x.leaf("SubTree", ID="Chase", _autoremap="true")
            x.comment(f"too far (over {num(far)}): close in")
            with x.open("ReactiveSequence"):
                with x.open("Inverter"):
                    x.leaf("MyDetectPlayer", checkDistance=num(far))
                x.leaf("SubTree", ID="Chase", _autoremap="true")
            x.comment("in range: keep moving")
            x.leaf("SubTree", ID="Wander", AttackState="true", _autoremap="true")
    elif move == "stand":
        x.leaf("MyDoNothing", returnSuccess="false")
    elif move != "none":
        fail("tree", f"unknown footwork \"{move}\"")


def sensing(x, tree):
    """The conditions under which the enemy fights; they are checked again every tick."""
    sense = tree["sense"]
    if sense == "detect":
        x.leaf("MyPlayerIsAlive")
        x.leaf("MyDetectPlayer")
    elif sense == "sight":
        # Fights what it sees (a wide body sees only through gaps it fits through), or, once hurt,
        # whoever is within its weapon's chase distance.
        with x.open("Fallback"):
            x.leaf("MyDetectTargetRadius2D", Radius=num(tree["sight"]), TargetLayer="Player",
                   ObstacleDetection="true", UseBoxCastDetect="true" if tree.get("box") else "false",
                   ObstacleMask="Obstacles")
            with x.open("Sequence"):
                with x.open("Inverter"):
                    x.leaf("MyHealthFull")
                x.leaf("MyDetectPlayer")
    elif sense == "dormant":
        # Sleeps until hurt or stepped near.
        x.leaf("MyPlayerIsAlive")
        with x.open("Fallback"):
            x.leaf("MyDetectPlayer", checkDistance=num(tree["wake"]))
            with x.open("Sequence"):
                with x.open("Inverter"):
                    x.leaf("MyHealthFull")
                x.leaf("MyDetectPlayer")
    else:
        fail("tree", f"unknown sense \"{sense}\"")
    x.leaf("MyTargetIsAlive")


def fight(x, tree, cycle_id, move, guard=None, announce=False):
    with x.open("ReactiveSequence"):
        if guard:
            guard(x)
        sensing(x, tree)
        with x.open("Parallel", success_count="-1"):
            if announce:
                # Its battle cry as the frenzy starts (a hurt line may still be showing).
                x.leaf("MyActionShowDialog", dialogType="Attack")
            movement(x, move, tree.get("near"), tree.get("far"))
            x.leaf("MyAimTarget")
            with x.open("Repeat", num_cycles="-1"):
                x.leaf("SubTree", ID=cycle_id, _autoremap="true")


def idle(x, kind):
    if kind == "wander":
        with x.open("Parallel", success_count="-1"):
            x.leaf("MyActionWalkSpeed", speedMultiplier="0.6")
            x.leaf("SubTree", ID="Wander", AttackState="false", _autoremap="true")
    elif kind == "patrol":
        with x.open("Parallel", success_count="-1"):
            x.leaf("MyActionWalkSpeed", speedMultiplier="0.7")
            x.leaf("MyMovePatrol2D")
            x.leaf("MyAimDirection2D")
    elif kind == "guard":
        x.leaf("MyDoNothing", returnSuccess="false")
    elif kind == "home":
        # Gone back into the shadows where it first stood, to wait there.
        with x.open("Sequence"):
            x.leaf("MyMoveToOriginPosition")
            x.leaf("MyDoNothing", returnSuccess="false")
    else:
        fail("tree", f"unknown idle \"{kind}\"")


def behaviour_tree(name, e):
    tree = e["tree"]
    x = Xml()
    x.lines.append('<?xml version="1.0" encoding="UTF-8"?>')
    x.comment(f"{name}: {e['what']}. Written by tools/content/make_enemies.py from enemy_roster.json.")
    with x.open("root", BTCPP_format="4", main_tree_to_execute=name):
        with x.open("BehaviorTree", ID=name):
            with x.open("Sequence"):
                x.comment("the figures of the weapon in hand, before anything reads them")
                x.leaf("MyActionWeaponSetting")
                with x.open("ReactiveFallback"):
                    x.comment("frozen: stand")
                    with x.open("ReactiveSequence"):
                        x.leaf("MyCharacterStateIsFrozen")
                        x.leaf("MyDoNothing", returnSuccess="false")
                    if "flee" in tree:
                        x.comment(f"badly hurt (under {tree['flee']}) and the player near: run")
                        with x.open("ReactiveSequence"):
                            x.leaf("MyHealthCheck", check="less", health=str(tree["flee"]))
                            x.leaf("MyDetectPlayer", checkDistance="5")
                            with x.open("Parallel", success_count="-1"):
                                x.leaf("MyActionShowDialog", dialogType="HardHurt")
                                x.leaf("MyActionWalkSpeed", speedMultiplier="1.3")
                                x.leaf("MyAimDirection2D")
                                x.leaf("MyMoveTowardsTargetAStar2D", escape="true")
                    if "phase2" in tree:
                        p2 = tree["phase2"]
                        x.comment(f"second phase, under {p2['below']} health: frenzy")
                        fight(x, tree, "Frenzy", p2["move"],
                              guard=lambda x: x.leaf("MyHealthCheck", check="less", health=str(p2["below"])),
                              announce=True)
                    x.comment("the fight")
                    fight(x, tree, "AttackCycle", tree["move"])
                    x.comment("nobody to fight")
                    idle(x, tree["idle"])
        attack_cycle(x, "AttackCycle", tree["cycle"])
        if "phase2" in tree:
            attack_cycle(x, "Frenzy", tree["cycle"], frenzy_walk=tree["phase2"]["walk"])
        # Only the shared pieces this kind uses (none of them uses another).
        text = "\n".join(x.lines)
        if 'SubTree ID="Chase"' in text:
            subtree_chase(x)
        if 'SubTree ID="Wander"' in text:
            subtree_wander(x)
    return "\n".join(x.lines) + "\n"


# The tasks a tree file may name: the game's own (registered by the enemy task folders) and the
# runtime's built-ins.
GAME_TASKS = {
    "MyActionAttackState", "MyActionBeforeUse", "MyActionWeaponSetting",
    "MyMovePatrol2D", "MyActionRandomMove", "MyMoveTowardsTarget2D", "MyMoveTowardsTargetAStar2D",
    "MyMoveToOriginPosition", "MyActionWalkSpeed", "MyDoNothing",
    "MyDetectTargetRadius2D", "MyDetectPlayer", "MyCanReachTarget", "MyCanShootReachTarget",
    "MyCharacterStateIsAttack", "MyCharacterStateIsFrozen", "MyConditionAttackWhenSeeTarget",
    "MyConditionalUseAstar", "MyHealthCheck", "MyHealthFull", "MyPlayerIsAlive", "MyTargetIsAlive",
    "MyAimDirection2D", "MyAimTarget", "MyShoot2D", "MyActionPauseAim", "MyActionWeaponColor",
    "MyActionShowDialog",
}


def used_tasks(xml_text):
    import re
    return {t for t in re.findall(r"<(My\w+)", xml_text)}


# ---------------------------------------------------------------------------------------------

def main():
    with open(TABLE, encoding="utf-8") as f:
        table = json.load(f)
    sprites = set(load("Sprites/Projectiles.json")["frames"])
    dialog_ids = {r["EnemyID"] for r in load("Json/EnemyDialogData.json")["list"]}

    enemies = table["enemies"]
    if sorted(enemies) != sorted(KINDS):
        fail("enemies", f"the roster must hold exactly {', '.join(KINDS)}")
    shots = shot_rows(table, sprites)
    weapons = table["weapons"]
    users = {}
    for name, e in enemies.items():
        if name not in dialog_ids:
            fail(name, "has no record in Json/EnemyDialogData.json")
        if not e["weapons"]:
            fail(name, "holds no weapon")
        boss = name.endswith("_Boss")
        if boss and len(e["weapons"]) < 2:
            fail(name, "a boss rotates at least two weapons")
        if boss != ("phase2" in e["tree"]):
            fail(name, "bosses, and only bosses, have a second phase")
        if "phase2" in e["tree"] and not 0 < e["tree"]["phase2"]["below"] < e["health"]:
            fail(name, "the second phase starts below the full health")
        for wid in e["weapons"]:
            if wid not in weapons:
                fail(name, f"holds \"{wid}\", which is no weapon of the table")
            users.setdefault(wid, []).append(name)
    for wid, w in weapons.items():
        if wid not in users:
            fail(wid, "is held by no enemy")
        check_weapon(wid, w, shots)
        # Its shots reach the player from where its holders fight: a kiter from the distance it
        # keeps, anyone else from where it sees the player first (a charger fires as it comes).
        for name in users[wid]:
            tree = enemies[name]["tree"]
            if tree["move"] == "melee":
                continue
            fights_from = tree["far"] if tree["move"] == "kite" else min(w["chase"], tree.get("sight", w["chase"])) - 2
            if shots[w["shot"]]["range"] < fights_from:
                fail(wid, f"its shots fly {shots[w['shot']]['range']} units, but {name} fights from {fights_from}")
    for name, row in shots.items():
        if not any(w["shot"] == name for w in weapons.values()):
            fail(name, "is fired by no weapon")
    for w in weapons.values():
        w["pool"] = pool_size(w, shots[w["shot"]])

    for name, row in shots.items():
        if not row["reused"]:
            write_json(f"Projectiles/{name}.json", make_weapons.projectile(name, row, enemy=True))
    for wid, w in weapons.items():
        write_json(f"EnemyWeapons/{wid}.json", weapon_template(wid, w, any(u.endswith("_Boss") for u in users[wid])))

    coverage = set()
    export = {"enemies": {}, "weapons": {}, "shots": {}}
    for name in KINDS:
        e = enemies[name]
        write_json(f"Enemy/{name}.json", enemy_template(name, e, weapons))
        xml = behaviour_tree(name, e)
        unknown = used_tasks(xml) - GAME_TASKS
        if unknown:
            fail(name, f"its tree names unknown tasks {sorted(unknown)}")
        coverage |= used_tasks(xml)
        write_text(f"Behaviors/{name}.xml", xml)
        height, drawn = sheet_height(name, name.endswith("_Boss"))
        export["enemies"][name] = {
            "health": e["health"], "walkSpeed": e["walk"], "touchDamage": e["touch"], "radius": e["radius"],
            "height": height, "heightFromArt": drawn, "weapons": e["weapons"], "tree": e["tree"],
            "boss": name.endswith("_Boss"),
        }
    missing = GAME_TASKS - coverage
    if missing:
        fail("trees", f"no tree uses {sorted(missing)}")
    for wid, w in weapons.items():
        export["weapons"][wid] = dict({field: w[key] for key, field in FIGURE_FIELDS},
                                      shot=w["shot"], projectilesPerShot=w["n"], spread=w["spread"],
                                      randomSpread=bool(w.get("rnd", False)), timeBetweenUses=w["tbu"],
                                      poolSize=w["pool"], cycle=round(cycle_seconds(w), 4),
                                      cycleHell=round(cycle_seconds(w, hell=True), 4), heldBy=users[wid])
    for name, row in shots.items():
        export["shots"][name] = {"damage": row["dmg"], "speed": row["speed"], "acceleration": row["acc"],
                                 "range": row["range"], "flightTime": row["flight"], "lifeTime": row["lifeTime"],
                                 "art": row["art"], "frozenTime": row.get("frost", 0.0), "reused": row["reused"]}
    write_json(FIGURES, export)
    print(f"make_enemies.py: {len(KINDS)} enemies, {len(weapons)} weapons, "
          f"{sum(not r['reused'] for r in shots.values())} new shots, {len(KINDS)} trees written")


if __name__ == "__main__":
    main()
