#!/usr/bin/env python3
"""Writes the fight's content from ONE table of weapon figures (WEAPONS below):

- assets/Weapons/<id>.json       every weapon of assets/Json/WeaponData.json: the weapon entity
                                 (MyProjectileWeapon, or MyStaffWeapon for staves, scepters and
                                 tomes), its aim, the held picture, the muzzle flash and shot sound
- assets/Projectiles/<id>.json   the weapon's shot; EnemyOrb, EnemyOrbBig, EnemyNeedle for enemies
- assets/Effects/                Muzzle, Impact, Explosion (+ one per explosive weapon), FrostBurst
                                 (+ one per frost staff), IceBlock, and their animator controllers
- assets/DamageCanvas.json       the floating damage number
- tools/content/weapon_figures.json   the table as data, for the content tests

Deterministic: the same table writes the same files. Run from anywhere:
    python3 tools/content/make_weapons.py
A row that breaks a rule (unknown weapon, art or sound, a shot that cannot reach its range, a
pool too small for the shots in flight) stops the script naming the row and the reason.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
FIGURES = os.path.join(ROOT, "tools", "content", "weapon_figures.json")

# Shots move speed / 10 units a second (the framework's projectile convention).
SPEED_UNIT = 10.0
# The weapon takes a shot request this soon after the last; the player's slots and the enemies'
# tasks pace the real rate (CoolDownTime, the 0.1 s inside a burst).
TIME_BETWEEN_USES = 0.05
# Slots fire a burst's shots this far apart.
BURST_INTERVAL = 0.1
PIXELS_PER_UNIT = 16
# The holder's hand above its feet (the hero's picture is 1.5 units tall, its pivot at the feet).
# The weapon is equipped at the holder's origin, so the held picture and the shots start here.
HAND_HEIGHT = 0.5

# ---------------------------------------------------------------------------------------------
# The figures. One row a weapon:
#   kind     "gun" (MyProjectileWeapon) or "staff" (MyStaffWeapon)
#   art      picture of the shot in Sprites/Projectiles; r its collider radius (units)
#   dmg      damage of one shot;  n shots per use;  spread degrees of the fan (rnd: random in it)
#   speed    shot speed (units/s x 10);  acc acceleration (speed units/s)
#   range    units a shot flies before it bursts (ProjectileSelfBoom.waitDistanceToBoom)
#   burst    连发数, shots in a burst (0: none);  cd CoolDownTime, seconds between uses
#   frost    seconds a hit freezes (MyDamageOnTouch.frozenTime; 0: knockback instead)
#   boom     (radius, damage) of the explosion where the shot ends, or None
#   burstfx  (radius, damage, freeze seconds) of the frost burst where the shot ends, or None
#   kb       knockback force of a hit (a freezing shot gets at least 1: only a body it could
#            push back freezes)
#   face     the shot turns along its flight (arrows, bolts, waves)
#   trail    a streak drawn behind a fast shot that turns along its flight
#   sound    the Shot* preset;  shake camera shake of a use (seconds, 0: none)
# Quality raises the figures: white clears floor 1 (10-20 health), red melts floor 4 (1000-2000).
W = dict
WEAPONS = {
    # --- white: the three starting weapons, unlimited -----------------------------------------
    "M_1_1_W":   W(kind="gun",   art="pebble",      r=0.12, dmg=5,  n=1, spread=0,  speed=110, acc=0,   range=8,  burst=0, cd=0.45, sound="ShotSling",    face=False),
    "M_1_2_W":   W(kind="gun",   art="arrow",       r=0.12, dmg=7,  n=1, spread=0,  speed=150, acc=0,   range=10, burst=0, cd=0.60, sound="ShotBow",      face=True),
    "M_1_3_W":   W(kind="gun",   art="bullet",      r=0.10, dmg=4,  n=1, spread=0,  speed=140, acc=0,   range=9,  burst=0, cd=0.30, sound="ShotPistol",   face=True),
    # --- green --------------------------------------------------------------------------------
    "M_1_4_W":   W(kind="gun",   art="spore",       r=0.14, dmg=4,  n=3, spread=24, rnd=True, speed=90, acc=-20, range=7, burst=0, cd=0.40, sound="ShotSpore", face=False),
    "M_1_5_W":   W(kind="staff", art="thorn",       r=0.12, dmg=9,  n=1, spread=0,  speed=130, acc=0,   range=10, burst=0, cd=0.50, sound="ShotStaff",    face=True),
    "M_2_1_W":   W(kind="gun",   art="icicle",      r=0.12, dmg=10, n=1, spread=0,  speed=160, acc=0,   range=11, burst=0, cd=0.70, sound="ShotCrossbow", face=True, frost=1.5),
    "M_2_2_W":   W(kind="gun",   art="water",       r=0.13, dmg=5,  n=5, spread=36, speed=130, acc=-60, range=6,  burst=0, cd=0.80, sound="ShotShotgun",  face=False, kb=2.0),
    # --- blue ---------------------------------------------------------------------------------
    "M_1_6_W_1": W(kind="gun",   art="leaf",        r=0.13, dmg=8,  n=5, spread=40, speed=120, acc=0,   range=10, burst=0, cd=0.55, sound="ShotStaff",    face=True),
    "M_2_3_W":   W(kind="staff", art="frost_orb",   r=0.16, dmg=12, n=1, spread=0,  speed=100, acc=0,   range=9,  burst=0, cd=0.70, sound="ShotMagic",    face=False, burstfx=(1.2, 10, 2.0)),
    "M_2_4_W":   W(kind="gun",   art="crystal",     r=0.11, dmg=16, n=1, spread=0,  speed=200, acc=0,   range=13, burst=0, cd=0.45, sound="ShotRifle",    face=True, trail=True),
    "M_3_1_W":   W(kind="gun",   art="bone_arrow",  r=0.12, dmg=22, n=1, spread=0,  speed=180, acc=0,   range=12, burst=0, cd=0.60, sound="ShotBow",      face=True, trail=True),
    "M_3_2_W":   W(kind="gun",   art="rock",        r=0.18, dmg=18, n=1, spread=0,  speed=90,  acc=0,   range=9,  burst=0, cd=1.10, sound="ShotCannon",   face=False, boom=(1.6, 20), kb=3.0, shake=0.1),
    # --- purple -------------------------------------------------------------------------------
    "M_2_5_W":   W(kind="gun",   art="bolt",        r=0.12, dmg=14, n=1, spread=0,  speed=170, acc=0,   range=11, burst=3, cd=0.90, sound="ShotCrossbow", face=True, trail=True),
    "M_2_6_W_1": W(kind="staff", art="frost_orb",   r=0.16, dmg=16, n=3, spread=30, speed=110, acc=0,   range=10, burst=0, cd=0.70, sound="ShotMagic",    face=False, burstfx=(1.4, 14, 2.5)),
    "M_3_3_W":   W(kind="staff", art="skull",       r=0.16, dmg=20, n=3, spread=30, speed=110, acc=0,   range=10, burst=0, cd=0.80, sound="ShotMagic",    face=False),
    "M_3_4_W":   W(kind="gun",   art="shadow",      r=0.12, dmg=18, n=1, spread=0,  speed=170, acc=0,   range=10, burst=2, cd=0.45, sound="ShotPistol",   face=True, trail=True),
    # --- orange -------------------------------------------------------------------------------
    "M_3_5_W":   W(kind="gun",   art="magma",       r=0.12, dmg=12, n=1, spread=10, rnd=True, speed=160, acc=0, range=10, burst=0, cd=0.10, sound="ShotGatling", face=True, trail=True),
    "M_3_6_W_1": W(kind="gun",   art="golem_core",  r=0.20, dmg=45, n=1, spread=0,  speed=100, acc=0,   range=10, burst=0, cd=0.90, sound="ShotCannon",   face=False, boom=(1.8, 40), kb=3.0, shake=0.12),
    "M_4_1_W":   W(kind="gun",   art="void",        r=0.16, dmg=45, n=3, spread=20, speed=150, acc=0,   range=8,  burst=0, cd=0.60, sound="ShotMagic",    face=True),
    "M_4_2_W":   W(kind="staff", art="star",        r=0.14, dmg=35, n=5, spread=30, rnd=True, speed=140, acc=0, range=12, burst=0, cd=0.70, sound="ShotStaff", face=False),
    "M_4_3_W":   W(kind="gun",   art="cannonball",  r=0.18, dmg=60, n=1, spread=0,  speed=110, acc=0,   range=12, burst=0, cd=1.20, sound="ShotCannon",   face=False, boom=(2.2, 60), kb=4.0, shake=0.15),
    # --- red: the last boss's weapons ---------------------------------------------------------
    "M_4_6_W_1": W(kind="gun",   art="scythe_wave", r=0.22, dmg=80, n=3, spread=30, speed=150, acc=0,   range=10, burst=0, cd=0.50, sound="ShotBoss",     face=True),
    "M_4_6_W_2": W(kind="gun",   art="doom_orb",    r=0.18, dmg=60, n=2, spread=12, speed=160, acc=0,   range=13, burst=3, cd=0.60, sound="ShotBoss",     face=False, boom=(1.4, 30), shake=0.08),
}

# Enemy shots, fired by the enemies' weapons (their aim and timing come from their tasks). The
# hero has 50 health: a dozen hits of the small shots on normal, half the damage on easy.
ENEMY_SHOTS = {
    "EnemyOrb":    W(art="enemy_orb",     r=0.14, dmg=3, speed=60, acc=0, range=9,  face=False),
    "EnemyOrbBig": W(art="enemy_orb_big", r=0.24, dmg=6, speed=45, acc=0, range=10, face=False),
    "EnemyNeedle": W(art="enemy_needle",  r=0.10, dmg=4, speed=90, acc=0, range=11, face=True),
}

DEFAULTS = dict(trail=False, rnd=False, frost=0.0, boom=None, burstfx=None, kb=0.0, shake=0.0)

# The generic area effects (used where no weapon names its own figures).
GENERIC_EXPLOSION = (1.5, 20)
GENERIC_FROST_BURST = (1.2, 10, 2.0)


def fail(where, why):
    sys.exit(f"make_weapons.py: {where}: {why}")


def load_json(rel):
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        return json.load(f)


def write_json(rel, data):
    path = os.path.join(ASSETS, rel) if not os.path.isabs(rel) else rel
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, ensure_ascii=False, indent=1) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# ---------------------------------------------------------------------------------------------
# Derived figures

def flight_time(speed, acc, distance):
    """Seconds a shot needs to fly `distance` units, or None when it stops short."""
    v, a = speed / SPEED_UNIT, acc / SPEED_UNIT
    if abs(a) < 1e-9:
        return distance / v if v > 0 else None
    disc = v * v + 2 * a * distance
    if disc <= 0:
        return None
    return (-v + math.sqrt(disc)) / a


def shots_per_second(row):
    """Upper bound of shots a held trigger makes per second."""
    if row["burst"] > 0:
        cycle = row["cd"] + (row["burst"] - 1) * BURST_INTERVAL
        return row["n"] * row["burst"] / cycle
    return row["n"] / max(row["cd"], TIME_BETWEEN_USES)


def derive(wid, row):
    for k, v in DEFAULTS.items():
        row.setdefault(k, v)
    t = flight_time(row["speed"], row["acc"], row["range"])
    if t is None:
        fail(wid, f"a shot at speed {row['speed']} slowing by {row['acc']} never flies {row['range']} units")
    # Lifetime cap: the range is what ends a shot; the cap only catches a shot held up somewhere.
    row["flight"] = round(t, 4)
    row["lifeTime"] = round(t * 1.5 + 0.5, 2)
    # Enough shots in the pool for every shot in flight, plus one use of margin.
    row["pool"] = int(math.ceil(shots_per_second(row) * row["lifeTime"])) + row["n"] + 2
    # Fans, bursts and streams land every shot; lone heavy shots give the target a short break.
    many = row["n"] > 1 or row["burst"] > 0 or row["cd"] < 0.3 or row["boom"] or row["burstfx"]
    row["inv"] = 0.0 if many else 0.1
    # A hit freezes only a body it could push back, so a freezing shot carries a little force.
    if row["frost"] > 0 and row["kb"] <= 0:
        row["kb"] = 1.0
    return row


# ---------------------------------------------------------------------------------------------
# Checks against the other content

def check_rows(table_ids, sprites, sounds):
    for wid in table_ids:
        if wid not in WEAPONS:
            fail("assets/Json/WeaponData.json", f"weapon {wid} has no row in the figure table")
    for wid, row in list(WEAPONS.items()) + list(ENEMY_SHOTS.items()):
        if wid in WEAPONS and wid not in table_ids:
            fail(wid, "not a weapon of assets/Json/WeaponData.json")
        if row["art"] not in sprites:
            fail(wid, f"shot art \"{row['art']}\" is not in Sprites/Projectiles")
        if "sound" in row and row["sound"] not in sounds:
            fail(wid, f"sound \"{row['sound']}\" is not a preset in assets/Audio")
        if wid in WEAPONS:
            if row["kind"] not in ("gun", "staff"):
                fail(wid, f"kind \"{row['kind']}\" is neither gun nor staff")
            if row["dmg"] <= 0 or row["n"] < 1 or row["cd"] <= 0 or row["burst"] < 0:
                fail(wid, "damage, shot count and cooldown must be positive, the burst 0 or more")
            if row["trail"] and not row["face"]:
                fail(wid, "a trail needs a shot that turns along its flight")
            if row["burst"] and row["cd"] < BURST_INTERVAL:
                fail(wid, "a burst weapon's cooldown must not be shorter than the burst interval")


# ---------------------------------------------------------------------------------------------
# Templates

def sprite_node(name, sprite, order, scale=None, position=None, color=None, layer="Default"):
    node = {"name": name}
    if position:
        node["position"] = list(position)
    if scale:
        node["scale"] = [scale, scale]
    comp = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": layer, "sortingOrder": order}
    if color:
        comp["color"] = color
    node["components"] = [comp]
    return node


def area_node(radius, damage, freeze, invincibility):
    """The damaging part of an explosion or frost burst: a still trigger that hits every body
    once in its first tenth of a second (never the player: these are the player's areas)."""
    return {
        "name": "Area", "layer": "Hazard",
        "components": [
            {"type": "CircleCollider2D", "isTrigger": True, "radius": radius},
            {"type": "MyStaffHanShuangDan", "damage": damage, "invincibilityDuration": invincibility,
             "frozeTime": freeze, "dontShootTag": "Player"},
        ],
    }


def clip_seconds(anims, clip):
    c = anims["clips"][clip]
    return len(c["frames"]) / c["fps"]


def animated_effect(name, clip, anims, scale, children=(), lift=0.0, order=30):
    """An effect that plays `clip` once and is then gone; `lift` raises the picture above the
    point it is played at."""
    frames = anims["clips"][clip]["frames"]
    picture = [
        {"type": "SpriteRenderer", "sprite": "Sprites/Projectiles:" + frames[0],
         "sortingLayerName": "Default", "sortingOrder": order},
        {"type": "Animator", "controller": "Effects/Controllers/" + clip},
    ]
    # Gone once its clip has played through.
    done = {"type": "MyDestroySelf", "waitTime": round(clip_seconds(anims, clip) + 0.02, 3)}
    node = {"name": name}
    if lift:
        node["components"] = [done]
        node["children"] = [{"name": "Picture", "position": [0, lift], "components": picture}]
    else:
        node["components"] = picture + [done]
    if scale != 1:
        node["scale"] = [scale, scale]
    if children:
        node.setdefault("children", []).extend(children)
    return node


def explosion(anims, radius, damage):
    art_radius = 24 / PIXELS_PER_UNIT / 2  # the explosion frames are 24 px across
    scale = round(radius / art_radius, 3)
    # The area is a child of the scaled picture: its radius is written in the picture's space.
    return animated_effect("Explosion", "explosion", anims, scale,
                           children=[area_node(round(radius / scale, 4), damage, 0.0, 0.0)])


def frost_burst(anims, radius, damage, freeze):
    art_radius = 24 / PIXELS_PER_UNIT / 2
    scale = round(radius / art_radius, 3)
    return animated_effect("FrostBurst", "frost_burst", anims, scale,
                           children=[area_node(round(radius / scale, 4), damage, freeze, 0.1)])


def end_effect(wid, row):
    if row["boom"]:
        return "Effects/Explosion_" + wid, "Audio/Explosion"
    if row["burstfx"]:
        return "Effects/FrostBurst_" + wid, "Audio/FrostBurst"
    return "Effects/Impact", "Audio/Impact"


def projectile(name, row, enemy):
    spawn, sound = ("Effects/Impact", "Audio/Impact") if enemy else end_effect(name, row)
    targets = ["Player", "Obstacles"] if enemy else ["Enemies", "Obstacles"]
    kb = row.get("kb", 0.0)
    touch = {
        "type": "MyDamageOnTouch",
        # The firing weapon sets whom a shot hits; this is the side it is made for.
        "targetLayers": targets,
        "damageCaused": row["dmg"],
        # An enemy shot leaves the player a moment to get away; see derive() for the player's shots.
        "invincibilityDuration": 0.3 if enemy else row["inv"],
        "damageCausedKnockbackForce": [kb, kb],
        "damageCausedKnockbackType": "AddForce" if kb > 0 else "NoKnockback",
        "damageCausedKnockbackDirection": "BasedOnSpeed",
        # One unit of its own health: the shot dies on its first hit, body or wall.
        "damageTakenEveryTime": 1,
        "frozenTime": row.get("frost", 0.0),
        "distance": 1,
    }
    return {
        "name": name,
        "layer": "Projectile",
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D", "isTrigger": True, "radius": row["r"]},
            # Its death (a hit or its range) plays the end effect; the projectile then goes back
            # to its pool instead of being destroyed.
            {"type": "Health", "initialHealth": 1, "maximumHealth": 1, "currentHealth": 1,
             "deathFeedbacks": ""},
            {"type": "Feedbacks", "spawn": spawn, "sound": sound, "soundVolume": 0.6},
            {"type": "MyProjectile", "speed": row["speed"], "acceleration": row["acc"], "朝向": row["face"],
             "lifeTime": row["lifeTime"]},
            touch,
            {"type": "ProjectileSelfBoom", "waitDistanceToBoom": row["range"]},
        ],
        "children": [sprite_node("GFX", "Sprites/Projectiles:" + row["art"], 20)] +
                    # The streak's pivot is its head: it lies behind the shot's centre.
                    ([sprite_node("Trail", "Sprites/Projectiles:trail", 19, color="#FFFFFFA0")] if row.get("trail") else []),
    }


