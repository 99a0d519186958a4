/*
 * Turns a room kind and level into a list of enemies, and a drop-table key into a list of drops.
 * Enemy names are composed from random numbers on the lower levels and parsed from a randomly
 * picked table row otherwise. A drop entry is checked, rolled, reduced to one item and count,
 * resolved to a template and then adjusted in quantity; SpawnDrop turns the result into an entity.
 * Awake must have filled the tables first. The check comes before the roll because the parsing
 * after it dereferences numbers without testing them.
 */
#include "world/EnemyManager.h"

#include <charconv>
#include <climits>
#include <cstdint>

#include "foundation/GameDifficulty.h"
#include "foundation/PlayerDataUtility.h"
#include "foundation/WeaponDataManager.h"
#include "platform/character/InventoryItems.h"
#include "platform/character/ItemPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/templates/Templates.h"
#include "player/MyCharacterSkillData.h"

namespace ff {

namespace {

// Keeps empty pieces: "a,,b" gives three parts and an empty text gives one empty part. The result
// therefore has at least one element, which is why callers may read element 0 untested.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

/// A decimal integer spelled by the whole text; none for anything else or beyond int.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    // from_chars accepts a minus sign but neither a plus sign nor leading blanks, so "-3" gives -3
    // while "+3" and " 3" give none. For "12x" it stops at the x, which the comparison with the
    // end of the text catches.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// What is wrong with a number field, or empty.
std::string NumberFault(std::string_view what, std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested first because the next condition would also catch an overflow and report 99999999999
    // as not a whole number.
    if (ec == std::errc::result_out_of_range) return std::string(what) + " \"" + std::string(text) + "\" is too big";
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::string(what) + " \"" + std::string(text) + "\" is not a whole number";
    if (value <= 0) return std::string(what) + " must be above 0 (is " + std::string(text) + ")";
    return {};
}

std::string RemoveParens(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '(' && c != ')') out += c;
    return out;
}

/// a × b, or none when it does not fit an int.
std::optional<int> Times(int a, int b) {
    // The product of two ints fits 64 bits, so the range test sees the true value: 100000 × 100000
    // is 10000000000 and gives none.
    const int64_t p = int64_t(a) * int64_t(b);
    if (p > INT_MAX || p < INT_MIN) return std::nullopt;
    return int(p);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

void EnemyManager::Awake() {
    Instance = this;
    enemySpawnDatas = EnemySpawnDataList::Read(engine());
    enemyPickerDatas = EnemyPickerDataList::Read(engine());
}

void EnemyManager::OnDestroy() {
    // Clears the pointer only while it still names this component, so destroying an older manager
    // does not unset a newer one.
    if (Instance.get() == this) Instance.reset();
}

std::optional<std::vector<RoomEnimies>> EnemyManager::GetRoomEnimies(RoomTemplateType kind, int level) {
    Templates& templates = engine().Service<Templates>();
    std::vector<RoomEnimies> list;
    auto entry = [&](const std::string& name, int count) {
        RoomEnimies e;
        e.enemyBlueprint = TemplateRef(enemyFolder + name, &templates);
        e.generateCount = count;
        return e;
    };
    const 游戏难度 difficulty = PlayerDataUtility::当前游戏难度;

    if (level < 4) {
        const std::string prefix = "M_" + std::to_string(level) + "_";
        int n = 0;
        switch (kind) {
            case RoomTemplateType::Spawn: return list;
            case RoomTemplateType::Portal: {
                // These are the ordinary enemies beside the boss: 4, 5 or 9 by difficulty. Any
                // other difficulty leaves the boss alone.
                n = difficulty == 游戏难度::简单 ? 4 : difficulty == 游戏难度::普通 ? 5 : difficulty == 游戏难度::困难 ? 9 : 0;
                RoomEnimies boss = entry(prefix + "6_Boss", 1);
                if (!boss.enemyBlueprint.Get()) Log::Print(boss.enemyBlueprint.path());
                list.push_back(std::move(boss));
                break;
            }
            case RoomTemplateType::Normal:
                // The upper bound of Range is excluded, so the counts are 5 to 6, 6 to 8 and 9 to
                // 11.
                switch (difficulty) {
                    case 游戏难度::简单: n = Random::Range(5, 7); break;
                    case 游戏难度::普通: n = Random::Range(6, 9); break;
                    case 游戏难度::困难: n = Random::Range(9, 12); break;
                    default: return list;
                }
                break;
        }
        // Each enemy is an entry of its own with count 1, and kinds may repeat. On level 1 the
        // draw gives M_1_1 to M_1_5; number 6 is the boss and is not drawn here.
        for (int i = 0; i < n; ++i) list.push_back(entry(prefix + std::to_string(Random::Range(1, 6)), 1));
        return list;
    }

    std::vector<const EnemySpawnData*> rows;
    for (const EnemySpawnData& r : enemySpawnDatas)
        if (r.roomTemplateType == int(kind) && r.level == level) rows.push_back(&r);
    if (rows.empty()) return std::nullopt;
    // Several rows for the same kind and level are variants, drawn uniformly. The emptiness test
    // above keeps the index valid.
    const EnemySpawnData& row = *rows[size_t(Random::Range(0, int(rows.size())))];
    if (row.enemySpawnString.empty()) return std::nullopt;
    // The string reads as name:count pairs separated by commas. One missing template discards the
    // entries already collected too, so the caller gets the whole row or none.
    for (const std::string& part : Split(row.enemySpawnString, ',')) {
        auto fields = Split(part, ':');
        RoomEnimies e = entry(fields[0], 0);
        if (!e.enemyBlueprint.Get()) {
            Log::Error("EnemyManager: no enemy template \"" + e.enemyBlueprint.path() + "\" (spawn string \"" +
                       row.enemySpawnString + "\"); the room gets no enemies");
            return std::nullopt;
        }
        const std::string where = "EnemyManager: EnemySpawnData row (level " + std::to_string(row.level) +
                                  ", room kind " + std::to_string(row.roomTemplateType) + "), spawn entry \"" + part +
                                  "\"";
        // An entry without a count field stays at 0 without a log line, while a count that does
        // not parse is logged. Either way the entry remains in the list.
        int count = 0;
        if (fields.size() > 1) {
            if (auto n = ParseInt(fields[1])) {
                count = *n;
            } else {
                Log::Error(where + " has no whole-number count; 0 placed");
            }
        }
        // Far more than a room can hold, and small enough that hell mode's doubling stays an int.
        if (count > kMaxSpawnCount) {
            Log::Error(where + ": count " + std::to_string(count) + " is above " + std::to_string(kMaxSpawnCount) +
                       "; " + std::to_string(kMaxSpawnCount) + " placed");
            count = kMaxSpawnCount;
        } else if (count < 0) {
            Log::Error(where + ": count " + std::to_string(count) + " is below 0; 0 placed");
            count = 0;
        }
        // Range(1, 3) yields 1 or 2, drawn separately for each entry, so a count of 200 ends as
        // 200 or 400. Names containing "Boss" keep their count.
        if (PlayerDataUtility::当前地狱模式() && fields[0].find("Boss") == std::string::npos) count *= Random::Range(1, 3);
        e.generateCount = count;
        list.push_back(std::move(e));
    }
    return list;
}

}  // namespace ff

namespace ff {

std::string EnemyManager::CheckEntry(std::string_view entry) const {
    if (entry.empty()) return "empty entry";
    // Options inside a group use ";" and "\", so a group entry also splits into three fields here:
    // "(a;2;1\b;1;3):2:4" gives the group, multiplier 2 and chance 4.
    const auto fields = Split(entry, ':');
    if (fields.size() != 3)
        return "needs 3 fields separated by \":\" (item:count:chance), has " + std::to_string(fields.size());
    if (std::string f = NumberFault("chance", fields[2]); !f.empty()) return f;

    auto checkItem = [&](std::string_view item) -> std::string {
        for (const std::string& id : Split(item, '|')) {
            if (id.empty()) return "empty alternative in \"" + std::string(item) + "\"";
            // Tested before the id is joined into a path, so a stray separator or slash is
            // reported as such and not as an unknown item.
            if (id.find_first_of("()/\\;:") != std::string::npos) return "bad separator in item \"" + id + "\"";
            const std::string path = std::string(InventoryItems::kFolder) + id;
            if (!engine().resources().Exists(path, ".json"))
                return "unknown item \"" + id + "\" (no " + path + ".json in the app resources)";
        }
        return {};
    };

    const std::string& head = fields[0];
    // The parenthesis decides what the middle field means: a plain count without one, a multiplier
    // for the option's count with one.
    if (head.find('(') == std::string::npos) {
        if (head.find(')') != std::string::npos) return "\")\" without \"(\"";
        if (std::string f = NumberFault("count", fields[1]); !f.empty()) return f;
        return checkItem(head);
    }
    // The first parenthesis after the opening one must be the last character, which rules out
    // nested groups and "(a)(b)". An empty "()" passes this test and fails below as an empty
    // option.
    if (head.front() != '(' || head.back() != ')' || head.size() < 2 ||
        head.find_first_of("()", 1) != head.size() - 1)
        return "a group must be one \"(…)\" around its options";
    if (std::string f = NumberFault("multiplier", fields[1]); !f.empty()) return f;
    const int multiplier = *ParseInt(fields[1]);
    int64_t total = 0;
    for (const std::string& option : Split(std::string_view(head).substr(1, head.size() - 2), '\\')) {
        if (option.empty()) return "empty option";
        const auto parts = Split(option, ';');
        if (parts.size() != 3)
            return "option \"" + option + "\" needs 3 fields separated by \";\" (item;count;weight), has " +
                   std::to_string(parts.size());
        if (std::string f = checkItem(parts[0]); !f.empty()) return f;
        if (std::string f = NumberFault("count", parts[1]); !f.empty()) return f;
        if (std::string f = NumberFault("weight", parts[2]); !f.empty()) return f;
        // Rejecting the product here means that StandardPickItem will not meet an overflow when
        // this option is drawn later.
        if (!Times(*ParseInt(parts[1]), multiplier)) return "count " + parts[1] + " × multiplier " + fields[1] + " is too big";
        total += *ParseInt(parts[2]);
        // GetPickers adds the same weights in a plain int, so this limit keeps that sum from
        // overflowing. The 64-bit total is tested after each addition.
        if (total > INT_MAX) return "the weights add up to more than an int holds";
    }
    return {};
}

bool EnemyManager::EntryIsGood(const std::string& rowKey, const std::string& entry) {
    // The row is part of the key, so the same entry text in two rows is judged and logged once for
    // each. The newline keeps the two parts apart.
    const std::string key = rowKey + '\n' + entry;
    if (auto it = entryVerdicts_.find(key); it != entryVerdicts_.end()) return it->second;
    const std::string fault = CheckEntry(entry);
    if (!fault.empty())
        Log::Error("EnemyPickerData row \"" + rowKey + "\": entry \"" + entry + "\": " + fault + "; it drops nothing");
    entryVerdicts_.emplace(key, fault.empty());
    return fault.empty();
}

std::vector<PickerDrop> EnemyManager::GetPickers(std::string_view key) {
    std::vector<PickerDrop> result;
    const EnemyPickerData* row = nullptr;
    // With duplicate keys the first row wins.
    for (const EnemyPickerData& r : enemyPickerDatas)
        if (r.enemyID == key) {
            row = &r;
            break;
        }
    if (!row || row->itemList.empty()) return result;

    const float luck = float(MyCharacterSkillData::幸运()) / 100.f + 1.f;
    for (const std::string& entry : Split(row->itemList, ',')) {
        if (!EntryIsGood(row->enemyID, entry)) continue;
        const auto fields = Split(entry, ':');
        // Luck scales the probability: at 幸运 50 the factor is 1.5, so a chance field of 4 gives
        // 0.25 × 1.5 = 0.375. The dereference relies on EntryIsGood having accepted the field.
        const float threshold = (1.f / float(*ParseInt(fields[2]))) * luck;
        if (Random::Value() > threshold) continue;

        // These defaults suit a plain entry: "a:3:4" is passed on whole, and StandardPickItem
        // reads item and count from it and ignores the chance.
        std::string text = entry;
        char separator = ':';
        int multiplier = 1;
        if (fields[0].find('(') != std::string::npos) {
            multiplier = *ParseInt(fields[1]);
            text = fields[0];
            // A group with a single option has no backslash and skips the weight draw, so it uses
            // up no random number. Its parentheses are removed later by StandardPickItem.
            if (text.find('\\') != std::string::npos) {
                const auto options = Split(RemoveParens(text), '\\');
                std::vector<int> weights;
                int total = 0;
                for (const std::string& o : options) {
                    weights.push_back(*ParseInt(Split(o, ';')[2]));
                    total += weights.back();
                }
                // Weights 1 and 3 give a w from 0 to 3. With 0, subtracting the first weight goes
                // below zero and picks the first option; 1, 2 and 3 survive it and pick the
                // second. As w is below the total, the loop always finds an option.
                int w = Random::Range(0, total);
                size_t chosen = 0;
                for (size_t i = 0; i < options.size(); ++i) {
                    w -= weights[i];
                    if (w < 0) {
                        chosen = i;
                        break;
                    }
                }
                text = options[chosen];
            }
            separator = ';';
        }
        if (auto drop = StandardPickItem(text, separator, multiplier)) result.push_back(std::move(*drop));
    }

    const 游戏难度 difficulty = PlayerDataUtility::当前游戏难度;
    for (PickerDrop& d : result) {
        const std::string& name = d.pickable->name();
        const bool weapon = StartsWith(name, "M");
        // The tests use the pickable template's name, not the item id. A weapon's table count is
        // replaced by its ammunition before the bonus, provided a WeaponDataManager exists.
        if (weapon || StartsWith(name, "Shield") || StartsWith(name, "TimeNecklace") || StartsWith(name, "Shoe")) {
            if (!HasPicker(*d.pickable)) {
                Log::Print(name);
            } else {
                if (weapon && WeaponDataManager::Instance) d.quantity = WeaponDataManager::Instance->获取弹药数(d.itemID);
                const float raised = (float(MyCharacterSkillData::鬼手()) * 0.2f + 1.f) * float(d.quantity);
                // At 鬼手 5 the factor is 2, so 30 becomes 60; fractions are cut off, so 1 × 1.4
                // stays 1. The limits are tested in float because converting a value outside int's
                // range is undefined, and float(INT_MAX) rounds up to one past the maximum, hence
                // the >=.
                d.quantity = raised >= float(INT_MAX) ? INT_MAX : raised <= float(INT_MIN) ? INT_MIN : int(raised);
            }
        }
        if (StartsWith(name, "Coin")) {
            // Doubling stops at the largest int, and halving rounds down, so 5 coins become 2.
            if (difficulty == 游戏难度::困难) d.quantity = Times(d.quantity, 2).value_or(INT_MAX);
            else if (difficulty == 游戏难度::简单) d.quantity /= 2;
        }
        engine().trace().Write("drop", {{"source", std::string(key)}, {"item", d.itemID}, {"quantity", d.quantity}});
    }
    return result;
}

std::optional<PickerDrop> EnemyManager::StandardPickItem(std::string_view text, char separator, int multiplier) {
    // Only the first two fields are read, so a weight or chance behind them does no harm. This
    // serves both separators.
    const auto fields = Split(RemoveParens(text), separator);
    const std::optional<int> count = fields.size() >= 2 ? ParseInt(fields[1]) : std::nullopt;
    const std::optional<int> total = count ? Times(*count, multiplier) : std::nullopt;
    if (!total) {
        Log::Error("EnemyManager: drop \"" + std::string(text) + "\" has no usable count; it drops nothing");
        return std::nullopt;
    }
    return PickItemEntity(RandomPickItem(fields[0]), *total);
}

std::string EnemyManager::RandomPickItem(std::string_view item) {
    if (item.find('|') == std::string_view::npos) return std::string(item);
    const auto parts = Split(item, '|');
    // An id listed twice counts twice: "a|a|b" gives a two times in three.
    return parts[size_t(Random::Range(0, int(parts.size())))];
}

std::optional<PickerDrop> EnemyManager::PickItemEntity(const std::string& id, int count) {
    const InventoryItem* item = engine().Service<InventoryItems>().Find(id);
    if (!item) {
        Log::Error(id + ": this item is missing from the app resources");
        return std::nullopt;
    }
    // CheckEntry tests only that the definition file exists, so an accepted entry can still fail
    // here and then drops nothing.
    const Template* pickable = item->pickable.Get(engine().Service<Templates>());
    if (!pickable) {
        Log::Error(id + ": its pickable template \"" + item->pickable.path() + "\" does not load");
        return std::nullopt;
    }
    return PickerDrop{pickable, id, count};
}

bool EnemyManager::HasPicker(const Template& t) {
    // Answers are kept by template address, which relies on the Templates service keeping a
    // template alive at the same place.
    if (auto it = templatePickers_.find(&t); it != templatePickers_.end()) return it->second;
    bool found = false;
    for (const ComponentDef& c : t.root().components)
        if (c.type && c.type->create) {
            // Builds a throwaway component to learn its class; the cast also accepts classes
            // derived from ItemPicker. Only the root's components count, matching SpawnDrop, which
            // looks for the picker on the root.
            auto probe = c.type->create();
            found = found || dynamic_cast<ItemPicker*>(probe.get()) != nullptr;
        }
    templatePickers_.emplace(&t, found);
    return found;
}

Entity* EnemyManager::SpawnDrop(const PickerDrop& drop, Vec2 position, Entity* parent) {
    if (!drop.pickable) return nullptr;
    Templates::Options options;
    options.parent = parent;
    options.position = position;
    const int quantity = drop.quantity;
    // Captures the quantity by value, so the callback holds no reference to the drop. A root
    // without a picker is still spawned, and its quantity is then ignored.
    options.configure = [quantity](Entity& root) {
        root.SetRotation(0.f);
        if (auto* picker = root.GetComponent<ItemPicker>()) picker->quantity = quantity;
    };
    return engine().Service<Templates>().Instantiate(*drop.pickable, options);
}

}  // namespace ff
