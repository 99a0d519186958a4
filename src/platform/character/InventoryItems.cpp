/*
 * Turns item files into definitions and caches the outcome by id, failures included. `Find` checks
 * the id and the file's existence, loads the JSON and passes it to `Parse`. `Parse` reads field by
 * field through the helpers, which append to one shared list of faults instead of stopping, and it
 * gives an item only when that list stays empty.
 */
#include "platform/character/InventoryItems.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/templates/Templates.h"

namespace ff {

namespace {

using Json = nlohmann::ordered_json;

// Puts "; " between entries only, so a single fault is returned unchanged.
std::string Join(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) {
        if (!out.empty()) out += "; ";
        out += f;
    }
    return out;
}

/// An integer field within [lo, hi]; absent keeps `out`.
void ReadInt(const Json& j, const char* key, int lo, int hi, int& out, std::vector<std::string>& faults) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number_integer()) {
        faults.push_back(std::string(key) + " must be a whole number");
        return;
    }
    // Read wider than `int` so the range is checked before narrowing: a quantity of 3000000000 is
    // refused here, not wrapped into some other number.
    const long long v = it->get<long long>();
    if (v < lo || v > hi) {
        faults.push_back(std::string(key) + " must be " + std::to_string(lo) + " to " + std::to_string(hi) +
                         " (is " + std::to_string(v) + ")");
        return;
    }
    out = int(v);
}

/// A text field; `required` makes its absence or emptiness a fault.
std::string ReadText(const Json& j, const char* key, bool required, std::vector<std::string>& faults) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) faults.push_back(std::string("no \"") + key + "\"");
        return {};
    }
    if (!it->is_string()) {
        faults.push_back(std::string(key) + " must be a text");
        return {};
    }
    std::string v = it->get<std::string>();
    // An empty required text is still returned; it is the recorded fault that makes `Parse` reject
    // the item.
    if (required && v.empty()) faults.push_back(std::string(key) + " is empty");
    return v;
}

}  // namespace

InventoryItems::InventoryItems(Engine& engine) : engine_(engine) {}

std::unique_ptr<InventoryItem> InventoryItems::Parse(const Json& j, std::string_view itemID, Engine* engine,
                                                     std::string& error) {
    std::vector<std::string> faults;
    // The one fault that returns at once, since the lookups by key below need an object.
    if (!j.is_object()) {
        error = "an item file must hold one object";
        return nullptr;
    }
    static constexpr std::string_view kKeys[] = {"itemID", "itemClass", "icon", "pickable", "weapon",
                                                 "healthBonus", "maxStackSize", "quantity", "cooldownTime"};
    // A misspelt optional key would otherwise go unnoticed and leave its field at the default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view k : kKeys) known = known || it.key() == k;
        if (!known) faults.push_back("unknown key \"" + it.key() + "\"");
    }
    auto item = std::make_unique<InventoryItem>();
    item->itemID = ReadText(j, "itemID", true, faults);
    // An empty id is left out here because `ReadText` has already recorded a fault for it.
    if (!item->itemID.empty() && item->itemID != itemID)
        faults.push_back("itemID \"" + item->itemID + "\" is not the file's id \"" + std::string(itemID) + "\"");
    // -1 means no valid class was read. Each way of ending up with it also records a fault, so the
    // fallback to 0 below never reaches a returned item.
    int cls = -1;
    if (!j.contains("itemClass")) faults.push_back("no \"itemClass\"");
    ReadInt(j, "itemClass", 0, 4, cls, faults);
    item->itemClass = ItemClasses(cls < 0 ? 0 : cls);
    item->iconName = ReadText(j, "icon", true, faults);
    Templates* templates = engine ? &engine->Service<Templates>() : nullptr;
    item->pickable = TemplateRef(ReadText(j, "pickable", true, faults), templates);
    // Required for class 2 only. Other classes may omit it, but a value that is not text is a
    // fault for them as well.
    const std::string weapon = ReadText(j, "weapon", cls == int(ItemClasses::Weapon), faults);
    item->weapon = TemplateRef(weapon, templates);
    ReadInt(j, "healthBonus", 0, 1 << 24, item->healthBonus, faults);
    ReadInt(j, "maxStackSize", 1, 1 << 30, item->maxStackSize, faults);
    ReadInt(j, "quantity", 0, 1 << 30, item->quantity, faults);
    if (auto it = j.find("cooldownTime"); it != j.end()) {
        // The type test must come first: `get<double>` throws on a text, and `||` stops before
        // reaching it.
        if (!it->is_number() || it->get<double>() < 0.0 || it->get<double>() > 3600.0)
            faults.push_back("cooldownTime must be a number of seconds from 0 to 3600");
        else
            item->cooldownTime = it->get<float>();
    }
    if (!faults.empty()) {
        error = Join(faults);
        return nullptr;
    }
    // Resolved last, so an item rejected for its faults never asks the sprite library for a
    // picture.
    if (engine && !item->iconName.empty()) item->icon = engine->Service<SpriteLibrary>().Find(item->iconName);
    return item;
}

const InventoryItem* InventoryItems::Find(std::string_view itemID) {
    // The test is for the entry, not its pointer: a stored null is a hit too, so a bad id is
    // neither loaded nor logged again.
    if (auto it = items_.find(itemID); it != items_.end()) return it->second.get();
    const std::string path = std::string(kFolder) + std::string(itemID);
    std::unique_ptr<InventoryItem> item;
    Resources& res = engine_.resources();
    // An id is a bare file name; one such as "A/B" is refused before the resources are asked.
    if (itemID.empty() || itemID.find_first_of("/\\") != std::string_view::npos) {
        Log::Error("item \"" + std::string(itemID) + "\": not an item id");
    } else if (!res.Exists(path, ".json")) {
        Log::Error(std::string(itemID) + ": no item definition " + res.FilePath(path, ".json") +
                   " in the app resources");
    } else if (const Json* json = res.LoadJson(path)) {  // a malformed file is logged by LoadJson
        std::string error;
        item = Parse(*json, itemID, &engine_, error);
        if (!item) Log::Error(res.FilePath(path, ".json") + ": " + error);
    }
    // Taken before the move empties `item`. The object itself stays where it is, and no entry is
    // ever erased here, so callers may keep the pointer while the service lives.
    const InventoryItem* out = item.get();
    items_.emplace(std::string(itemID), std::move(item));
    return out;
}

}  // namespace ff