def weapon(wid, row, weapon_frames):
    kind = "MyStaffWeapon" if row["kind"] == "staff" else "MyProjectileWeapon"
    frame = weapon_frames[wid]
    w_px = frame["rect"][2]
    pivot_x = frame.get("pivot", [0.5, 0.5])[0]
    muzzle_x = round(w_px * (1 - pivot_x) / PIXELS_PER_UNIT, 3)  # the picture's far end
    use = {
        "type": kind,
        "projectile": "Projectiles/" + wid,
        "poolSize": row["pool"],
        "projectilesPerShot": row["n"],
        "spread": row["spread"],
        "randomSpread": row["rnd"],
        "连发数": row["burst"],
        "CoolDownTime": row["cd"],
        "timeBetweenUses": TIME_BETWEEN_USES,
        "weaponUseSfx": "Audio/" + row["sound"],
        "weaponUsedFeedback": "Model/Muzzle",
        "projectileSpawnOffset": [0, HAND_HEIGHT],
    }
    muzzle = {"type": "Feedbacks", "spawn": "Effects/Muzzle"}
    if row["shake"] > 0:
        muzzle.update(shakeDuration=row["shake"], shakeAmplitude=0.08)
    model = sprite_node("Model", "Sprites/Weapons:" + wid, 5, position=(0, HAND_HEIGHT))
    model["children"] = [{"name": "Muzzle", "position": [muzzle_x, 0], "components": [muzzle]}]
    return {
        "name": wid,
        "components": [use, {"type": "WeaponAim", "model": "Model", "flipWhenAimingLeft": True}],
        "children": [model],
    }


