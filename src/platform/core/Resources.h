#pragma once
/// App resources: files under the assets folder, addressed by a path without extension
/// ("Enemy/M_1_3" is assets/Enemy/M_1_3.json). Parsed JSON is cached by path and shared.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ff {

class Resources {
public:
    explicit Resources(std::string assetsDir) : root_(std::move(assetsDir)) {}

    const std::string& root() const { return root_; }
    /// The file of a resource path; `ext` includes the dot.
    std::string FilePath(const std::string& resourcePath, const std::string& ext = "") const;
    bool Exists(const std::string& resourcePath, const std::string& ext = "") const;
    /// The whole file, or nothing (logged) when it cannot be read.
    std::optional<std::string> ReadText(const std::string& resourcePath, const std::string& ext = "") const;
    /// The parsed JSON of "<path>.json", cached; null (logged once, naming the file and where the
    /// text breaks) when missing or malformed.
    const nlohmann::ordered_json* LoadJson(const std::string& resourcePath);
    /// Drops the cache, so files edited on disk are read again.
    void ClearCache() { json_.clear(); }

private:
    std::string root_;
    std::map<std::string, std::shared_ptr<nlohmann::ordered_json>> json_;  // null: known bad
};

/// Parses JSON text; on any fault (syntax, a number out of range, nesting too deep) fills `error`
/// with the position, the JSON pointer and the reason and returns nothing.
std::optional<nlohmann::ordered_json> ParseJson(const std::string& text, std::string& error);

}  // namespace ff
