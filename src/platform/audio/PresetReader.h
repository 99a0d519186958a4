#pragma once
/// Reads the values of a sound preset file and remembers where it is, so a fault names the file
/// and the place: "assets/Audio/Coin.json: /layers/1/wave: unknown wave \"sqare\"". The first
/// error makes the whole preset fail (the caller keeps no clip); unknown keys only warn, since a
/// typo should be seen but not silence the game. One reader lives for the parse of one file.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ff {

using PresetJson = nlohmann::ordered_json;

class PresetReader {
public:
    explicit PresetReader(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    bool ok() const { return error_.empty(); }
    /// The first error, already prefixed with the file and place.
    const std::string& error() const { return error_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

    /// Records an error at the current place (only the first one is kept). Returns false.
    bool Fail(std::string_view message);
    void Warn(std::string_view message);
    std::string Where() const;

    class Scope {
    public:
        Scope(PresetReader& r, size_t depth) : r_(r), depth_(depth) {}
        ~Scope() { r_.path_.resize(depth_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PresetReader& r_;
        size_t depth_;
    };
    [[nodiscard]] Scope At(std::string_view key);
    [[nodiscard]] Scope At(size_t index);

    /// `obj[key]` as a number in [lo, hi]; `fallback` when absent; fails on another type or range.
    double Number(const PresetJson& obj, const char* key, double fallback, double lo, double hi);
    bool Bool(const PresetJson& obj, const char* key, bool fallback);
    std::string String(const PresetJson& obj, const char* key, std::string fallback);
    /// Warns about keys not in `known`; keys starting with "_" are comments and pass.
    void CheckKeys(const PresetJson& obj, std::initializer_list<std::string_view> known,
                   std::initializer_list<std::string_view> moreKnown = {});
    /// Fails unless `value` is an object.
    bool ExpectObject(const PresetJson& value);

private:
    std::string file_;
    std::vector<std::string> path_;
    std::string error_;
    std::vector<std::string> warnings_;
};

}  // namespace ff