def controller(clip):
    return {"default": "Play", "states": {"Play": {"clip": "Sprites/ProjectileAnimations:" + clip}}}


def damage_canvas():
    return {
        "name": "DamageCanvas",
        "components": [{"type": "FloatingDamageNumber", "text": "Text", "riseSpeed": 1.2, "lifeTime": 0.7}],
        "children": [{
            "name": "Text",
            "components": [{"type": "WorldText", "text": "", "fontSize": 0.4, "color": "#FFEC8C",
                            "outline": 0.06, "outlineColor": "#281010",
                            "sortingLayerName": "Foreground", "sortingOrder": 10}],
        }],
    }


def figures_export():
    out = {}
    for wid, row in WEAPONS.items():
        out[wid] = {
            "kind": row["kind"], "damage": row["dmg"], "shots": row["n"], "spread": row["spread"],
            "randomSpread": row["rnd"], "speed": row["speed"], "acceleration": row["acc"],
            "range": row["range"], "flightTime": row["flight"], "lifeTime": row["lifeTime"],
            "burst": row["burst"], "coolDown": row["cd"], "frost": row["frost"],
            "explosion": list(row["boom"]) if row["boom"] else None,
            "frostBurst": list(row["burstfx"]) if row["burstfx"] else None,
            "pool": row["pool"], "sound": row["sound"], "art": row["art"], "trail": row["trail"],
        }
    enemy = {}
    for name, row in ENEMY_SHOTS.items():
        enemy[name] = {"damage": row["dmg"], "speed": row["speed"], "acceleration": row["acc"], "range": row["range"],
                       "flightTime": row["flight"], "lifeTime": row["lifeTime"], "art": row["art"]}
    return {"weapons": out, "enemyShots": enemy}


