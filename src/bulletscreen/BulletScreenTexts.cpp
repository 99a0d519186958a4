/*
 * Turns the JSON list of translations into a map keyed by the simplified text and answers lookups
 * from it. Load fetches the parsed file and hands it to Read, which checks each row and passes the
 * good ones to Add. Nothing empties the map, so a second Read adds to what is there.
 */
#include "bulletscreen/BulletScreenTexts.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace ff {

void BulletScreenTexts::Add(std::string zh, std::string tw, std::string en) {
    // A repeated simplified text replaces the earlier entry, so the last row wins.
    texts_.insert_or_assign(std::move(zh), Entry{std::move(tw), std::move(en)});
}

bool BulletScreenTexts::Load(Engine& engine) {
    Resources& resources = engine.resources();
    const std::string file = resources.FilePath(kResourcePath, ".json");
    const auto* root = resources.LoadJson(kResourcePath);  // logs a missing or malformed file
    return root && Read(*root, file);
}

bool BulletScreenTexts::Read(const nlohmann::ordered_json& root, const std::string& file) {
    const auto it = root.is_object() ? root.find("texts") : root.end();
    if (it == root.end() || !it->is_array()) {
        Log::Error(file + ": expected an object with a \"texts\" list; comments show in simplified Chinese");
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& row = (*it)[i];
        // Gives null for a missing key, a non-string or an empty string, so one test below covers
        // them all.
        auto text = [&](const char* key) -> const std::string* {
            if (!row.is_object()) return nullptr;
            auto f = row.find(key);
            return (f != row.end() && f->is_string() && !f->get_ref<const std::string&>().empty())
                       ? &f->get_ref<const std::string&>()
                       : nullptr;
        };
        const std::string *zh = text("zh"), *tw = text("zh-TW"), *en = text("en");
        if (!zh || !tw || !en) {
            Log::Warning(file + ": row " + std::to_string(i) +
                         " needs non-empty \"zh\", \"zh-TW\" and \"en\" texts; skipped");
            continue;
        }
        Add(*zh, *tw, *en);
    }
    return true;
}

std::string_view BulletScreenTexts::Translate(std::string_view zh, PlayerDataUtility::语言 language) const {
    if (language == PlayerDataUtility::语言::简体) return zh;
    // The result is a view into the map entry or, on a miss, the caller's own text, so it must not
    // outlive either.
    auto it = texts_.find(zh);
    if (it == texts_.end()) return zh;
    return language == PlayerDataUtility::语言::繁体 ? std::string_view(it->second.tw) : std::string_view(it->second.en);
}

}  // namespace ff
