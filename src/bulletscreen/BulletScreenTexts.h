#pragma once
/// The comments of the bullet screen in the other interface languages. The barrage table and the
/// boss cheer are written in simplified Chinese; the file "UI/BulletScreenTexts" gives each such
/// comment its traditional-Chinese and English text:
///
///     {"texts": [{"zh": "牛逼", "zh-TW": "牛逼", "en": "Beast mode"}, ...]}
///
/// A comment the file does not name is shown as written. A broken file or row is logged with the
/// file and the row; the rows that read stand.
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/PlayerDataUtility.h"

namespace ff {

class Engine;

class BulletScreenTexts {
public:
    static constexpr const char* kResourcePath = "UI/BulletScreenTexts";

    /// Reads the file; false (logged) when it is missing or not a list of texts.
    bool Load(Engine& engine);
    /// Takes the rows of a parsed file; `file` names it in messages. False when it is not a list.
    bool Read(const nlohmann::ordered_json& root, const std::string& file);
    /// Adds one comment's texts (tests and tools).
    void Add(std::string zh, std::string tw, std::string en);

    /// The comment in `language`; the simplified text itself when there is no translation.
    std::string_view Translate(std::string_view zh, PlayerDataUtility::语言 language) const;
    size_t size() const { return texts_.size(); }

private:
    struct Entry {
        std::string tw, en;
    };
    std::map<std::string, Entry, std::less<>> texts_;
};

}  // namespace ff