def main():
    table = load_json("Json/WeaponData.json")
    table_ids = []
    for r in table["list"]:
        if r["武器ID"] not in table_ids:
            table_ids.append(r["武器ID"])
    sprites = set(load_json("Sprites/Projectiles.json")["frames"])
    weapon_frames = load_json("Sprites/Weapons.json")["frames"]
    anims = load_json("Sprites/ProjectileAnimations.json")
    sounds = {f[:-5] for f in os.listdir(os.path.join(ASSETS, "Audio")) if f.endswith(".json")}

    for wid, row in WEAPONS.items():
        derive(wid, row)
        if wid not in weapon_frames:
            fail(wid, "no held picture in Sprites/Weapons")
    for name, row in ENEMY_SHOTS.items():
        row.setdefault("burst", 0)
        row.setdefault("n", 1)
        row.setdefault("cd", 0.5)
        derive(name, row)
    check_rows(table_ids, sprites, sounds)

    for clip in ("muzzle", "impact", "explosion", "frost_burst"):
        write_json(f"Effects/Controllers/{clip}.json", controller(clip))
    # The weapon plays its flash at its grip point, the holder's feet: the picture sits at the hand.
    write_json("Effects/Muzzle.json", animated_effect("Muzzle", "muzzle", anims, 0.8, lift=HAND_HEIGHT / 0.8))
    write_json("Effects/Impact.json", animated_effect("Impact", "impact", anims, 0.7))
    write_json("Effects/Explosion.json", explosion(anims, *GENERIC_EXPLOSION))
    write_json("Effects/FrostBurst.json", frost_burst(anims, *GENERIC_FROST_BURST))
    # The ice over a frozen character, removed by the character when it thaws; the timer only
    # catches an ice block whose character went away without thawing.
    ice = sprite_node("IceBlock", "Sprites/Projectiles:ice_block", 8, scale=1.3, color="#FFFFFFC8")
    ice["components"].append({"type": "MyDestroySelf", "waitTime": 6})
    write_json("Effects/IceBlock.json", ice)

    for wid in table_ids:
        row = WEAPONS[wid]
        if row["boom"]:
            write_json(f"Effects/Explosion_{wid}.json", explosion(anims, *row["boom"]))
        if row["burstfx"]:
            write_json(f"Effects/FrostBurst_{wid}.json", frost_burst(anims, *row["burstfx"]))
        write_json(f"Projectiles/{wid}.json", projectile(wid, row, enemy=False))
        write_json(f"Weapons/{wid}.json", weapon(wid, row, weapon_frames))
    for name, row in ENEMY_SHOTS.items():
        write_json(f"Projectiles/{name}.json", projectile(name, row, enemy=True))
    write_json("DamageCanvas.json", damage_canvas())
    write_json(FIGURES, figures_export())
    print(f"make_weapons.py: {len(table_ids)} weapons, {len(ENEMY_SHOTS)} enemy shots written")


if __name__ == "__main__":
    main()
