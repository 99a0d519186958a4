#pragma once
/// The item definitions of the game, read from the app resources "Items/<id>"
/// (assets/Items/<id>.json) on first use and cached by id. An engine service:
/// `engine.Service<InventoryItems>()`; it owns the definitions for the engine's life.
///
/// Item file:
///
///     { "itemID": "Coin",                  // must be the file's own id
///       "itemClass": 0,                    // 0 neutral, 1 armour, 2 weapon, 3 ammunition, 4 health bonus
///       "icon": "Sprites/Items:coin_0",    // "atlas:frame"
///       "pickable": "Pickables/Coin",      // the entity that lies on the floor
///       "weapon": "Weapons/M_1_1_W",       // weapons only: the weapon it equips (loaded when equipped)
///       "healthBonus": 0, "maxStackSize": 9999, "quantity": 1,  // optional
///       "cooldownTime": 12 }               // armour: seconds between uses of its skill (optional)
///
/// A missing or broken file is logged once, with its path and every fault found, and the id
/// answers null from then on. A missing icon picture is logged by the sprite library and leaves
/// the item without an icon; the weapon template is not loaded here, so an item whose weapon is
/// still to come stays a valid item.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/character/InventoryItem.h"
#include "platform/core/Engine.h"

namespace ff {

class InventoryItems : public EngineService {
public:
    static constexpr std::string_view kFolder = "Items/";

    explicit InventoryItems(Engine& engine);

    /// The definition of `itemID`, or null (logged once) when it has no valid file.
    const InventoryItem* Find(std::string_view itemID);

    /// Reads a definition from its JSON; on faults returns null and describes them in `error`.
    /// Without an engine the icon is left unresolved (only its name is kept).
    static std::unique_ptr<InventoryItem> Parse(const nlohmann::ordered_json& json, std::string_view itemID,
                                                Engine* engine, std::string& error);

private:
    Engine& engine_;
    std::map<std::string, std::unique_ptr<InventoryItem>, std::less<>> items_;  // null: known bad
};

}  // namespace ff
