/*
 * Loads the achievement list and the player's unlocks on first use, answers lookups and records
 * new unlocks. All, Find and Unlock go through EnsureLoaded, which reads the list first and then
 * the states, because the states are stamped onto the loaded entries. The set of unlocked
 * identifiers is what gets saved; the flag on an entry mirrors it. Parse is shared by the asset
 * and its stored copy, so both meet the same checks.
 */
#include "platform/character/AchievementList.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/persistence/SaveLoadManager.h"

namespace ff {

namespace {

using Json = nlohmann::ordered_json;

// Reads one text field into `out`, or returns false with the fault in `why`. A missing optional
// field leaves `out` untouched, which is how the caller's default survives. An empty text is
// refused for required fields but accepted for optional ones, where it replaces the default.
bool TextField(const Json& entry, const char* key, bool required, std::string& out, std::string& why) {
    auto it = entry.find(key);
    if (it == entry.end()) {
        if (!required) return true;
        why = std::string("\"") + key + "\" is missing";
        return false;
    }
    if (!it->is_string()) {
        why = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    if (required && out.empty()) {
        why = std::string("\"") + key + "\" is empty";
        return false;
    }
    return true;
}

}  // namespace

AchievementList::AchievementList(Engine& engine) : engine_(engine) {}

std::optional<std::vector<Achievement>> AchievementList::Parse(const Json& file, std::string& why) {
    auto items = file.is_object() ? file.find("achievements") : file.end();
    // The tests run left to right, so `items` is dereferenced only once it is known to point at a
    // member of an object.
    if (!file.is_object() || items == file.end() || !items->is_array()) {
        why = "it holds no \"achievements\" list";
        return std::nullopt;
    }
    std::vector<Achievement> out;
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < items->size(); ++i) {
        const Json& e = (*items)[i];
        std::string where = "achievement " + std::to_string(i);
        if (!e.is_object()) {
            why = where + " is not an object";
            return std::nullopt;
        }
        Achievement a;
        std::string fault;
        if (!TextField(e, "id", true, a.AchievementID, fault)) {
            why = where + ": " + fault;
            return std::nullopt;
        }
        where += " (\"" + a.AchievementID + "\")";
        // Title and description are text keys; the identifier is its own title key by default.
        a.Title = a.AchievementID;
        if (!TextField(e, "title", false, a.Title, fault) || !TextField(e, "description", false, a.Description, fault) ||
            !TextField(e, "locked", true, a.LockedImage, fault) || !TextField(e, "unlocked", true, a.UnlockedImage, fault)) {
            why = where + ": " + fault;
            return std::nullopt;
        }
        auto points = e.find("points");
        // The type is tested before the value is read, since converting a non-number would throw.
        // 2.5 fails as not an integer, -1 as negative, and 2147483648 as too large for a 32-bit
        // int, so the cast below cannot cut a value short.
        if (points == e.end() || !points->is_number_integer() || points->get<int64_t>() < 0 ||
            points->get<int64_t>() > std::numeric_limits<int>::max()) {
            why = where + ": \"points\" is not a whole number of coins from 0 up";
            return std::nullopt;
        }
        a.Points = int(points->get<int64_t>());
        // One bad entry rejects the whole list, a repeated identifier included: lookups and stored
        // unlocks go by identifier and could not tell the two apart.
        if (!seen.insert(a.AchievementID).second) {
            why = where + ": the identifier is used twice";
            return std::nullopt;
        }
        out.push_back(std::move(a));
    }
    return out;
}

// Writes the same keys that Parse reads, so a stored copy can be parsed again; a field added to
// one must be added to the other. The unlocked flag is left out because it belongs to the state
// file.
Json AchievementList::ToJson(const std::vector<Achievement>& list) {
    Json items = Json::array();
    for (const Achievement& a : list)
        items.push_back({{"id", a.AchievementID},
                         {"title", a.Title},
                         {"description", a.Description},
                         {"points", a.Points},
                         {"locked", a.LockedImage},
                         {"unlocked", a.UnlockedImage}});
    return Json{{"achievements", std::move(items)}};
}

void AchievementList::EnsureLoaded() {
    if (loaded_) return;
    // Set before loading and kept even when loading fails, so a damaged list is read and logged
    // once rather than on each call.
    loaded_ = true;
    LoadList();
    LoadStates();
}

// Clearing the list invalidates pointers and references obtained earlier from Find or All.
void AchievementList::Reload() {
    loaded_ = false;
    list_.clear();
    unlocked_.clear();
    EnsureLoaded();
}

void AchievementList::LoadList() {
    Resources& resources = engine_.resources();
    const std::string file = resources.FilePath(kResource, ".json");
    auto& saves = engine_.Service<SaveLoadManager>();
    std::string why;
    std::optional<std::vector<Achievement>> list;
    if (std::optional<std::string> text = resources.ReadText(kResource, ".json")) {
        // `why` ends up holding the reason of whichever step failed: reading, JSON syntax or the
        // list's content.
        if (std::optional<Json> json = ParseJson(*text, why)) list = Parse(*json, why);
    } else {
        why = "it cannot be read";
    }
    if (list) {
        list_ = std::move(*list);
        // The copy is what a later damaged list falls back to; written only when it changed.
        Json copy = ToJson(list_);
        std::optional<Json> stored = saves.Load(kCopyFile);
        if (!stored || *stored != copy) saves.Save(copy, kCopyFile);
        return;
    }
    // The check runs the full Parse, so a copy that is valid JSON but not a usable list is turned
    // down as well.
    std::optional<Json> copy = saves.Load(kCopyFile, [](const Json& j, std::string& fault) {
        return Parse(j, fault).has_value();
    });
    std::string dummy;
    // Dereferenced without a test, relying on Load to return only what the check above accepted.
    if (copy) list_ = *Parse(*copy, dummy);
    Log::Error(file + ": " + why + (copy ? "; the last good list (" + saves.FilePath(kCopyFile) + ") is used"
                                         : "; there is no earlier good list, so there are no achievements"));
}

void AchievementList::LoadStates() {
    auto& saves = engine_.Service<SaveLoadManager>();
    std::optional<Json> states = saves.Load(kStateFile, [](const Json& j, std::string& fault) {
        auto it = j.is_object() ? j.find("unlocked") : j.end();
        if (it == j.end() || !it->is_array()) {
            fault = "it holds no \"unlocked\" list";
            return false;
        }
        for (const Json& id : *it)
            if (!id.is_string()) {
                fault = "an entry of \"unlocked\" is not an identifier";
                return false;
            }
        return true;
    });
    if (states)
        for (const Json& id : (*states)["unlocked"]) unlocked_.insert(id.get<std::string>());
    // Needs the list in place already. Identifiers without an entry simply match nothing here and
    // remain in the set.
    for (Achievement& a : list_) a.UnlockedStatus = unlocked_.contains(a.AchievementID);
}

bool AchievementList::SaveStates() {
    Json ids = Json::array();
    // Built from the set, not from the list, so unlocks of achievements missing from the current
    // list are written back too.
    for (const std::string& id : unlocked_) ids.push_back(id);
    return engine_.Service<SaveLoadManager>().Save(Json{{"unlocked", std::move(ids)}}, kStateFile);
}

const std::vector<Achievement>& AchievementList::All() {
    EnsureLoaded();
    return list_;
}

const Achievement* AchievementList::Find(std::string_view id) {
    EnsureLoaded();
    for (const Achievement& a : list_)
        if (a.AchievementID == id) return &a;
    return nullptr;
}

bool AchievementList::Unlock(std::string_view id) {
    EnsureLoaded();
    for (Achievement& a : list_) {
        if (a.AchievementID != id) continue;
        if (a.UnlockedStatus) return false;
        a.UnlockedStatus = true;
        unlocked_.insert(a.AchievementID);
        SaveStates();
        engine_.trace().Write("achievement", {{"id", a.AchievementID}, {"coins", a.Points}});
        // Raised last, so listeners find the flag and the set updated and the save already
        // attempted. The event's pointer refers to an element of the list and holds until the next
        // Reload; a listener that needs the data longer must copy it.
        engine_.events().Raise(AchievementUnlockedEvent{&a});
        return true;
    }
    return false;
}

}  // namespace ff
