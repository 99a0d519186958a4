#!/usr/bin/env python3
"""Balance report for the data tables in assets/Json.

Prints the expected coins of a run on each difficulty, what the talents cost in all, and the
weapon ladder, so a change to the drop, weapon or talent tables can be judged in numbers.

    tools/content/balance.py [--luck N] [--rooms N]

The run estimate assumes --rooms rooms with enemies per floor 1-3 (one of them the portal room),
a chest in each, and the room sizes the game draws per difficulty. Scenery drops are left out.
"""
import argparse
import json
import os
import re

JSON_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Json")
DIFFICULTIES = ["easy", "normal", "hell"]
COIN_FACTOR = {"easy": 0.5, "normal": 1.0, "hell": 2.0}
# Average enemies of a normal room ([5,7), [6,9), [9,12)) and ordinary enemies beside a boss.
NORMAL_ROOM = {"easy": 5.5, "normal": 7.0, "hell": 10.0}
PORTAL_ROOM = {"easy": 4, "normal": 5, "hell": 9}
QUALITIES = ["白色", "绿色", "蓝色", "紫色", "橙色", "红色"]


def rows(table):
    with open(os.path.join(JSON_DIR, table + ".json"), encoding="utf-8") as f:
        return json.load(f)["list"]


def expected_coins(item_list, luck, difficulty):
    """Expected coins of one drop string (easy halves each pickup, dropping the fraction)."""
    total = 0.0
    for entry in item_list.split(","):
        what, amount, chance = entry.split(":")
        p = min(1.0, (1.0 / int(chance)) * (luck / 100 + 1))
        if "(" in what:
            options = [o.split(";") for o in what.strip("()").split("\\")]
            weights = sum(int(o[2]) for o in options) if len(options) > 1 else 1
            for item, count, weight in options:
                share = int(weight) / weights if len(options) > 1 else 1.0
                if "Coin" in item.split("|"):
                    coins = int(amount) * int(count)
                    total += p * share * _adjust(coins, difficulty) / len(item.split("|"))
        elif "Coin" in what.split("|"):
            total += p * _adjust(int(amount), difficulty) / len(what.split("|"))
    return total


def _adjust(coins, difficulty):
    if difficulty == "easy":
        return coins // 2
    return coins * COIN_FACTOR[difficulty]


def run_estimate(drops, spawns, luck, rooms):
    out = {}
    for d in DIFFICULTIES:
        coins = 0.0
        for level in (1, 2, 3):
            ordinary = sum(expected_coins(drops[f"M_{level}_{k}"], luck, d) for k in range(1, 6)) / 5
            enemies = (rooms - 1) * NORMAL_ROOM[d] + PORTAL_ROOM[d]
            coins += enemies * ordinary + expected_coins(drops[f"M_{level}_6_Boss"], luck, d)
            coins += rooms * expected_coins(drops[f"Chest_{level}"], luck, d)
        final = 0.0
        for s in spawns:
            for entry in s.split(","):
                name, count = entry.split(":")
                n = int(count) * (1.5 if d == "hell" and "Boss" not in name else 1)
                final += n * expected_coins(drops[name], luck, d)
        coins += final / len(spawns)
        out[d] = coins
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--luck", type=int, default=0, help="the luck talent's value (percent)")
    ap.add_argument("--rooms", type=int, default=10, help="rooms with enemies per floor 1-3")
    args = ap.parse_args()

    drops = {r["enemyID"]: r["itemList"] for r in rows("EnemyPickerData")}
    spawns = [r["enemySpawnString"] for r in rows("EnemySpawnData") if r["roomTemplateType"] == 2]
    print(f"Coins per enemy (luck {args.luck}):")
    for key in sorted(drops):
        if re.match(r"M_\d", key):
            print(f"  {key:12}" + "".join(f"{d:>8}: {expected_coins(drops[key], args.luck, d):7.1f}"
                                          for d in DIFFICULTIES))
    estimate = run_estimate(drops, spawns, args.luck, args.rooms)
    talents = rows("SkillData")
    full = sum(sum(int(p) for p in t["consumeCoin"].split("-")[: t["level"]]) for t in talents)
    print(f"\nCoins of a whole run ({args.rooms} rooms a floor, chests included):")
    for d in DIFFICULTIES:
        print(f"  {d:7} {estimate[d]:8.0f}   runs to buy every talent level: {full / estimate[d]:5.1f}")
    print(f"\nEvery talent at its maximum: {full} coins")
    for t in talents:
        prices = [int(p) for p in t["consumeCoin"].split("-")[: t["level"]]]
        print(f"  {t['index']} {t['skillName']:6} +{t['effectNumber']}/level x{t['level']:<3} {sum(prices):6}"
              f"  unlocked by {t['unlockSkillIndex']}")
    print("\nWeapons by quality:")
    seen = set()
    for w in sorted(rows("WeaponData"), key=lambda w: (QUALITIES.index(w["品质"]), w["价格"])):
        if w["武器ID"] not in seen:
            seen.add(w["武器ID"])
            print(f"  {w['品质']} {w['武器ID']:10} ammo {w['弹匣']:5} price {w['价格']:5}  {w['武器名']}")


if __name__ == "__main__":
    main()
