#!/usr/bin/env python3
"""Writes the item content: the item definitions (assets/Items/<id>.json), the pickups that lie on
the floor (assets/Pickables/<id>.json) and the rising pickup text (assets/PickupCanvas.json).

Every weapon id of the weapon table gets an item naming its weapon template "Weapons/<id>".
Pictures: the item sheets "Sprites/Items" and "Sprites/Weapons" once they exist; until then the
world's pictures stand in (STAND_INS), so the game runs. Deterministic; run from anywhere:
    python3 tools/content/make_items.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

NEUTRAL, ARMOR, WEAPON, AMMO, HEALTH = 0, 1, 2, 3, 4
UNLIMITED = 9999

# id -> (class, frame of Sprites/Items, extra item fields)
ITEMS = {
    "Coin": (NEUTRAL, "coin_0", {"maxStackSize": UNLIMITED}),
    "Potion": (HEALTH, "potion", {"healthBonus": 20}),
    "PotionBig": (HEALTH, "potion_big", {"healthBonus": 50}),
    "Shoe01": (ARMOR, "Shoe01", {}),
    "Shield01": (ARMOR, "Shield01", {}),
    "TimeNecklace": (ARMOR, "TimeNecklace", {}),
}
# Heal of each potion on the floor.
POTION_HEAL = {"Potion": 20, "PotionBig": 50}


def sheet_exists(atlas):
    return os.path.exists(os.path.join(ASSETS, atlas + ".json")) and os.path.exists(os.path.join(ASSETS, atlas + ".png"))


# The world's pictures that stand in while the item sheets are missing.
STAND_INS = {"Coin": "Sprites/World/Crystal:glint", "Potion": "Sprites/World/Mushroom:glow",
             "PotionBig": "Sprites/World/Mushroom", "armour": "Sprites/World/Barrel", "weapon": "Sprites/World/Crate"}


def picture(item_id, kind, frame, icon):
    if kind == WEAPON:
        atlas, name = "Sprites/Weapons", item_id + ("_icon" if icon else "")
        stand_in = STAND_INS["weapon"]
    else:
        atlas, name = "Sprites/Items", frame
        stand_in = STAND_INS.get(item_id, STAND_INS["armour"])
    return f"{atlas}:{name}" if sheet_exists(atlas) else stand_in


def weapon_ids():
    table = json.load(open(os.path.join(ASSETS, "Json", "WeaponData.json"), encoding="utf-8"))["list"]
    ids = []
    for row in table:
        if row["武器ID"] not in ids:
            ids.append(row["武器ID"])
    return ids


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def pickable(item_id, kind, quantity):
    trigger = {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.4}
    look = {"type": "SpriteRenderer", "sprite": picture(item_id, kind, ITEMS.get(item_id, (0, ""))[1], False),
            "sortingLayerName": "Default", "sortingOrder": 1}
    if item_id == "Coin":
        parts = [{"type": "CoinPicker", "itemID": item_id, "quantity": quantity},
                 {"type": "MyPickableItem", "pickSfx": "Audio/Coin"}]
    elif kind == HEALTH:
        # The potion heals on its own; its item picker only carries the quantity of a drop and
        # starts picked, so it never picks itself as well.
        parts = [{"type": "ItemPicker", "itemID": item_id, "quantity": quantity, "picked": True},
                 {"type": "MyHealthItemPicker", "healthHeal": POTION_HEAL[item_id], "mFeedback": "Audio/Potion"}]
    elif kind == ARMOR:
        parts = [{"type": "ItemPicker", "itemID": item_id, "quantity": quantity},
                 {"type": "MyPickableArmor", "pickSfx": "Audio/Pickup"}]
    else:
        # Weapons are taken with a weapon slot button while the player stands on them.
        parts = [{"type": "ItemPicker", "itemID": item_id, "quantity": quantity},
                 {"type": "MyPickableWeapon", "pickSfx": "Audio/Pickup"}]
    if item_id == "Coin" and sheet_exists("Sprites/Items"):
        parts.append({"type": "Animator", "controller": "Sprites/ItemControllers/Coin"})
    # The item sheets are drawn at the world's scale; the stand-ins are bigger pictures.
    scale = [1, 1] if sheet_exists("Sprites/Items") else [0.6, 0.6]
    return {"name": item_id, "layer": "Pickable", "scale": scale, "components": [look, trigger] + parts}


def main():
    items = dict(ITEMS)
    for wid in weapon_ids():
        items[wid] = (WEAPON, wid, {})
    for item_id, (kind, frame, extra) in items.items():
        item = {"itemID": item_id, "itemClass": kind, "icon": picture(item_id, kind, frame, True),
                "pickable": "Pickables/" + item_id}
        if kind == WEAPON:
            item["weapon"] = "Weapons/" + item_id
        item.update(extra)
        write_json(os.path.join(ASSETS, "Items", item_id + ".json"), item)
        write_json(os.path.join(ASSETS, "Pickables", item_id + ".json"), pickable(item_id, kind, 1))
    write_json(os.path.join(ASSETS, "Sprites", "ItemControllers", "Coin.json"),
               {"default": "Spin", "states": {"Spin": {"clip": "Sprites/ItemAnimations:coin_spin"}}})
    write_json(os.path.join(ASSETS, "PickupCanvas.json"), {
        "name": "PickupCanvas",
        "components": [{"type": "PickupText", "speed": 2, "duration": 1}],
        "children": [{"name": "Text", "components": [
            {"type": "WorldText", "text": "", "fontSize": 0.45, "outline": 0.06, "sortingLayerName": "Foreground"}]}]})
    print(f"{len(items)} items written under {ASSETS}")


if __name__ == "__main__":
    main()
